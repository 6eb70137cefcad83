// SPDX-License-Identifier: GPL-3.0-or-later
// One opening of a 20-item popup with 24-pixel icons as Velomenu paints it (every WM_MEASUREITEM and
// WM_DRAWITEM the menu loop sends for it, through the host window's subclassed procedure) against
// Qt's own QMenu painting the same items with the same icons into a QImage, in one run; prints how
// long ours takes relative to QMenu.
#include "menuctl/Registration.h"
#include "menuctl/Velomenu.h"

#include "platform/forms/Form.h"
#include "platform/forms/FormFile.h"
#include "platform/display/forms/headless/HeadlessDisplay.h"
#include "platform/forms/MenuItem.h"
#include "platform/gdi/Gdi.h"
#include "platform/ole/PictureConvert.h"
#include "platform/user/Menu.h"
#include "platform/user/Message.h"

#include <benchmark/benchmark.h>
#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace orvane;

constexpr int kItems = 20;
constexpr int kIcon = 24;

std::string caption(int i) { return "&Command number " + std::to_string(i + 1); }
std::string shortcut(int i) { return "Ctrl+" + std::string(1, char('A' + i)); }

// The icon's pixels, the same for both sides: a blue ring round a yellow middle, transparent corners.
std::uint32_t iconPixel(int x, int y) {
  const int d = (x - 12) * (x - 12) + (y - 12) * (y - 12);
  return d < 25 ? 0xF0D020u : 0x1040A0u;
}
bool iconTransparent(int x, int y) { return (x - 12) * (x - 12) + (y - 12) * (y - 12) > 110; }

std::shared_ptr<StdPicture> ourIcon() {
  ole::PictureData data;
  data.type = ole::PictureType::Icon;
  data.color = image::Image(kIcon, kIcon);
  data.mask = image::Image(kIcon, kIcon);
  for (int y = 0; y < kIcon; ++y)
    for (int x = 0; x < kIcon; ++x) {
      const bool clear = iconTransparent(x, y);
      const std::uint32_t rgb = iconPixel(x, y);
      // 0x00BBGGRR as the picture data holds it.
      data.color.at(x, y) = clear ? 0 : ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
      data.mask.at(x, y) = clear ? 0xFFFFFF : 0;
    }
  return ole::pictureFromData(data);
}

QIcon qtIcon() {
  QImage img(kIcon, kIcon, QImage::Format_ARGB32);
  for (int y = 0; y < kIcon; ++y)
    for (int x = 0; x < kIcon; ++x) img.setPixel(x, y, iconTransparent(x, y) ? 0u : 0xFF000000u | iconPixel(x, y));
  return QIcon(QPixmap::fromImage(img));
}

std::string formText() {
  std::string text =
      "FormFile 1\nBegin Form Form1\n  Caption = \"Host\"\n  Begin Menu mnuFile\n    Caption = \"&File\"\n";
  for (int i = 0; i < kItems; ++i)
    text += "    Begin Menu mnuCmd(" + std::to_string(i) + ")\n      Caption = \"" + caption(i) +
            "\"\n      Shortcut = \"" + shortcut(i) + "\"\n    End\n";
  text += "  End\n  Begin UserControl Velomenu1 \"Orvane.Velomenu\"\n  End\nEnd\n";
  return text;
}

// The popup's items as the menu loop asks for them: sizes first, then each item painted.
class VelomenuPopup {
 public:
  VelomenuPopup() {
    registerControls();
    auto read = forms::readFormText(formText(), "Form1.frm");
    form_ = std::make_unique<forms::Form>(read.design);
    form_->load();
    Velomenu& control = form_->get<forms::UserControlHost>("Velomenu1").controlAs<VelomenuControl>()->velomenu();
    control.setBitmapSize(kIcon);
    const auto icon = ourIcon();
    for (int i = 0; i < kItems; ++i) control.SetBitmap(form_->get<forms::MenuItem>("mnuCmd", i), icon);
    hwnd_ = form_->hwnd();
    popup_ = user::GetSubMenu(user::GetMenu(hwnd_), 0);
    user::SendMessage(hwnd_, user::WM_INITMENUPOPUP, WPARAM(popup_), 0);  // converts the items
    const HDC screen = gdi::CreateCompatibleDC(0);
    dc_ = screen;
    bitmap_ = gdi::CreateCompatibleBitmap(screen, 400, kItems * 40);
    gdi::SelectObject(dc_, bitmap_);
  }
  ~VelomenuPopup() {
    gdi::DeleteDC(dc_);
    gdi::DeleteObject(bitmap_);
  }

  void open(bool selectThird) {
    std::vector<user::MEASUREITEMSTRUCT> sizes(kItems);
    UINT width = 0;
    for (int i = 0; i < kItems; ++i) {
      user::MENUITEMINFOA info;
      info.fMask = user::MIIM_ID | user::MIIM_DATA;
      user::GetMenuItemInfo(popup_, UINT(i), TRUE, &info);
      sizes[i].CtlType = user::ODT_MENU;
      sizes[i].itemID = info.wID;
      sizes[i].itemData = info.dwItemData;
      user::SendMessage(hwnd_, user::WM_MEASUREITEM, 0, LPARAM(&sizes[i]));
      width = std::max(width, sizes[i].itemWidth);
    }
    LONG top = 0;
    gdi::SelectClipRgn(dc_, 0);  // each painted item excludes itself from the context's clipping
    for (int i = 0; i < kItems; ++i) {
      user::DRAWITEMSTRUCT dis;
      dis.CtlType = user::ODT_MENU;
      dis.itemID = sizes[i].itemID;
      dis.itemAction = user::ODA_DRAWENTIRE;
      dis.itemState = selectThird && i == 2 ? user::ODS_SELECTED : 0;
      dis.hwndItem = HWND(popup_);
      dis.hDC = dc_;
      dis.rcItem = RECT{0, top, LONG(width), top + LONG(sizes[i].itemHeight)};
      dis.itemData = sizes[i].itemData;
      user::SendMessage(hwnd_, user::WM_DRAWITEM, 0, LPARAM(&dis));
      top += LONG(sizes[i].itemHeight);
    }
  }

 private:
  forms::headless::HeadlessDisplay display_;
  forms::DisplayScope scope_{display_};
  std::unique_ptr<forms::Form> form_;
  HWND hwnd_ = 0;
  HMENU popup_ = 0;
  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
};

void BM_Popup_Velomenu(benchmark::State& state) {
  VelomenuPopup popup;
  for (auto _ : state) popup.open(true);
}

void BM_Popup_QMenu(benchmark::State& state) {
  QMenu menu;
  const QIcon icon = qtIcon();
  menu.setStyleSheet(QString("QMenu::icon { width: %1px; height: %1px; }").arg(kIcon));
  for (int i = 0; i < kItems; ++i) {
    QAction* action = menu.addAction(icon, QString::fromStdString(caption(i)));
    action->setShortcut(QKeySequence(QString::fromStdString(shortcut(i))));
    action->setIconVisibleInMenu(true);
  }
  menu.setActiveAction(menu.actions()[2]);
  menu.ensurePolished();
  menu.adjustSize();
  QImage canvas(menu.size(), QImage::Format_RGB32);
  for (auto _ : state) {
    menu.render(&canvas);
    benchmark::DoNotOptimize(canvas.constBits());
  }
}

BENCHMARK(BM_Popup_Velomenu)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Popup_QMenu)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's CPU time per iteration for the ratio at the end (CPU time, because other
// work on a shared machine stretches wall-clock time unevenly).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) times[run.benchmark_name()] = run.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  // Both sides draw with the program's own faces, whatever the machine has.
  setenv("FONTCONFIG_FILE", PROGRAM_FONT_CONFIGURATION, 0);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double ours = reporter.times["BM_Popup_Velomenu"];
  const double qt = reporter.times["BM_Popup_QMenu"];
  if (ours > 0 && qt > 0)
    std::printf("20-item popup with icons: Velomenu takes %.2fx the time of QMenu (%s)\n", ours / qt,
                ours <= qt ? "not slower" : "slower");
  return 0;
}
