// SPDX-License-Identifier: GPL-3.0-or-later
// A message sent to a window subclassed with the menu control's eleven-message Before list, against
// the same message sent to the bare window. Two cases: a message outside the list (one table search
// and the previous procedure) and one in it (the sink's Before as well). The ratios are printed at the
// end.
#include "menuctl/intercept/cSubclassingThunk.h"

#include "platform/user/Message.h"
#include "platform/user/Window.h"
#include "platform/user/WindowClass.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

using namespace orvane;

LRESULT plainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg >= user::WM_USER) return LRESULT(wParam + 1);
  return user::DefWindowProc(hwnd, msg, wParam, lParam);
}

class NullSink : public ISubclassingSink {
 public:
  void After(LRESULT&, HWND, UINT, WPARAM, LPARAM) override {}
  void Before(bool&, LRESULT&, HWND&, UINT&, WPARAM&, LPARAM&) override {}
};

HWND makeWindow() {
  static const bool registered = [] {
    user::WNDCLASSEX wc;
    wc.lpfnWndProc = &plainProc;
    wc.lpszClassName = "BenchWindow";
    return user::RegisterClassEx(&wc) != 0;
  }();
  (void)registered;
  return user::CreateWindowEx(0, "BenchWindow", "", user::WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
}

// The menu control's list: ten system messages and its registered message.
void addMenuControlList(cSubclassingThunk& thunk) {
  const UINT initMenuMsg = user::RegisterWindowMessage("InitMenuMsg");
  thunk.AddBeforeMsgs({user::WM_INITMENUPOPUP, user::WM_MEASUREITEM, user::WM_DRAWITEM, user::WM_MDISETMENU,
                       user::WM_NCCALCSIZE, user::WM_MENUSELECT, user::WM_SYSCOLORCHANGE, user::WM_NCDESTROY,
                       initMenuMsg, user::WM_ENTERMENULOOP, user::WM_EXITMENULOOP});
}

void sendLoop(benchmark::State& state, HWND hwnd, UINT msg) {
  WPARAM w = 0;
  for (auto _ : state) benchmark::DoNotOptimize(user::SendMessage(hwnd, msg, ++w, 0));
}

void BM_BareWindow(benchmark::State& state) {
  const HWND hwnd = makeWindow();
  sendLoop(state, hwnd, user::WM_USER);
  user::DestroyWindow(hwnd);
}

void BM_SubclassedMessageOutsideList(benchmark::State& state) {
  const HWND hwnd = makeWindow();
  cSubclassingThunk thunk;
  thunk.Subclass(hwnd, std::make_shared<NullSink>(), false, true);
  addMenuControlList(thunk);
  sendLoop(state, hwnd, user::WM_USER);
  thunk.Unsubclass();
  user::DestroyWindow(hwnd);
}

void BM_SubclassedMessageInList(benchmark::State& state) {
  const HWND hwnd = makeWindow();
  cSubclassingThunk thunk;
  thunk.Subclass(hwnd, std::make_shared<NullSink>(), false, true);
  addMenuControlList(thunk);
  // The last entry of the list: the longest search.
  sendLoop(state, hwnd, user::WM_EXITMENULOOP);
  thunk.Unsubclass();
  user::DestroyWindow(hwnd);
}

BENCHMARK(BM_BareWindow);
BENCHMARK(BM_SubclassedMessageOutsideList);
BENCHMARK(BM_SubclassedMessageInList);

// Collects each run's time per message, then prints the ratios against the bare window.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) perMessage_[run.benchmark_name()] = run.GetAdjustedCPUTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const double bare = perMessage_["BM_BareWindow"];
    if (bare <= 0) return;
    std::printf("\nsubclassed / bare, message outside the 11-message Before list: %.2f\n",
                perMessage_["BM_SubclassedMessageOutsideList"] / bare);
    std::printf("subclassed / bare, message in the list (sink called):          %.2f\n",
                perMessage_["BM_SubclassedMessageInList"] / bare);
  }

 private:
  std::map<std::string, double> perMessage_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
