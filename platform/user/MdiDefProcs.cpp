// SPDX-License-Identifier: GPL-3.0-or-later
// The default procedures of an MDI frame and of its children.
#include "platform/user/Mdi.h"

#include "platform/user/Menu.h"
#include "platform/user/MenuTracking.h"
#include "platform/user/Message.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"
#include "platform/user/internal/MdiClient.h"
#include "platform/user/internal/UserState.h"

namespace user {
namespace {

// Sends WM_MDIACTIVATE to the client only when the child belongs to a client and is not already
// its active one, so repeated clicks or focus changes on the active child send nothing.
void activate(HWND child) {
  const HWND client = internal::mdiClientOfChild(child);
  if (client && internal::activeMdiChild(client) != child) SendMessage(client, WM_MDIACTIVATE, WPARAM(child), 0);
}

HWND frameOf(HWND child) {
  const HWND client = internal::mdiClientOfChild(child);
  return client ? GetParent(client) : 0;
}

// The child whose entry in the client's window menu carries this command, if any.
HWND childForCommand(HWND client, UINT id) {
  const auto& clients = internal::state().mdiClients;
  const auto it = clients.find(client);
  // Commands below idFirstChild, or any command when idFirstChild is zero, are left to the frame;
  // with idFirstChild 100, command 99 answers 0 while 102 is matched against the IDs the client
  // gave its children.
  if (it == clients.end() || id < it->second.idFirstChild || !it->second.idFirstChild) return 0;
  for (HWND child = GetWindow(client, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (internal::mdiClientOfChild(child) == client && UINT(GetWindowLong(child, GWL_ID)) == id) return child;
  }
  return 0;
}

}  // namespace

LRESULT DefFrameProc(HWND hWnd, HWND hWndMDIClient, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (IsWindow(hWndMDIClient)) {
    switch (uMsg) {
      case WM_SIZE: {
        RECT client;
        GetClientRect(hWnd, &client);
        // The client is stretched over the frame's whole client area; the message still goes on to
        // DefWindowProc.
        MoveWindow(hWndMDIClient, 0, 0, client.width(), client.height(), TRUE);
        break;
      }
      // Focus given to the frame goes to the client, whose WM_SETFOCUS hands it on to the active
      // child.
      case WM_SETFOCUS: SetFocus(hWndMDIClient); return 0;
      case WM_COMMAND:
        // A command from a child's window-menu entry activates that child and is consumed; any
        // other command falls through to DefWindowProc.
        if (const HWND child = childForCommand(hWndMDIClient, LOWORD(ULONG_PTR(wParam)))) {
          SendMessage(hWndMDIClient, WM_MDIACTIVATE, WPARAM(child), 0);
          return 0;
        }
        break;
    }
  }
  return DefWindowProc(hWnd, uMsg, wParam, lParam);
}

LRESULT DefMDIChildProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  switch (uMsg) {
    case WM_CHILDACTIVATE:
    case WM_SETFOCUS:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    // These activate the child and still go on to DefWindowProc.
    case WM_NCLBUTTONDOWN: activate(hWnd); break;
    case WM_SHOWWINDOW:
      if (const HWND client = internal::mdiClientOfChild(hWnd)) {
        // Hiding the active child hands the activation to the next visible child in z-order, so
        // the client does not keep a hidden child active.
        if (wParam) activate(hWnd);
        else internal::passActivationOn(client, hWnd);
      }
      break;
    case WM_CLOSE:
      if (const HWND client = internal::mdiClientOfChild(hWnd)) {
        // Closing goes through the client's WM_MDIDESTROY, which moves the activation on before
        // destroying the child; returning 0 keeps DefWindowProc from handling the close as well.
        SendMessage(client, WM_MDIDESTROY, WPARAM(hWnd), 0);
        return 0;
      }
      break;
    case WM_SYSCOMMAND:
      // A child has no bar of its own: the menu keys open the frame's.
      if ((wParam & 0xFFF0) == SC_KEYMENU) {
        if (const HWND frame = frameOf(hWnd)) return SendMessage(frame, uMsg, wParam, lParam);
      }
      break;
    case WM_DESTROY:
      // The activation moves on while the child still exists; passActivationOn does nothing when
      // this child was not the active one.
      if (const HWND client = internal::mdiClientOfChild(hWnd)) internal::passActivationOn(client, hWnd);
      break;
  }
  return DefWindowProc(hWnd, uMsg, wParam, lParam);
}

}  // namespace user
