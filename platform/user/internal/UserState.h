// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window manager's own tables: classes, windows, hooks, the posted-message queue, timers and
// atoms. They live in one place, reached through state(), so that making them per thread is a
// one-line change when a second UI thread ever appears.
#include "platform/user/Hooks.h"
#include "platform/user/WindowTypes.h"
#include "platform/user/internal/MenuData.h"

#include <deque>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace user::internal {

struct WindowClass {
  std::string name;
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int clsExtra = 0;
  int wndExtra = 0;
  HINSTANCE instance = 0;
  HICON icon = 0;
  HICON iconSm = 0;
  HCURSOR cursor = 0;
  HBRUSH background = 0;
  std::string menuName;
  std::vector<unsigned char> extra;
  int windowCount = 0;
};

struct Window {
  HWND handle = 0;
  std::shared_ptr<WindowClass> cls;
  std::string text;
  DWORD style = 0;
  DWORD exStyle = 0;
  WNDPROC proc = nullptr;
  HWND parent = 0;  // the desktop for top-level windows
  HWND owner = 0;
  std::vector<HWND> children;  // z-order, topmost first
  RECT window;                 // in the parent's client coordinates (screen for top-level windows)
  RECT client;                 // likewise
  RECT restored;               // the place to return to from maximized
  UINT_PTR id = 0;
  HMENU menu = 0;
  HINSTANCE instance = 0;
  LONG_PTR userData = 0;
  std::vector<unsigned char> extra;
  bool destroying = false;
  bool needSizeMove = false;  // WM_SIZE/WM_MOVE still owed (top-level windows, until first shown)
  // Painting: the area to repaint (client coordinates) and what still has to happen to it.
  RECT update;
  bool hasUpdate = false;
  bool eraseNeeded = false;
  bool ncPaintNeeded = false;
  HBITMAP surface = 0;  // top-level windows: the 32-bpp backing surface
};

struct Hook {
  HHOOK handle = 0;
  int type = 0;
  HOOKPROC proc = nullptr;
  bool removed = false;
};

struct HookChain {
  std::list<Hook> hooks;  // newest first
  int busy = 0;           // calls in progress; removed hooks are erased when it drops to 0
};

struct Timer {
  HWND hwnd = 0;
  UINT_PTR id = 0;
  UINT elapse = 0;
  TIMERPROC proc = nullptr;
  DWORD due = 0;
};

// What an MDI client window keeps: its active child and the window menu that lists the children.
struct MdiClientData {
  HWND active = 0;
  HMENU windowMenu = 0;
  UINT idFirstChild = 0;
  UINT nextChildId = 0;
};

// A device context handed out for a window (or the screen) and not yet released.
struct WindowDc {
  HWND hwnd = 0;
  HWND topLevel = 0;  // whose surface it draws into; 0 for the screen
  RECT area;          // the visible area on that surface
};

struct UserState {
  std::unordered_map<HWND, std::unique_ptr<Window>> windows;
  std::vector<std::shared_ptr<WindowClass>> classes;
  HWND desktop = 0;
  std::unordered_map<HMENU, std::unique_ptr<MenuData>> menus;
  std::unordered_map<int, HookChain> hookChains;
  std::deque<MSG> posted;
  bool quitPosted = false;
  int quitCode = 0;
  std::vector<Timer> timers;
  std::unordered_map<HDC, WindowDc> dcs;
  std::unordered_map<HWND, MdiClientData> mdiClients;
  UINT_PTR nextTimerId = 0x7FFF;
  HWND focus = 0;
  HWND active = 0;
  HANDLE nextHandle = 0x00010020;

  HANDLE newHandle() {
    const HANDLE h = nextHandle;
    nextHandle += 4;
    return h;
  }
};

UserState& state();

Window* findWindow(HWND hwnd);
// The desktop window, created on first use.
Window& desktopWindow();
bool isTopLevel(const Window& w);
// The top-level window that holds w (w itself when it is top-level).
Window* topLevelOf(HWND hwnd);
// Screen position of the top-left corner of w's client area.
POINT clientOriginOnScreen(const Window& w);

}  // namespace user::internal
