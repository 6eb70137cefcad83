// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Velomenu: the control that draws the menus of the form holding it. This class is the control with
// all of its state; the form hosts it through VelomenuControl (Registration.h), which raises the
// hosted events below. The class is shared (the subclassing objects of its host window hold it as
// their sink), so it is always made with create().
//
// Sources by concern: Velomenu.cpp (properties, methods, hosted events), VelomenuProperties.cpp
// (saved data), VelomenuMetrics.cpp (sizes, colour scheme, system queries), ItemImages.cpp (the
// four looks of an item's picture), VelomenuAttach.cpp (attaching to the host window, converting
// its menus and answering its menu messages), SelectionTracking.cpp (the selected item, as the popup
// frames need it), ItemMeasure.cpp and ItemPaint*.cpp (measuring and painting one item),
// PopupTakeOver.cpp (the popup-menu windows taken over).
#include "menuctl/BitmapEntry.h"
#include "menuctl/ItemImageCache.h"
#include "menuctl/ItemRecord.h"
#include "menuctl/KeyedCollection.h"
#include "menuctl/PopupFrame.h"
#include "menuctl/draw/cMemDC.h"
#include "menuctl/intercept/ISubclassingSink.h"
#include "menuctl/intercept/cSubclassingThunk.h"

#include "platform/ole/PropertyBag.h"
#include "platform/ole/StdFont.h"
#include "platform/user/MenuTracking.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace forms {
class Control;
class MenuItem;
class UserControlSite;
}  // namespace forms

namespace orvane {

inline constexpr Status kErrOverflow = 6;
inline constexpr Status kErrObjectRequired = 91;

// An OLE colour naming system colour `index`.
constexpr OleColor SystemColor(int index) { return OleColor(0x80000000u | unsigned(index)); }
inline constexpr OleColor kMagenta = 0xFF00FF;

class Velomenu : public ISubclassingSink, public std::enable_shared_from_this<Velomenu> {
 public:
  static std::shared_ptr<Velomenu> create() { return std::shared_ptr<Velomenu>(new Velomenu); }
  ~Velomenu() override;
  Velomenu(const Velomenu&) = delete;
  Velomenu& operator=(const Velomenu&) = delete;

  // ---- hosted-control events ----
  // The site is the form's; null when the control is used without a form.
  void Initialize(forms::UserControlSite* site);
  Status InitProperties();
  Status ReadProperties(const ole::PropertyBag& PropBag);
  Status WriteProperties(ole::PropertyBag& PropBag) const;
  void Resize();
  void Terminate();

  // ---- public properties and methods ----
  bool SelectDisabled() const { return m_bSelectDisabled; }
  Status setSelectDisabled(bool bValue);
  LONG BitmapSize() const { return m_lBitmapSize; }
  Status setBitmapSize(LONG lValue);
  bool UseSystemFont() const { return m_bUseSystemFont; }
  Status setUseSystemFont(bool bValue);
  // The control's own font object, not a copy: changing it re-measures at once.
  std::shared_ptr<StdFont> Font() const { return m_oFont; }
  // Copies the attributes of the given font into the control's.
  Status setFont(const std::shared_ptr<StdFont>& oValue);
  Status Init(HWND hwnd);
  Status SetBitmap(const forms::Control& Menu, const std::shared_ptr<StdPicture>& Pic,
                   OleColor MaskColor = kDefaultMaskColor);
  // Takes a menu control's name as MenuName gives it (not its caption); an empty picture removes.
  Status SetBitmapByCaption(const std::string& sCtlName, const std::shared_ptr<StdPicture>& Pic,
                            OleColor MaskColor = kDefaultMaskColor);

  // ---- members of the library's own property page ----
  // Every menu control of the host form, in the form's control order.
  std::vector<forms::MenuItem*> MenuControls() const;
  // A new list with the same entries, in the same order.
  std::shared_ptr<BitmapList> Bitmaps() const;
  // Makes the given list the control's own (not a copy).
  void setBitmaps(std::shared_ptr<BitmapList> colValue);
  static std::shared_ptr<StdFont> DefaultFont();

  // ---- sizes, colour scheme and item images ----
  // Recomputes sizes and colours and converts the menu bar again; makes this the thread's active
  // control.
  Status RefreshMetrics();
  static LONG BlendColor(OleColor clr1, OleColor clr2, LONG weight);
  static LONG Luminance(OleColor clr);
  static double HimetricToPixels(double value);
  static bool IsHighContrast();
  static bool IsFlatMenu();
  static LONG ScreenColorDepth();
  // Surfaces of (BitmapSize + 2) pixels square in which magenta marks transparent pixels.
  Status MakePlainImage(const std::shared_ptr<StdPicture>& Pic, OleColor MaskColor,
                        std::unique_ptr<cMemDC>& result) const;
  Status MakeFadedImage(const std::shared_ptr<StdPicture>& Pic, OleColor MaskColor,
                        std::unique_ptr<cMemDC>& result) const;
  Status MakeRaisedImage(const std::shared_ptr<StdPicture>& Pic, OleColor MaskColor,
                         std::unique_ptr<cMemDC>& result) const;
  Status MakeDisabledImage(const std::shared_ptr<StdPicture>& Pic, OleColor MaskColor, LONG Threshold,
                           std::unique_ptr<cMemDC>& result) const;

  // ---- measured values, as the painting and the popup frames read them ----
  LONG EdgeWidth() const { return m_lEdgeWidth; }
  LONG FrameWidth() const { return m_lFrameWidth; }
  LONG TextItemHeight() const { return m_lTextItemHeight; }
  LONG ItemHeight() const { return m_lItemHeight; }
  bool PlainColors() const { return m_bPlainColors; }
  struct ColorSlots {
    OleColor SelBorder, SelFill, SelText, CheckSelFill, Edge, Column, Text, CheckFill, CheckMark, DisabledBorder,
        DisabledFill, GrayText, MenuBar, MenuBack;
    friend bool operator==(const ColorSlots&, const ColorSlots&) = default;
  };
  ColorSlots Colors() const;
  HWND hWnd() const { return m_hWnd; }
  HMENU hMenu() const { return m_hMenu; }

  // ---- the host's menus ----
  // Gives converted items of hMenu (of every menu for 0) their former type and text back and forgets
  // their records.
  void RestoreMenus(HMENU hMenu);
  // The host's active MDI child window; 0 when the host has no MDI client or no child is active.
  HWND ActiveMdiChild();
  // The number of the registered message "InitMenuMsg" through which an MDI frame's control and the
  // active child's control cooperate.
  UINT InitMenuMsg();
  // The record at a 1-based position; one that does not exist reads as menu 0.
  ItemRecord ItemAt(std::size_t position) const;
  std::size_t ItemCount() const { return m_colItems.Count(); }
  // The item most recently selected in a menu loop of the host (or of the frame that delegates to
  // this control), as the popup frames use it.
  struct MenuSelection {
    HMENU menu = 0;     // 0 for an item of a system menu
    HMENU subMenu = 0;  // the submenu it opens, or the menu that holds it
    RECT rect{};        // screen pixels
    bool rightJustify = false;
  };
  MenuSelection Selection() const { return {m_hMenuSel, m_hSubMenuSel, m_rcSel, m_bSelRightJustify}; }
  bool InMenuLoop() const { return m_bInMenuLoop; }
  HWND hWndOther() const { return m_hWndOther; }

  // ---- measuring and painting items ----
  // Each answers whether it handled the item: false for anything but a menu item whose record
  // matches it (another control's items reach the host's own procedure).
  bool MeasureItem(user::MEASUREITEMSTRUCT* lpMeasureItem);
  bool DrawItem(user::DRAWITEMSTRUCT* lpDrawItem);
  // The bitmap entry of the first menu control whose caption (before a tab) is `text`; nothing when
  // that control has none or no control matches.
  std::optional<BitmapEntry> FindBitmapByCaption(const std::string& text) const;

  // ---- popup-menu windows (the thread's menu hook hands them over) ----
  // Subclasses a popup-menu window and gives it the control's own border; only inside a menu loop.
  Status TakeOverPopup(HWND hwnd);
  // The popup's frame image, built on first use and kept until the window is hidden or destroyed.
  std::shared_ptr<cMemDC> GetPopupFrame(HWND hwnd);
  bool IsPopupTakenOver(HWND hwnd) const;
  bool HasPopupFrame(HWND hwnd) const;

  // ---- message interception of the host window ----
  void Before(bool& bHandled, LRESULT& lReturn, HWND& hWnd, UINT& uMsg, WPARAM& wParam, LPARAM& lParam) override;
  void After(LRESULT& lReturn, HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;

 private:
  Velomenu() = default;

  void pvPropertyChanged(const char* name);
  // Converts the items of one menu to owner-drawn items and makes this the thread's active control.
  void pvInitMenu(HMENU hMenu, bool bTopLevel);
  // Messages of the host window and of its MDI client.
  void pvHostBefore(bool& bHandled, LRESULT& lReturn, HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
  // Messages of every other window the control subclassed: the popup-menu windows it took over.
  void popupBefore(bool& bHandled, LRESULT& lReturn, HWND& hWnd, UINT& uMsg, WPARAM& wParam, LPARAM& lParam);
  // The popup windows' message table (PopupTakeOver.cpp).
  void pvPopupMessage(bool& bHandled, LRESULT& lReturn, HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
  void pvPlacePopup(HWND hWnd, user::WINDOWPOS& pos);
  LRESULT pvPrintPopup(HWND hWnd, HDC hdc, LPARAM lParam);
  // Hands a hidden or destroyed popup back; nothing when the window is not one taken over.
  std::optional<LRESULT> pvReleasePopup(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
  PopupJoint pvPopupJoint() const;
  // WM_MEASUREITEM and WM_DRAWITEM: offered to the active MDI child first.
  bool pvOwnerDrawMessage(UINT uMsg, WPARAM wParam, LPARAM lParam);
  // WM_ENTERMENULOOP and WM_EXITMENULOOP.
  bool pvMenuLoopMessage(bool bEnter);
  void pvInitMenuMessage(WPARAM wParam, LPARAM lParam);
  // WM_MENUSELECT; true when the message was posted back to be handled once more.
  bool pvTrackSelection(HWND hWnd, WPARAM wParam, LPARAM lParam);
  // The position of the selected item in its menu, as WM_MENUSELECT names it.
  int pvSelectedPosition(HMENU hMenu, WPARAM wParam) const;
  HWND pvLastPopupWindow() const;
  // One item's paint on the surface that DrawItem prepared, in the item's coordinates.
  void pvSetItemFont(cMemDC& surface) const;
  Status pvPaintBarItem(cMemDC& surface, const ItemRecord& record, const RECT& rc, UINT state, UINT drawState);
  Status pvPaintPopupItem(cMemDC& surface, const ItemRecord& record, const RECT& rc, UINT state, UINT drawState);
  // The item's picture in the look its state asks for; none when it has no bitmap.
  // Made once per picture, look and colour scheme (m_oItemImages) and reused.
  std::shared_ptr<cMemDC> pvItemImage(const std::string& caption, UINT state, UINT drawState) const;
  void pvDetach();
  // Lays the host's frame out again for the converted bar's item sizes.
  void pvFitMenuBar();
  // Operating-system version (major × 256 + minor) and platform, read once.
  LONG pvOsVersion();
  bool pvIsNt();
  // The older item-information layout, without the item-bitmap field.
  bool pvUsesShortItemInfo() { return pvOsVersion() < 0x40A; }
  void pvFillColorSlots();
  Status pvMeasureItemHeights();
  enum class ImageOffset { Centred, RaisedByOne };
  Status pvStartImage(const std::shared_ptr<StdPicture>& Pic, OleColor MaskColor, ImageOffset offset,
                      std::unique_ptr<cMemDC>& result) const;
  std::shared_ptr<StdPicture> pvReadPicture(const ole::PropertyValue& value) const;
  ole::PropertyValue pvSavedPicture(const std::shared_ptr<StdPicture>& picture) const;

  forms::UserControlSite* m_pSite = nullptr;

  // Public properties.
  bool m_bSelectDisabled = false;
  LONG m_lBitmapSize = 0;
  bool m_bUseSystemFont = false;
  std::shared_ptr<StdFont> m_oFont;
  StdFont::Subscription m_oFontChanged;  // the font's change notification
  std::shared_ptr<BitmapList> m_colBitmaps;

  // Attachment to the host window.
  HWND m_hWnd = 0;
  HMENU m_hMenu = 0;
  std::shared_ptr<cSubclassingThunk> m_oSubclass;
  std::shared_ptr<cSubclassingThunk> m_oSubclassMDI;
  HWND m_hWndOther = 0;  // the MDI frame that delegates its menu loop to this control
  bool m_bInMenuLoop = false;
  HMENU m_hMenuSel = 0;
  HMENU m_hSubMenuSel = 0;
  RECT m_rcSel{};  // screen pixels
  bool m_bSelRightJustify = false;
  // Item records: menu, text, type flags, top-level flag and identifier joined by character 1.
  KeyedCollection<std::string> m_colItems;
  // Popup windows taken over ("#" + window handle) and their cached frame images.
  KeyedCollection<std::shared_ptr<cSubclassingThunk>> m_colPopups;
  KeyedCollection<std::shared_ptr<cMemDC>> m_colFrames;
  // Item pictures in their looks, as last made.
  mutable ItemImageCache m_oItemImages;
  LONG m_lPopupX = 0;
  LONG m_lPopupY = 0;
  LONG m_lOsVersion = 0;     // major * 256 + minor, read once; 0 until then
  LONG m_lOsPlatform = 0;    // platform identifier, read once; 2 is NT
  bool m_bReposted = false;  // a WM_MENUSELECT has been posted back once
  UINT m_uInitMenuMsg = 0;   // "InitMenuMsg", registered on first use

  // Sizes and colour scheme; 0 until the first RefreshMetrics.
  LONG m_lEdgeWidth = 0;
  LONG m_lFrameWidth = 0;
  LONG m_lTextItemHeight = 0;
  LONG m_lItemHeight = 0;
  bool m_bPlainColors = false;
  OleColor m_clrSelBorder = 0;
  OleColor m_clrSelFill = 0;
  OleColor m_clrSelText = 0;
  OleColor m_clrCheckSelFill = 0;
  OleColor m_clrEdge = 0;
  OleColor m_clrColumn = 0;
  OleColor m_clrText = 0;
  OleColor m_clrCheckFill = 0;
  OleColor m_clrCheckMark = 0;
  OleColor m_clrDisabledBorder = 0;
  OleColor m_clrDisabledFill = 0;
  OleColor m_clrGrayText = 0;
  OleColor m_clrMenuBar = 0;
  OleColor m_clrMenuBack = 0;
};

}  // namespace orvane
