// SPDX-License-Identifier: GPL-3.0-or-later
#include "menuctl/Velomenu.h"

#include "menuctl/MenuHook.h"

#include "platform/forms/MenuItem.h"
#include "platform/forms/UserControl.h"

#include <cmath>

namespace orvane {

// Gives the control's name, with ":" and its index added when the control has an index; for
// example, name "mnuFile" with index 2 gives "mnuFile:2". SetBitmap uses this form, so it must
// match the names stored with bitmaps.
std::string MenuName(const forms::Control& menu) {
  const std::optional<int> index = menu.index();
  return index ? menu.name() + ":" + std::to_string(*index) : menu.name();
}

// g_oActiveControl does not keep a control alive, and reads as empty once it has gone.
Velomenu::~Velomenu() = default;

// ---- hosted-control events ----

void Velomenu::Initialize(forms::UserControlSite* site) {
  m_pSite = site;
  m_colBitmaps = std::make_shared<BitmapList>();
  // Item records, taken-over popups and frame images start empty; Init and the menu messages fill
  // them.
  m_colItems = {};
  m_colPopups = {};
  m_colFrames = {};
  m_oFont = StdFont::create();
  // Any later change to the font re-measures through RefreshMetrics; the subscription is kept in a
  // member so the notification stays connected.
  m_oFontChanged = m_oFont->onChanged([this](std::string_view) { RefreshMetrics(); });
  cMenuHook::EnsureForThread();
}

Status Velomenu::InitProperties() {
  // Every setter runs even after one fails; the first failing status is kept and wins over Init's.
  Status first = setSelectDisabled(true);
  for (Status s : {setBitmapSize(16), setUseSystemFont(true), setFont(DefaultFont())})
    if (first == kOk) first = s;
  // Without a site the control attaches to window 0, so there is no host menu bar to convert.
  const Status attached = Init(m_pSite ? m_pSite->containerHwnd() : 0);
  return first != kOk ? first : attached;
}

void Velomenu::Resize() {
  if (!m_pSite) return;
  // The control's square side is the edge width plus 32 pixels; with an edge width of 2 it is 34
  // pixels, converted to container units before sizing.
  const LONG pixels = m_lEdgeWidth + 32;
  const int side = int(std::lround(forms::convertScale(pixels, forms::ScaleUnit::Pixels, forms::ScaleUnit::Container)));
  m_pSite->setSize(side, side);
}

void Velomenu::Terminate() {
  // The reference does not own the control, so clearing it releases nothing.
  if (g_oActiveControl.lock().get() == this) g_oActiveControl.reset();
}

void Velomenu::pvPropertyChanged(const char* name) {
  if (m_pSite) m_pSite->propertyChanged(name);
}

// ---- public properties and methods ----

Status Velomenu::setSelectDisabled(bool bValue) {
  m_bSelectDisabled = bValue;
  pvPropertyChanged("SelectDisabled");
  return kOk;
}

Status Velomenu::setBitmapSize(LONG lValue) {
  m_lBitmapSize = lValue;
  const Status status = RefreshMetrics();
  pvPropertyChanged("BitmapSize");
  return status;
}

Status Velomenu::setUseSystemFont(bool bValue) {
  m_bUseSystemFont = bValue;
  const Status status = RefreshMetrics();
  pvPropertyChanged("UseSystemFont");
  return status;
}

Status Velomenu::setFont(const std::shared_ptr<StdFont>& oValue) {
  if (!oValue) return kErrObjectRequired;
  if (!m_oFont) m_oFont = StdFont::create();
  const StdFont given = *oValue;  // the given font may be the control's own
  m_oFont->setBold(given.Bold());
  m_oFont->setCharset(given.Charset());
  m_oFont->setItalic(given.Italic());
  m_oFont->setName(given.Name());
  m_oFont->setSize(given.Size());
  m_oFont->setStrikethrough(given.Strikethrough());
  m_oFont->setUnderline(given.Underline());
  m_oFont->setWeight(given.Weight());
  // Called explicitly so that the caller receives the re-measuring status.
  const Status status = RefreshMetrics();
  pvPropertyChanged("Font");
  return status;
}

Status Velomenu::SetBitmap(const forms::Control& Menu, const std::shared_ptr<StdPicture>& Pic, OleColor MaskColor) {
  return SetBitmapByCaption(MenuName(Menu), Pic, MaskColor);
}

Status Velomenu::SetBitmapByCaption(const std::string& sCtlName, const std::shared_ptr<StdPicture>& Pic,
                                    OleColor MaskColor) {
  // The list can be null after setBitmaps was given an empty pointer.
  if (!m_colBitmaps) m_colBitmaps = std::make_shared<BitmapList>();
  const std::string key = BitmapKey(sCtlName);
  // Cached item images were made from the old pictures, so all of them are dropped.
  m_oItemImages.Clear();
  m_colBitmaps->Remove(key);  // a replaced entry moves to the end
  // An empty picture skips this step, so the call only removes the entry.
  if (Pic) m_colBitmaps->Add(BitmapEntry{Pic, MaskColor, key}, key);
  pvPropertyChanged("Bitmaps");
  return kOk;
}

// ---- members of the library's own property page ----

std::vector<forms::MenuItem*> Velomenu::MenuControls() const {
  std::vector<forms::MenuItem*> menus;
  if (!m_pSite) return menus;
  for (forms::Control* control : m_pSite->parentControls())
    if (auto* menu = dynamic_cast<forms::MenuItem*>(control)) menus.push_back(menu);
  return menus;
}

std::shared_ptr<BitmapList> Velomenu::Bitmaps() const {
  // Callers edit a separate list; only setBitmaps replaces the control's own.
  auto copy = std::make_shared<BitmapList>();
  if (m_colBitmaps)
    for (const auto& item : *m_colBitmaps) copy->Add(item.value, item.value.Key);
  return copy;
}

void Velomenu::setBitmaps(std::shared_ptr<BitmapList> colValue) {
  m_colBitmaps = std::move(colValue);
  // The new list may hold other pictures under the same keys, so the cached images are dropped.
  m_oItemImages.Clear();
  pvPropertyChanged("Bitmaps");
}

std::shared_ptr<StdFont> Velomenu::DefaultFont() {
  auto font = StdFont::create();
  font->setName("宋体");
  font->setSize(9);
  return font;
}

Velomenu::ColorSlots Velomenu::Colors() const {
  // The braces fill the ColorSlots fields by position, so this order must match the struct's field
  // order.
  return {m_clrSelBorder,    m_clrSelFill,  m_clrSelText,   m_clrCheckSelFill, m_clrEdge,
          m_clrColumn,       m_clrText,     m_clrCheckFill, m_clrCheckMark,    m_clrDisabledBorder,
          m_clrDisabledFill, m_clrGrayText, m_clrMenuBar,   m_clrMenuBack};
}

}  // namespace orvane
