// SPDX-License-Identifier: GPL-3.0-or-later
// What the default window procedure paints: the frame by style (borders, caption, menu band, edges),
// the class background, and WM_PRINT's rendering of a window into a caller's DC.
#include "platform/user/Message.h"
#include "platform/user/Painting.h"
#include "platform/user/SystemColors.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/SystemParameters.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"
#include "platform/user/internal/MdiClient.h"
#include "platform/user/internal/WindowInternals.h"

#include "platform/gdi/Dc.h"
#include "platform/gdi/Decorations.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/Paint.h"
#include "platform/gdi/Text.h"

namespace user::internal {
namespace {

// A system colour index becomes the brush handle index + 1 that the fill calls take.
HBRUSH sysBrush(int index) { return HBRUSH(index + 1); }

// Window coordinates: origin at the window's own top-left corner.
RECT windowArea(const Window& w) { return RECT{0, 0, w.window.width(), w.window.height()}; }

// The client area in window coordinates.
RECT clientInWindow(const Window& w) {
  // Example: window at (100,50), client at (104,74) sized 192×72 gives (4,24,196,96).
  const int dx = w.client.left - w.window.left;
  const int dy = w.client.top - w.window.top;
  return RECT{dx, dy, dx + w.client.width(), dy + w.client.height()};
}

void shrink(RECT& r, int dx, int dy) {
  r.left += dx;
  r.top += dy;
  r.right -= dx;
  r.bottom -= dy;
}

// r is narrowed by the frame's thickness so the caption, menu band and edges draw inside it; a
// thick frame wins over a dialog frame, and a plain border is used only when neither is set.
void paintOuterFrame(const Window& w, HDC hdc, RECT& r) {
  const bool thick = w.style & WS_THICKFRAME;
  const bool dialog = (w.style & WS_DLGFRAME) || (w.exStyle & WS_EX_DLGMODALFRAME);
  if (thick || dialog) {
    gdi::FillRect(hdc, &r, sysBrush(COLOR_3DFACE));
    RECT edge = r;
    gdi::DrawEdge(hdc, &edge, gdi::EDGE_RAISED, gdi::BF_RECT);
    const int cx = GetSystemMetrics(thick ? SM_CXFRAME : SM_CXDLGFRAME);
    const int cy = GetSystemMetrics(thick ? SM_CYFRAME : SM_CYDLGFRAME);
    shrink(r, cx, cy);
  } else if (w.style & WS_BORDER) {
    gdi::FrameRect(hdc, &r, sysBrush(COLOR_WINDOWFRAME));
    shrink(r, GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER));
  }
}

// A document of an MDI frame looks active while it is the client's active child.
bool isActiveLook(const Window& w) {
  // Otherwise the window looks active only when it is the active window in the shared state.
  if (w.exStyle & WS_EX_MDICHILD) return activeMdiChild(mdiClientOfChild(w.handle)) == w.handle;
  return state().active == w.handle;
}

void paintCaption(const Window& w, HDC hdc, RECT& r) {
  if ((w.style & WS_CAPTION) != WS_CAPTION) return;
  // Tool windows get the small caption height.
  const int height = GetSystemMetrics((w.exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
  const bool active = isActiveLook(w);
  const COLORREF from = GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
  const COLORREF to = GetSysColor(active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION);
  // The gradient covers height - 1 rows; the last row is filled with the face colour as a dividing
  // line, while r still gives up the full height.
  const RECT band{r.left, r.top, r.right, r.top + height - 1};
  gdi::TRIVERTEX v[2];
  // Each 8-bit channel is widened to the 16-bit gradient range by shifting, so 255 becomes 0xFF00.
  v[0] = {band.left, band.top, gdi::COLOR16(GetRValue(from) << 8), gdi::COLOR16(GetGValue(from) << 8), gdi::COLOR16(GetBValue(from) << 8), 0};
  v[1] = {band.right, band.bottom, gdi::COLOR16(GetRValue(to) << 8), gdi::COLOR16(GetGValue(to) << 8), gdi::COLOR16(GetBValue(to) << 8), 0};
  gdi::GRADIENT_RECT mesh{0, 1};
  gdi::GradientFill(hdc, v, 2, &mesh, 1, gdi::GRADIENT_FILL_RECT_H);
  const RECT line{r.left, band.bottom, r.right, band.bottom + 1};
  gdi::FillRect(hdc, &line, sysBrush(COLOR_3DFACE));

  NONCLIENTMETRICS ncm;
  SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
  // The caption font is made for each paint and deleted after the old font is selected back, so
  // nothing leaks and no selected font is deleted.
  const HFONT font = gdi::CreateFontIndirect(&ncm.lfCaptionFont);
  const HGDIOBJ oldFont = gdi::SelectObject(hdc, font);
  gdi::SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  gdi::SetBkMode(hdc, gdi::TRANSPARENT);
  RECT text{band.left + 4, band.top, band.right - 2, band.bottom};
  gdi::DrawText(hdc, w.text.c_str(), int(w.text.size()), &text,
                gdi::DT_SINGLELINE | gdi::DT_VCENTER | gdi::DT_NOPREFIX | gdi::DT_LEFT);
  gdi::SelectObject(hdc, oldFont);
  gdi::DeleteObject(font);
  r.top += height;
}

// The band of the menu bar; its items are the menu bar's own to draw.
void paintMenuBand(const Window& w, HDC hdc, RECT& r) {
  if (!hasMenuBar(w)) return;
  BOOL flat = FALSE;
  SystemParametersInfo(SPI_GETFLATMENU, 0, &flat, 0);
  // The band is one menu row high, whatever rows the bar's items need.
  const RECT band{r.left, r.top, r.right, r.top + GetSystemMetrics(SM_CYMENU)};
  gdi::FillRect(hdc, &band, sysBrush(flat ? COLOR_MENUBAR : COLOR_MENU));
  r.top = band.bottom;
}

// BF_ADJUST shrinks r after each edge, so a static edge is drawn inside a client edge when both
// are set.
void paintInnerEdges(const Window& w, HDC hdc, RECT& r) {
  if (w.exStyle & WS_EX_CLIENTEDGE) {
    gdi::DrawEdge(hdc, &r, gdi::EDGE_SUNKEN, gdi::BF_RECT | gdi::BF_ADJUST);
  }
  if (w.exStyle & WS_EX_STATICEDGE) {
    gdi::DrawEdge(hdc, &r, gdi::BDR_SUNKENOUTER, gdi::BF_RECT | gdi::BF_ADJUST);
  }
}

// Draws the frame into a DC whose origin is the window's top-left corner.
void paintFrame(const Window& w, HDC hdc) {
  // The order matters: each step takes its part from r before the next one draws.
  RECT r = windowArea(w);
  paintOuterFrame(w, hdc, r);
  paintCaption(w, hdc, r);
  paintMenuBand(w, hdc, r);
  paintInnerEdges(w, hdc, r);
}

LRESULT paintNonClient(HWND hwnd) {
  const HDC hdc = GetWindowDC(hwnd);
  const Window* w = findWindow(hwnd);
  if (!hdc || !w) return 0;
  const RECT client = clientInWindow(*w);
  // The client area is clipped out so frame painting never touches the client's pixels.
  gdi::ExcludeClipRect(hdc, client.left, client.top, client.right, client.bottom);
  paintFrame(*w, hdc);
  ReleaseDC(hwnd, hdc);
  return 0;
}

LRESULT eraseBackground(HWND hwnd, HDC hdc) {
  const Window* w = findWindow(hwnd);
  // Answers 0 (not erased) for a class with no background, so BeginPaint reports fErase to the
  // window.
  if (!w || !hdc || !w->cls || !w->cls->background) return 0;
  RECT client;
  GetClientRect(hwnd, &client);
  gdi::FillRect(hdc, &client, w->cls->background);
  return 1;
}

LRESULT defaultPaint(HWND hwnd) {
  PAINTSTRUCT ps;
  // BeginPaint clears the pending update and erase flags, so the window stops asking to be painted
  // even though nothing is drawn.
  if (BeginPaint(hwnd, &ps)) EndPaint(hwnd, &ps);
  return 0;
}

void printChildren(const Window& w, HDC hdc, LPARAM flags) {
  // A copy, since a child's WM_PRINT handler may change the parent's child list.
  const std::vector<HWND> children = w.children;
  // Bottom of the z-order first, so the topmost child ends up on top.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    const Window* child = findWindow(*it);
    if (!child || !(child->style & WS_VISIBLE)) continue;
    POINT previous;
    // The viewport is moved by the child's window position for its print and restored after each
    // child; every child gets both non-client and client painting.
    gdi::OffsetViewportOrgEx(hdc, child->window.left, child->window.top, &previous);
    SendMessage(*it, WM_PRINT, WPARAM(hdc), flags | PRF_NONCLIENT | PRF_CLIENT);
    gdi::SetViewportOrgEx(hdc, previous.x, previous.y, nullptr);
  }
}

LRESULT print(HWND hwnd, HDC hdc, LPARAM flags) {
  const Window* w = findWindow(hwnd);
  if (!w || !hdc) return 0;
  // A hidden window prints nothing when PRF_CHECKVISIBLE asks.
  if ((flags & PRF_CHECKVISIBLE) && !IsWindowVisible(hwnd)) return 0;
  POINT previous;
  gdi::GetViewportOrgEx(hdc, &previous);
  if (flags & PRF_NONCLIENT) {
    // After the frame, the viewport moves to the client's origin so the client messages draw at
    // their own (0,0).
    paintFrame(*w, hdc);
    const RECT client = clientInWindow(*w);
    gdi::OffsetViewportOrgEx(hdc, client.left, client.top, nullptr);
  }
  if (flags & PRF_ERASEBKGND) SendMessage(hwnd, WM_ERASEBKGND, WPARAM(hdc), 0);
  if (flags & PRF_CLIENT) SendMessage(hwnd, WM_PRINTCLIENT, WPARAM(hdc), flags);
  // The window is looked up again because the messages above may have destroyed it.
  if ((flags & PRF_CHILDREN) && (w = findWindow(hwnd))) printChildren(*w, hdc, flags);
  // The caller's viewport origin is restored so the DC is left as it came.
  gdi::SetViewportOrgEx(hdc, previous.x, previous.y, nullptr);
  return 0;
}

}  // namespace

// Routes each paint message to its default; any message not listed answers 0.
LRESULT defaultPaintMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NCPAINT: return paintNonClient(hwnd);
    case WM_PAINT: return defaultPaint(hwnd);
    case WM_ERASEBKGND: return eraseBackground(hwnd, HDC(wParam));
    case WM_PRINT: return print(hwnd, HDC(wParam), lParam);
  }
  return 0;  // WM_PRINTCLIENT: a window without its own painting has nothing to add
}

}  // namespace user::internal
