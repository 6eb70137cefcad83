// SPDX-License-Identifier: GPL-3.0-or-later
// menudemo: the platform's menus on the real screen. One stand-in window with a menu bar (a two-level
// menu with separators, a check mark, a disabled item, a right-justified Help menu and accelerators;
// right-click for a context menu), and one Qt window whose menu bar is the stand-in's, embedded above
// Qt widgets. Chosen commands are shown in the caption and in the text box. With --velomenu both
// windows' menus are drawn by Orvane's Velomenu instead of the system.
#include "menuctl/Velomenu.h"
#include "platform/display/user/qt/QtMenuBarHost.h"
#include "platform/display/user/qt/QtWindowDriver.h"
#include "platform/user/Accelerators.h"
#include "platform/user/Input.h"
#include "platform/user/Menu.h"
#include "platform/user/MenuTracking.h"
#include "platform/user/Message.h"
#include "platform/user/Painting.h"
#include "platform/user/SystemColors.h"
#include "platform/user/Window.h"
#include "platform/user/WindowClass.h"
#include "platform/user/WindowPos.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace user;

enum Command : UINT { kOpen = 100, kRecent1, kRecent2, kPause, kPrint, kExit, kSetStart, kSetEnd, kClear, kAbout };

HMENU buildMenu() {
  const HMENU recent = CreatePopupMenu();
  AppendMenu(recent, MF_STRING, kRecent1, "&1 lesson1.mp3");
  AppendMenu(recent, MF_STRING, kRecent2, "&2 lesson2.mp3");
  const HMENU file = CreatePopupMenu();
  AppendMenu(file, MF_STRING, kOpen, "&Open...\tCtrl+O");
  AppendMenu(file, MF_POPUP, UINT_PTR(recent), "&Recent");
  AppendMenu(file, MF_SEPARATOR, 0, nullptr);
  AppendMenu(file, MF_STRING | MF_CHECKED, kPause, "&Pause before repeat");
  AppendMenu(file, MF_STRING | MF_GRAYED, kPrint, "P&rint");
  AppendMenu(file, MF_SEPARATOR, 0, nullptr);
  AppendMenu(file, MF_STRING, kExit, "E&xit");
  const HMENU repeat = CreatePopupMenu();
  AppendMenu(repeat, MF_STRING, kSetStart, "Set &start\tF2");
  AppendMenu(repeat, MF_STRING, kSetEnd, "Set &end\tF3");
  AppendMenu(repeat, MF_STRING, kClear, "&Clear\tF11");
  const HMENU help = CreatePopupMenu();
  AppendMenu(help, MF_STRING, kAbout, "&About");
  const HMENU bar = CreateMenu();
  AppendMenu(bar, MF_POPUP, UINT_PTR(file), "&File");
  AppendMenu(bar, MF_POPUP, UINT_PTR(repeat), "&Repeat");
  AppendMenu(bar, MF_POPUP | MF_RIGHTJUSTIFY, UINT_PTR(help), "&Help");
  return bar;
}

std::string describe(UINT command) {
  char text[64];
  std::snprintf(text, sizeof text, "menudemo - command %u", command);
  return text;
}

void onCommand(HWND hwnd, UINT command) {
  if (command == kExit) {
    PostQuitMessage(0);
    return;
  }
  if (command == kPause) {
    const HMENU menu = GetMenu(hwnd);
    const bool checked = GetMenuState(menu, kPause, MF_BYCOMMAND) & MF_CHECKED;
    CheckMenuItem(menu, kPause, MF_BYCOMMAND | (checked ? MF_UNCHECKED : MF_CHECKED));
  }
  // The embedded bar's window never shows itself; it reports into the text box it points to.
  if (auto* log = reinterpret_cast<QPlainTextEdit*>(GetWindowLongPtr(hwnd, GWLP_USERDATA))) {
    log->appendPlainText(QString::fromStdString(describe(command)));
    return;
  }
  SetWindowText(hwnd, describe(command).c_str());
  RedrawWindow(hwnd, nullptr, 0, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
}

LRESULT demoProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COMMAND: onCommand(hwnd, LOWORD(ULONG_PTR(wParam))); return 0;
    case WM_RBUTTONUP: {
      POINT at{LONG(short(LOWORD(ULONG_PTR(lParam)))), LONG(short(HIWORD(ULONG_PTR(lParam))))};
      ClientToScreen(hwnd, &at);
      TrackPopupMenu(GetSubMenu(GetMenu(hwnd), 1), TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd, nullptr);
      return 0;
    }
    case WM_CLOSE: PostQuitMessage(0); return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// A control that draws the menus of `hwnd`, kept for the program's life.
std::shared_ptr<orvane::Velomenu> drawMenusWithVelomenu(HWND hwnd) {
  auto control = orvane::Velomenu::create();
  control->Initialize(nullptr);
  control->InitProperties();  // the defaults a form would give it
  control->Init(hwnd);
  return control;
}

}  // namespace

int main(int argc, char** argv) {
  const bool velomenu = argc > 1 && std::strcmp(argv[1], "--velomenu") == 0;
  QApplication app(argc, argv);
  user::qt::QtWindowDriver driver;

  WNDCLASSEX wc;
  wc.lpfnWndProc = &demoProc;
  wc.lpszClassName = "MenuDemo";
  wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
  RegisterClassEx(&wc);
  const HWND hwnd = CreateWindowEx(0, "MenuDemo", "menudemo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 80, 80, 480, 320, 0,
                                   buildMenu(), 0, nullptr);
  std::vector<std::shared_ptr<orvane::Velomenu>> controls;
  if (velomenu) controls.push_back(drawMenusWithVelomenu(hwnd));
  UpdateWindow(hwnd);
  const ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'O', kOpen}, {FVIRTKEY, VK_F2, kSetStart},
                        {FVIRTKEY, VK_F3, kSetEnd}, {FVIRTKEY, VK_F11, kClear}};
  const HACCEL accel = CreateAcceleratorTable(keys, 4);
  driver.setMessageFilter([&](const MSG& m) { return m.hwnd == hwnd && TranslateAccelerator(hwnd, accel, &m); });

  QWidget embedding;
  embedding.setWindowTitle("menudemo - menu bar over Qt widgets");
  auto* layout = new QVBoxLayout(&embedding);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* text = new QPlainTextEdit;
  const HWND barWindow = CreateWindowEx(0, "MenuDemo", "embedded", WS_OVERLAPPEDWINDOW, 0, 0, 480, 320, 0,
                                        buildMenu(), 0, nullptr);
  SetWindowLongPtr(barWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(text));
  if (velomenu) controls.push_back(drawMenusWithVelomenu(barWindow));
  auto* bar = new user::qt::QtMenuBarHost(driver, barWindow);
  ShowWindow(barWindow, SW_SHOWNOACTIVATE);
  layout->addWidget(bar);
  layout->addWidget(text);
  embedding.resize(480, 320);
  embedding.move(600, 80);
  embedding.show();

  const int result = app.exec();
  DestroyAcceleratorTable(accel);
  delete bar;
  if (IsWindow(barWindow)) DestroyWindow(barWindow);
  if (IsWindow(hwnd)) DestroyWindow(hwnd);
  return result;
}
