// SPDX-License-Identifier: GPL-3.0-or-later
#include "menuctl/pages/pagBitmaps.h"

#include "menuctl/Registration.h"
#include "menuctl/Velomenu.h"
#include "menuctl/pages/PageFormats.h"
#include "menuctl/pages/pagBitmapsForm.h"

#include "platform/forms/FormFile.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/UserControl.h"

#include <stdexcept>

namespace orvane {
namespace {

using namespace orvane::pages;

// The names looked up by the constructor's get calls must all exist in this form text.
std::unique_ptr<forms::Form> makeFace() {
  forms::FormFileResult read = forms::readFormText(pagBitmapsFormText(), kPagBitmapsFormFile);
  // The form file is part of the library; one that does not read is a fault of the build.
  if (!read) throw std::logic_error(read.error);
  return std::make_unique<forms::Form>(read.design);
}

// A null host, or a host whose control is not a VelomenuControl, gives null.
std::shared_ptr<Velomenu> velomenuOf(forms::UserControlHost* host) {
  auto* control = host ? host->controlAs<VelomenuControl>() : nullptr;
  return control ? control->shared() : nullptr;
}

// The 1-based number of the entry with that key, or 0.
std::size_t entryNumber(const BitmapList& list, std::string_view key) {
  // Linear and case-insensitive; the first match wins. The number is what RefreshLists stores as
  // item data and what lstMenus_Click passes to At.
  std::size_t n = 0;
  for (const auto& item : list) {
    ++n;
    if (ole::equalsIgnoringCase(item.key, key)) return n;
  }
  return 0;
}

bool isChecked(const forms::CheckBox& box) { return box.value() == forms::CheckState::Checked; }
forms::CheckState checkFor(bool on) { return on ? forms::CheckState::Checked : forms::CheckState::Unchecked; }

}  // namespace

// Every control reference is taken from m_oFace, so m_oFace must be initialized before them.
pagBitmaps::pagBitmaps(forms::DesignServices& services)
    : m_oServices(services),
      m_oFace(makeFace()),
      m_colEdit(std::make_shared<BitmapList>()),
      lstMenus(m_oFace->get<forms::ListBox>("lstMenus")),
      labNum(m_oFace->get<forms::Label>("labNum")),
      labRefused(m_oFace->get<forms::Label>("labRefused")),
      fraControls(m_oFace->get<forms::Frame>("fraControls")),
      cobMenus(m_oFace->get<forms::ComboBox>("cobMenus")),
      cobMaskColor(m_oFace->get<forms::ComboBox>("cobMaskColor")),
      cobSize(m_oFace->get<forms::ComboBox>("cobSize")),
      chkDisabled(m_oFace->get<forms::CheckBox>("chkDisabled")),
      chkSystemFont(m_oFace->get<forms::CheckBox>("chkSystemFont")),
      picBmp(m_oFace->get<forms::PictureBox>("picBmp")),
      imgBmp(m_oFace->get<forms::Image>("imgBmp")) {
  pvConnectHandlers();
}

pagBitmaps::~pagBitmaps() = default;

void pagBitmaps::pvConnectHandlers() {
  lstMenus.onClick.connect([this] { lstMenus_Click(); });
  m_oFace->get<forms::CommandButton>("cmdAdd").onClick.connect([this] { cmdAdd_Click(); });
  m_oFace->get<forms::CommandButton>("cmdRemove").onClick.connect([this] { cmdRemove_Click(); });
  m_oFace->get<forms::CommandButton>("cmdClear").onClick.connect([this] { cmdClear_Click(); });
  m_oFace->get<forms::CommandButton>("cmdOpen").onClick.connect([this] { cmdOpen_Click(); });
  // Both events feed the same handler, so either way of changing a box marks the page modified.
  for (forms::ComboBox* box : {&cobMenus, &cobMaskColor, &cobSize}) {
    box->onChange.connect([this] { pvControlChanged(); });
    box->onClick.connect([this] { pvControlChanged(); });
  }
  chkDisabled.onClick.connect([this] { pvControlChanged(); });
  chkSystemFont.onClick.connect([this] { pvControlChanged(); });
  imgBmp.onMouseDown.connect([this](const forms::MouseEvent& e) { imgBmp_MouseDown(e); });
  imgBmp.onMouseMove.connect([this](const forms::MouseEvent& e) { imgBmp_MouseMove(e); });
  imgBmp.onMouseUp.connect([this](const forms::MouseEvent& e) { imgBmp_MouseUp(e); });
}

// ---- the environment's events ----

void pagBitmaps::initialize(forms::PropertyPageSite& site) {
  m_pSite = &site;
  // Every opening of the properties window starts from the control as it is.
  m_oMenu = nullptr;
  m_lCurrent = 0;
  m_bModified = m_bChanged = m_bDragging = false;
  m_bLoading = true;
  // Filling the boxes raises their change events; m_bLoading makes pvControlChanged ignore them.
  cobMaskColor.setItems({"#FF00FF - Magenta", "#C0C0C0 - Grey"});
  cobSize.setItems({"16", "20", "24", "28", "32"});
  lstMenus.setTabStops({10, 120});
  m_bLoading = false;
  // Loading the face set its boxes, which the change handlers heard; that is no edit.
  site.setChanged(false);
}

// Only the first selected control counts. Reselecting the same control keeps the edits and
// restores the site's changed flag; any other choice discards them and loads the new control's
// list.
void pagBitmaps::selectionChanged() {
  const auto& selected = m_pSite ? m_pSite->selectedControls() : std::vector<forms::UserControlHost*>{};
  std::shared_ptr<Velomenu> first = velomenuOf(selected.empty() ? nullptr : selected.front());
  if (first && first == m_oMenu) {
    if (m_pSite) m_pSite->setChanged(m_bChanged);
    return;
  }
  m_bChanged = false;
  // Cleared before lstMenus_Click, so its ApplyEntry writes nothing of the old control's entry
  // into the new list.
  m_lCurrent = 0;
  m_oMenu = std::move(first);
  m_colEdit = m_oMenu ? m_oMenu->Bitmaps() : std::make_shared<BitmapList>();
  labRefused.setVisible(false);
  RefreshLists();
  lstMenus_Click();
}

// The editor is committed before the list is handed to the control. Clearing m_oMenu makes even a
// reselection of the same control reload it.
void pagBitmaps::applyChanges() {
  ApplyEntry();
  if (m_oMenu) m_oMenu->setBitmaps(m_colEdit);
  // The next SelectionChanged loads the control afresh.
  m_oMenu = nullptr;
  m_bChanged = false;
  if (m_pSite) m_pSite->setChanged(false);
}

void pagBitmaps::setModified(bool value) {
  m_bModified = value;
  // m_bChanged stays set once true; only applyChanges or a new selection clears it, so
  // setModified(false) after a commit keeps the page marked.
  m_bChanged = m_bChanged || value;
  if (m_pSite) m_pSite->setChanged(m_bChanged);
}

// ---- the lists ----

void pagBitmaps::RefreshLists() {
  // m_bLoading keeps the change handlers and lstMenus_Click quiet while the boxes are refilled.
  m_bLoading = true;
  const int selected = lstMenus.listIndex();
  const int top = lstMenus.topIndex();
  lstMenus.setVisible(false);  // filled out of sight
  lstMenus.clear();
  const std::vector<forms::MenuItem*> menus = m_oMenu ? m_oMenu->MenuControls() : std::vector<forms::MenuItem*>{};
  for (const forms::MenuItem* menu : menus) {
    const std::string keyName = MenuName(*menu);
    const std::size_t number = entryNumber(*m_colEdit, BitmapKey(keyName));
    lstMenus.addItem(MenuLine(number > 0, menu->caption(), keyName));
    // Item data is the entry's 1-based number, or 0 for an item without one; lstMenus_Click reads
    // it back.
    lstMenus.setItemData(lstMenus.listCount() - 1, std::int32_t(number));
  }
  lstMenus.setVisible(true);
  // The selection is kept, clamped to the new length. A previous index of 4 with three lines
  // selects 2; an empty list gives -1, no selection.
  lstMenus.setListIndex(selected < lstMenus.listCount() ? selected : lstMenus.listCount() - 1);
  lstMenus.setTopIndex(top);

  std::vector<std::string> choices;
  for (const forms::MenuItem* menu : menus)
    if (!IsSeparatorCaption(menu->caption())) choices.push_back(MenuChoice(MenuName(*menu), menu->caption()));
  cobMenus.setItems(std::move(choices));

  if (m_oMenu) {
    chkDisabled.setValue(checkFor(m_oMenu->SelectDisabled()));
    chkSystemFont.setValue(checkFor(m_oMenu->UseSystemFont()));
    cobSize.setText(std::to_string(m_oMenu->BitmapSize()));
  }
  m_bLoading = false;
  labNum.setCaption("共有:" + std::to_string(m_colEdit->Count()) + " 个图标");
}

void pagBitmaps::lstMenus_Click() {
  if (m_bLoading) return;
  ApplyEntry();  // the entry shown until now is committed first
  const int line = lstMenus.listIndex();
  // A negative item datum is clamped to 0, meaning no entry.
  m_lCurrent = line >= 0 ? std::size_t(std::max(lstMenus.itemData(line), 0)) : 0;
  const BitmapEntry* entry = m_lCurrent ? m_colEdit->At(m_lCurrent) : nullptr;
  if (!entry) {
    m_lCurrent = 0;
    fraControls.setVisible(false);
    return;
  }
  m_bLoading = true;
  fraControls.setVisible(true);
  cobMenus.setText(entry->Key.substr(1));
  pvShowPicture(nullptr);
  pvShowPicture(entry->Picture);
  CenterImage();
  cobMaskColor.setText(MaskColorText(entry->MaskColor));
  m_bLoading = false;
}

// ---- committing the editor ----

bool pagBitmaps::ApplyEntry() {
  bool committed = false;
  // The entry is removed and reinserted at the same number under the key chosen in cobMenus. If
  // that key already belongs to another entry, Insert fails and the entry goes back under its old
  // key, so its number and order are unchanged.
  if (m_bModified && m_lCurrent > 0) {
    if (const BitmapEntry* shown = m_colEdit->At(m_lCurrent)) {
      BitmapEntry entry = *shown;
      const std::string oldKey = entry.Key;
      m_colEdit->RemoveAt(m_lCurrent);
      entry.Picture = m_oImage;
      entry.MaskColor = ParseMaskColor(cobMaskColor.text());
      entry.Key = BitmapKey(ChoiceKeyName(cobMenus.text()));
      // A move onto an item that has an entry of its own is refused: the edited entry stays where
      // it was, with its picture and mask, and the page says so.
      const bool moved = m_colEdit->Insert(m_lCurrent, entry, entry.Key);
      if (!moved) {
        entry.Key = oldKey;
        m_colEdit->Insert(m_lCurrent, entry, oldKey);
      }
      labRefused.setVisible(!moved);
      committed = true;
    }
  }
  // The checkboxes and size box are written to the control on every call, whether or not the entry
  // editor was modified.
  if (m_oMenu) {
    m_oMenu->setSelectDisabled(isChecked(chkDisabled));
    m_oMenu->setUseSystemFont(isChecked(chkSystemFont));
    // A size too large for a Long cannot be set; the control keeps its own.
    if (const auto size = ParseBitmapSize(cobSize.text())) m_oMenu->setBitmapSize(*size);
  }
  // Only a modification refreshes the lists; the page stays marked changed through m_bChanged.
  if (m_bModified) {
    RefreshLists();
    setModified(false);
  }
  return committed;
}

// ---- the command buttons ----

void pagBitmaps::cmdAdd_Click() {
  const int line = lstMenus.listIndex();
  if (line < 0) return;
  const std::string text = lstMenus.list(line);
  // A marked first field means the item already has an entry.
  if (!LineField(text, 0).empty()) return;  // the item has its entry already
  ApplyEntry();
  const std::string key = BitmapKey(LineField(text, 2));
  // The new entry has no picture and a magenta mask; its key comes from the line's key-name field.
  m_colEdit->Add(BitmapEntry{nullptr, kMagenta, key}, key);
  RefreshLists();
  lstMenus_Click();
  setModified(true);
}

void pagBitmaps::cmdRemove_Click() {
  const int line = lstMenus.listIndex();
  if (line < 0) return;
  const std::string text = lstMenus.list(line);
  if (!LineField(text, 0).empty()) {
    // Numbers after the removed entry shift down, so the editor's number no longer names the entry
    // it showed.
    m_colEdit->Remove(BitmapKey(LineField(text, 2)));
    m_lCurrent = 0;  // the editor's pending changes to that entry are dropped
  }
  // Runs even when the line had no entry, and still marks the page modified.
  RefreshLists();
  m_lCurrent = 0;
  lstMenus_Click();
  setModified(true);
  if (m_pSite) m_pSite->setChanged(true);
}

void pagBitmaps::cmdClear_Click() {
  m_colEdit->Clear();
  // Cleared first so lstMenus_Click's ApplyEntry cannot write the editor into the emptied list.
  m_lCurrent = 0;
  RefreshLists();
  lstMenus_Click();
  setModified(true);
}

void pagBitmaps::pvControlChanged() {
  // Changes made while the page fills its own boxes are not edits.
  if (!m_bLoading) setModified(true);
}

}  // namespace orvane
