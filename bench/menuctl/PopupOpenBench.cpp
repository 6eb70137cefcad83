// SPDX-License-Identifier: GPL-3.0-or-later
// From the click on a bar item until its popup is fully painted: with Velomenu (converting the menu,
// painting every item and taking the popup over with its frame image), with the system's own drawing
// of the same menu, and with a Qt QMenu holding the same items, in one run. The stand-in's two are
// timed on the headless screen (the step the test queues runs once the popup is painted and the menu
// loop waits for input) and on a display that composes nothing, so that the menu's own work is what
// is timed; the QMenu on Qt's offscreen platform, until its first paint is done.
#include "menuctl/Velomenu.h"

#include "platform/user/DisplayDriver.h"
#include "platform/user/Input.h"
#include "platform/user/Menu.h"
#include "platform/user/MenuTracking.h"
#include "platform/user/Message.h"
#include "platform/user/Painting.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Window.h"
#include "platform/user/WindowClass.h"
#include "platform/user/WindowPos.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <string>

namespace {

using namespace win;
using Clock = std::chrono::steady_clock;

HMENU buildBar() {
  const HMENU recent = user::CreatePopupMenu();
  user::AppendMenu(recent, user::MF_STRING, 11, "lesson1.mp3");
  const HMENU file = user::CreatePopupMenu();
  user::AppendMenu(file, user::MF_STRING, 1, "&Open...\tCtrl+O");
  user::AppendMenu(file, user::MF_STRING | user::MF_CHECKED, 2, "&Pause before repeat");
  user::AppendMenu(file, user::MF_POPUP, user::UINT_PTR(recent), "&Recent");
  user::AppendMenu(file, user::MF_SEPARATOR, 0, nullptr);
  user::AppendMenu(file, user::MF_STRING | user::MF_GRAYED, 3, "P&rint\tCtrl+P");
  user::AppendMenu(file, user::MF_STRING, 4, "E&xit");
  const HMENU bar = user::CreateMenu();
  user::AppendMenu(bar, user::MF_POPUP, user::UINT_PTR(file), "&File");
  return bar;
}

// A display that shows nothing: when the menu loop waits for input, it runs the step queued for it.
class StepDisplay : public user::DisplayDriver {
 public:
  StepDisplay() { user::SetDisplayDriver(this); }
  ~StepDisplay() override { user::SetDisplayDriver(nullptr); }
  void whenIdle(std::function<void()> step) { steps_.push_back(std::move(step)); }
  bool waitForEvents(std::optional<DWORD>) override {
    if (steps_.empty()) return false;
    const std::function<void()> step = std::move(steps_.front());
    steps_.pop_front();
    step();
    return true;
  }
  void runUntilIdle() {
    user::MSG m;
    while (user::PeekMessage(&m, 0, 0, 0, user::PM_REMOVE)) {
      user::TranslateMessage(&m);
      user::DispatchMessage(&m);
    }
  }

 private:
  std::deque<std::function<void()>> steps_;
};

// Opens the bar's first menu by a click, once per iteration, and times it until the popup is painted.
void timeBarPopup(benchmark::State& state, bool withVelomenu) {
  user::SetScreenSize(1024, 768);
  StepDisplay screen;
  user::WNDCLASSEXA wc;
  wc.lpfnWndProc = &user::DefWindowProc;
  wc.lpszClassName = "PopupBenchHost";
  wc.hbrBackground = HBRUSH(gdi::COLOR_WINDOW + 1);
  user::RegisterClassEx(&wc);
  const HMENU bar = buildBar();
  const HWND host = user::CreateWindowEx(0, "PopupBenchHost", "Host", user::WS_OVERLAPPEDWINDOW | user::WS_VISIBLE, 40,
                                         40, 400, 300, 0, bar, 0, nullptr);
  user::UpdateWindow(host);
  std::shared_ptr<orvane::Velomenu> control;
  if (withVelomenu) {
    control = orvane::Velomenu::create();
    control->Initialize(nullptr);
    control->Init(host);
  }
  RECT item{};
  user::GetMenuItemRect(host, bar, 0, &item);
  const POINT click{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
  for (auto _ : state) {
    Clock::time_point painted{};
    screen.whenIdle([&] {
      painted = Clock::now();
      user::InjectKeyPress(user::VK_ESCAPE);
      user::InjectKeyPress(user::VK_ESCAPE);
    });
    const Clock::time_point start = Clock::now();
    user::InjectClick(click, user::MouseButton::Left);
    screen.runUntilIdle();
    state.SetIterationTime(std::chrono::duration<double>(painted - start).count());
  }
  user::DestroyWindow(host);
}

void BM_OpenPopup_Velomenu(benchmark::State& state) { timeBarPopup(state, true); }
void BM_OpenPopup_SystemDrawing(benchmark::State& state) { timeBarPopup(state, false); }

void BM_OpenPopup_QMenu(benchmark::State& state) {
  QMenu menu;
  menu.addAction("&Open...\tCtrl+O");
  menu.addAction("&Pause before repeat")->setCheckable(true);
  menu.addMenu("&Recent")->addAction("lesson1.mp3");
  menu.addSeparator();
  menu.addAction("P&rint\tCtrl+P")->setEnabled(false);
  menu.addAction("E&xit");
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    menu.popup(QPoint(40, 80));
    menu.repaint();  // the first paint, done now rather than on the next pass of the event loop
    if (!menu.isVisible()) state.SkipWithError("the QMenu did not show");
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    menu.hide();
    QCoreApplication::processEvents();
  }
}

BENCHMARK(BM_OpenPopup_Velomenu)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenPopup_SystemDrawing)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenPopup_QMenu)->UseManualTime()->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) times[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto& t = reporter.times;
  const double velomenu = t["BM_OpenPopup_Velomenu/manual_time"];
  const double system = t["BM_OpenPopup_SystemDrawing/manual_time"];
  const double qmenu = t["BM_OpenPopup_QMenu/manual_time"];
  if (velomenu > 0 && system > 0 && qmenu > 0) {
    std::printf("click to painted popup: Velomenu %.2f ms, system drawing %.2f ms, QMenu %.2f ms\n", velomenu, system,
                qmenu);
    std::printf("Velomenu: %.2fx the system drawing (aim at most 1.3x), %.2fx the QMenu; %.0f%% of a 60 Hz frame\n",
                velomenu / system, velomenu / qmenu, 100.0 * velomenu / (1000.0 / 60.0));
  }
  return 0;
}
