// SPDX-License-Identifier: GPL-3.0-or-later
// Attaching the control to its host window: subclassing the host (and an MDI frame's client),
// converting the host's menus to owner-drawn items that carry the position of a record kept here,
// answering the menu messages the system sends to the host, cooperating with the control of an
// active MDI child, and giving everything back when the host window goes.
#include "menuctl/MenuHook.h"
#include "menuctl/Velomenu.h"

#include "platform/user/Menu.h"
#include "platform/user/Message.h"
#include "platform/user/Version.h"
#include "platform/user/Window.h"

#include <array>
#include <cstring>

namespace orvane {
namespace {

using user::MENUITEMINFOA;
using user::ULONG_PTR;

// What the cooperating controls of an MDI frame and its active child ask each other (wParam of
// "InitMenuMsg").
enum InitMenuRequest : WPARAM {
  kConvertPopup = 0,
  kConvertBar = 1,
  kLeaveMenuLoop = 2,
  kEnterMenuLoop = 3,  // lParam: the frame's menu bar
  kFrameWindow = 4,    // lParam: the frame's window
};

constexpr UINT kKeptTypeFlags = user::MFT_SEPARATOR | user::MFT_RIGHTJUSTIFY;
constexpr std::size_t kTextBufferSize = 1024;

// The item-information masks of each use, in the older (short) layout and in the current one.
struct ItemInfoMasks {
  UINT read, write, restore, selectedType;
};
constexpr ItemInfoMasks kShortLayoutMasks{0x32, 0x30, 0x30, 0x10};
constexpr ItemInfoMasks kLongLayoutMasks{0x162, 0x1A0, 0x160, 0x100};

MENUITEMINFOA itemInfo(bool shortLayout, UINT mask) {
  MENUITEMINFOA mii;
  mii.cbSize = shortLayout ? user::MENUITEMINFO_V1_SIZE : user::MENUITEMINFO_V2_SIZE;
  mii.fMask = mask;
  return mii;
}

}  // namespace

Status Velomenu::Init(HWND hwnd) {
  m_hWnd = hwnd;
  m_hMenu = hwnd ? user::GetMenu(hwnd) : 0;
  m_oSubclass = std::make_shared<cSubclassingThunk>();
  m_oSubclassMDI = std::make_shared<cSubclassingThunk>();
  const Status status = RefreshMetrics();  // ends by converting m_hMenu as the menu bar
  const std::shared_ptr<Velomenu> self = shared_from_this();
  if (m_oSubclass->Subclass(m_hWnd, self, false, true)) {
    m_oSubclass->AddBeforeMsgs({user::WM_INITMENUPOPUP, user::WM_MEASUREITEM, user::WM_DRAWITEM, user::WM_MDISETMENU,
                                user::WM_NCCALCSIZE, user::WM_MENUSELECT, user::WM_SYSCOLORCHANGE, user::WM_NCDESTROY,
                                InitMenuMsg(), user::WM_ENTERMENULOOP, user::WM_EXITMENULOOP});
  }
  const HWND mdiClient = m_hWnd ? user::FindWindowEx(m_hWnd, 0, "MDIClient", nullptr) : 0;
  if (mdiClient && m_oSubclassMDI->Subclass(mdiClient, self, false, true))
    m_oSubclassMDI->AddBeforeMsgs({user::WM_MDISETMENU});
  pvFitMenuBar();
  return status;
}

void Velomenu::pvFitMenuBar() {
  // Measuring goes through the subclassed window; until then the bar is left as it is.
  if (m_hMenu && m_oSubclass && m_oSubclass->hwnd() == m_hWnd && user::GetMenu(m_hWnd) == m_hMenu)
    user::DrawMenuBar(m_hWnd);
}

UINT Velomenu::InitMenuMsg() {
  if (!m_uInitMenuMsg) m_uInitMenuMsg = user::RegisterWindowMessage("InitMenuMsg");
  return m_uInitMenuMsg;
}

HWND Velomenu::ActiveMdiChild() {
  if (!m_oSubclassMDI) return 0;
  // Straight to the client's own procedure: the message is no business of anything in front of it.
  return HWND(m_oSubclassMDI->CallOrigWndProc(user::WM_MDIGETACTIVE, 0, 0).value_or(0));
}

LONG Velomenu::pvOsVersion() {
  if (m_lOsVersion == 0) {
    user::OSVERSIONINFOA info;
    if (user::GetVersionEx(&info)) {
      m_lOsVersion = LONG(info.dwMajorVersion * 256 + info.dwMinorVersion);
      m_lOsPlatform = LONG(info.dwPlatformId);
    }
  }
  return m_lOsVersion;
}

bool Velomenu::pvIsNt() {
  pvOsVersion();
  return m_lOsPlatform == LONG(user::VER_PLATFORM_WIN32_NT);
}

ItemRecord Velomenu::ItemAt(std::size_t position) const {
  const std::string* stored = m_colItems.At(position);
  return stored ? ParseItemRecord(*stored).value_or(ItemRecord{}) : ItemRecord{};
}

void Velomenu::pvInitMenu(HMENU hMenu, bool bTopLevel) {
  if (hMenu) {
    if (const HWND child = ActiveMdiChild()) {
      const WPARAM request = hMenu == m_hMenu ? kConvertBar : kConvertPopup;
      if (user::SendMessage(child, InitMenuMsg(), request, LPARAM(hMenu)) == 1) return;  // the child's control did it
    }
    const bool shortLayout = pvUsesShortItemInfo();
    const ItemInfoMasks& masks = shortLayout ? kShortLayoutMasks : kLongLayoutMasks;
    const int count = user::GetMenuItemCount(hMenu);
    for (int i = 0; i < count; ++i) {
      std::array<char, kTextBufferSize> buffer{};
      MENUITEMINFOA read = itemInfo(shortLayout, masks.read);
      read.dwTypeData = buffer.data();
      read.cch = UINT(buffer.size());
      if (!user::GetMenuItemInfoA(hMenu, UINT(i), TRUE, &read)) continue;
      ULONG_PTR data = read.dwItemData;
      // An owner-drawn item is ours already (or someone else's): it keeps its data.
      if (!(read.fType & user::MFT_OWNERDRAW)) {
        const std::string_view text(buffer.data(), strnlen(buffer.data(), buffer.size()));
        m_colItems.Add(FormatItemRecord({hMenu, CleanItemText(text), read.fType, bTopLevel, read.wID}));
        data = m_colItems.Count();
      }
      MENUITEMINFOA write = itemInfo(shortLayout, masks.write);
      write.fType = (read.fType & kKeptTypeFlags) | user::MFT_OWNERDRAW;
      write.dwItemData = data;
      write.hbmpItem = 0;
      user::SetMenuItemInfoA(hMenu, UINT(i), TRUE, &write);
    }
  }
  g_oActiveControl = weak_from_this();
}

void Velomenu::RestoreMenus(HMENU hMenu) {
  const bool shortLayout = pvUsesShortItemInfo();
  const UINT mask = shortLayout ? kShortLayoutMasks.restore : kLongLayoutMasks.restore;
  // Item data hold the positions records had before any was removed.
  std::size_t position = 1;
  for (ULONG_PTR converted = 1; position <= m_colItems.Count(); ++converted) {
    const ItemRecord record = ItemAt(position);
    if (hMenu != 0 && record.menu != hMenu) {
      ++position;
      continue;
    }
    std::string text = record.text;
    MENUITEMINFOA restore = itemInfo(shortLayout, mask);
    restore.fType = record.type;
    restore.dwTypeData = text.data();
    restore.cch = UINT(text.size());
    restore.dwItemData = 0;
    // Items that share an identifier (separators all have 0) are told apart by the data this control
    // gave them; an item found no other way is addressed by its identifier.
    int at = -1;
    const int count = user::GetMenuItemCount(record.menu);
    for (int i = 0; i < count && at < 0; ++i) {
      MENUITEMINFOA probe = itemInfo(shortLayout, user::MIIM_ID | user::MIIM_DATA);
      if (user::GetMenuItemInfoA(record.menu, UINT(i), TRUE, &probe) && probe.wID == record.id &&
          probe.dwItemData == converted)
        at = i;
    }
    if (at >= 0)
      user::SetMenuItemInfoA(record.menu, UINT(at), TRUE, &restore);
    else
      user::SetMenuItemInfoA(record.menu, record.id, FALSE, &restore);
    m_colItems.RemoveAt(position);
  }
}

void Velomenu::Before(bool& bHandled, LRESULT& lReturn, HWND& hWnd, UINT& uMsg, WPARAM& wParam, LPARAM& lParam) {
  if (!m_oSubclass || !m_oSubclassMDI) return;
  if (hWnd == m_hWnd || (hWnd && hWnd == m_oSubclassMDI->hwnd()))
    pvHostBefore(bHandled, lReturn, hWnd, uMsg, wParam, lParam);
  else
    popupBefore(bHandled, lReturn, hWnd, uMsg, wParam, lParam);
}

void Velomenu::After(LRESULT&, HWND, UINT, WPARAM, LPARAM) {
  // The control acts on messages before the window's own procedure only.
}

void Velomenu::pvHostBefore(bool& bHandled, LRESULT& lReturn, HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (m_uInitMenuMsg && uMsg == m_uInitMenuMsg) {
    pvInitMenuMessage(wParam, lParam);
    bHandled = true;
    lReturn = 1;
    return;
  }
  switch (uMsg) {
    case user::WM_INITMENUPOPUP:
      // Converted after the host's own handling, so that the texts and states it sets as the menu
      // opens are the ones recorded.
      lReturn = m_oSubclass->CallOrigWndProc(uMsg, wParam, lParam).value_or(0);
      bHandled = true;
      pvInitMenu(HMENU(wParam), false);
      break;
    case user::WM_MEASUREITEM:
    case user::WM_DRAWITEM:
      if (wParam == 0 && pvOwnerDrawMessage(uMsg, wParam, lParam)) {
        bHandled = true;
        lReturn = 1;
      }
      break;
    case user::WM_NCCALCSIZE:
      // A menu bar given to the window after Init, or one that replaced a bar that is gone.
      if (!m_hMenu || !user::IsMenu(m_hMenu)) {
        const HMENU bar = user::GetMenu(m_hWnd);
        m_hMenu = bar;
        if (bar) pvInitMenu(bar, true);
      }
      break;
    case user::WM_MENUSELECT:
      if (pvTrackSelection(hWnd, wParam, lParam)) {
        bHandled = true;
        lReturn = 0;
      }
      break;
    case user::WM_SYSCOLORCHANGE:
      RefreshMetrics();
      break;
    case user::WM_NCDESTROY:
      if (hWnd == m_hWnd) pvDetach();
      break;
    case user::WM_MDISETMENU:
      // No new frame menu (0) leaves the frame's bar as it is.
      if (wParam != 0 && HMENU(wParam) != m_hMenu) {
        RestoreMenus(0);
        m_hMenu = HMENU(wParam);
        pvInitMenu(m_hMenu, true);
      }
      break;
    case user::WM_ENTERMENULOOP:
    case user::WM_EXITMENULOOP:
      if (pvMenuLoopMessage(uMsg == user::WM_ENTERMENULOOP)) {
        bHandled = true;
        lReturn = 1;
      }
      break;
    default:
      break;
  }
}

bool Velomenu::pvOwnerDrawMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // On an MDI frame the items may be the active child's: its control knows their records.
  if (const HWND child = ActiveMdiChild()) {
    if (user::SendMessage(child, uMsg, wParam, lParam) != 0) return true;
  }
  if (uMsg == user::WM_MEASUREITEM) return MeasureItem(reinterpret_cast<user::MEASUREITEMSTRUCT*>(lParam));
  return DrawItem(reinterpret_cast<user::DRAWITEMSTRUCT*>(lParam));
}

bool Velomenu::pvMenuLoopMessage(bool bEnter) {
  if (const HWND child = ActiveMdiChild()) {
    const WPARAM request = bEnter ? kEnterMenuLoop : kLeaveMenuLoop;
    if (user::SendMessage(child, InitMenuMsg(), request, bEnter ? LPARAM(m_hMenu) : 0) == 1) {
      if (bEnter) user::SendMessage(child, InitMenuMsg(), kFrameWindow, LPARAM(m_hWnd));
      return true;
    }
  }
  m_bInMenuLoop = bEnter;
  return false;
}

void Velomenu::pvInitMenuMessage(WPARAM wParam, LPARAM lParam) {
  switch (wParam) {
    case kConvertPopup:
      pvInitMenu(HMENU(lParam), false);
      break;
    case kConvertBar:
      pvInitMenu(HMENU(lParam), true);
      break;
    case kLeaveMenuLoop:
      m_bInMenuLoop = false;
      break;
    case kEnterMenuLoop:
      m_bInMenuLoop = true;
      m_hMenu = HMENU(lParam);
      break;
    case kFrameWindow:
      m_hWndOther = HWND(lParam);
      break;
    default:
      break;
  }
}

void Velomenu::pvDetach() {
  // Unsubclassing lets go of the subclassing objects' hold on this control.
  const std::shared_ptr<Velomenu> self = shared_from_this();
  RestoreMenus(0);
  m_colPopups.Clear();
  if (m_colBitmaps) m_colBitmaps->Clear();
  m_colFrames.Clear();
  m_oItemImages.Clear();
  m_oSubclass->Unsubclass();
  m_oSubclassMDI->Unsubclass();
  g_oActiveControl.reset();
}

void Velomenu::popupBefore(bool& bHandled, LRESULT& lReturn, HWND& hWnd, UINT& uMsg, WPARAM& wParam,
                           LPARAM& lParam) {
  pvPopupMessage(bHandled, lReturn, hWnd, uMsg, wParam, lParam);
}

}  // namespace orvane
