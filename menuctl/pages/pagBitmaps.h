// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// pagBitmaps: the property page on which a developer gives the menu items of a form their bitmaps
// and sets the control-wide options of the form's Velomenu. Bitmap edits go to a working copy of
// the control's list, handed to the control when the page is applied; the three options reach the
// control at every commit of the editor (ApplyEntry).
//
// Sources: pagBitmaps.cpp (events, lists, the entry editor's commit, the command buttons),
// pagBitmapsPicture.cpp (loading a picture, centring and dragging it in the viewport).
#include "menuctl/BitmapEntry.h"

#include "platform/forms/Controls.h"
#include "platform/forms/ListControls.h"
#include "platform/forms/PropertyPageFrame.h"
#include "platform/forms/PropertyPages.h"

#include <memory>
#include <string>

namespace orvane {

class Velomenu;

inline constexpr const char* kPagBitmapsClass = "Orvane.pagBitmaps";

class pagBitmaps : public forms::PropertyPage {
 public:
  // The open-file dialog and the picture loader come from the design environment.
  explicit pagBitmaps(forms::DesignServices& services);
  ~pagBitmaps() override;

  std::string caption() const override { return "设置菜单图标"; }
  forms::Form& face() override { return *m_oFace; }
  // The environment's events: Initialize, SelectionChanged, ApplyChanges.
  void initialize(forms::PropertyPageSite& site) override;
  void selectionChanged() override;
  void applyChanges() override;

  bool Modified() const { return m_bModified; }
  void setModified(bool value);

  // The working copy of the edited control's bitmap list (shared with the control after an apply).
  const std::shared_ptr<BitmapList>& WorkingCopy() const { return m_colEdit; }

 private:
  void pvConnectHandlers();
  void RefreshLists();
  bool ApplyEntry();
  void CenterImage();
  void lstMenus_Click();
  void cmdAdd_Click();
  void cmdRemove_Click();
  void cmdClear_Click();
  void cmdOpen_Click();
  void imgBmp_MouseDown(const forms::MouseEvent& e);
  void imgBmp_MouseMove(const forms::MouseEvent& e);
  void imgBmp_MouseUp(const forms::MouseEvent& e);
  // Change and Click of the editor's boxes and the option boxes.
  void pvControlChanged();
  // What imgBmp shows, kept as the picture object the entry will hold.
  void pvShowPicture(std::shared_ptr<StdPicture> picture);
  void pvMoveImageBy(double dx, double dy);
  void pvFitImage();

  forms::DesignServices& m_oServices;
  std::unique_ptr<forms::Form> m_oFace;
  forms::PropertyPageSite* m_pSite = nullptr;

  std::shared_ptr<Velomenu> m_oMenu;
  std::shared_ptr<BitmapList> m_colEdit;
  std::size_t m_lCurrent = 0;
  bool m_bLoading = false;
  bool m_bModified = false;
  bool m_bChanged = false;
  bool m_bDragging = false;
  float m_sngDragX = 0;
  float m_sngDragY = 0;
  std::shared_ptr<StdPicture> m_oImage;

  forms::ListBox& lstMenus;
  forms::Label& labNum;
  forms::Label& labRefused;
  forms::Frame& fraControls;
  forms::ComboBox& cobMenus;
  forms::ComboBox& cobMaskColor;
  forms::ComboBox& cobSize;
  forms::CheckBox& chkDisabled;
  forms::CheckBox& chkSystemFont;
  forms::PictureBox& picBmp;
  forms::Image& imgBmp;
};

}  // namespace orvane
