// SPDX-License-Identifier: GPL-3.0-or-later
// The entry editor's picture: loading it from a file, and placing it in the viewport picBmp.
#include "menuctl/pages/PageFormats.h"
#include "menuctl/pages/pagBitmaps.h"

#include "platform/ole/PictureConvert.h"

#include <cmath>

namespace orvane {
namespace {

constexpr const char* kPictureFilter =
    "Icons And Graphics (*.ico;*.bmp;*.gif;*.jpg;*.png)|*.ico;*.bmp;*.gif;*.jpg;*.jpeg;*.png|All files (*.*)|*.*";
constexpr int kStandardIconSize = 32;

// Where an image of length `length` goes in a viewport of length `viewport`: centred when it is
// smaller, otherwise moved so that it leaves no gap at either end.
int fittedPosition(int position, int length, int viewport) {
  if (length < viewport) return (viewport - length) / 2;
  if (position < viewport - length) position = viewport - length;
  if (position > 0) position = 0;
  return position;
}

}  // namespace

void pagBitmaps::pvShowPicture(std::shared_ptr<StdPicture> picture) {
  m_oImage = std::move(picture);
  std::optional<ole::PictureData> data = m_oImage ? ole::pictureToData(*m_oImage) : std::nullopt;
  imgBmp.setPicture(data.value_or(ole::PictureData{}));
}

void pagBitmaps::cmdOpen_Click() {
  const std::optional<std::string> file = m_oServices.chooseFileToOpen(kPictureFilter);
  if (!file) return;
  pvShowPicture(nullptr);
  // An icon file offers the size nearest the bitmaps of the control; the see-through parts of other
  // pictures become magenta, the colour the control treats as transparent.
  const LONG size = pages::ParseBitmapSize(cobSize.text()).value_or(0);
  forms::PictureLoadOptions options;
  options.iconSize = size > 0 ? int(size) : kStandardIconSize;
  options.backdrop = 0xFF00FF;
  std::string error;
  std::shared_ptr<StdPicture> picture = m_oServices.loadPicture(*file, options, error);
  if (!picture) return;  // no picture: the editor shows none
  pvShowPicture(picture);

  cMemDC surface;
  surface.PaintPicture(picture);
  const LONG corner = surface.GetPixel(0, surface.Height() - 1);
  cobMaskColor.setText(pages::MaskColorText(corner));
  CenterImage();
  if (!m_bLoading) setModified(true);
}

void pagBitmaps::CenterImage() {
  imgBmp.move({(picBmp.scaleWidth() - imgBmp.width()) / 2, (picBmp.scaleHeight() - imgBmp.height()) / 2, imgBmp.width(),
               imgBmp.height()});
}

// Dragging only changes the view; the page is not modified by it.

void pagBitmaps::imgBmp_MouseDown(const forms::MouseEvent& e) {
  m_bDragging = true;
  m_sngDragX = float(e.x);
  m_sngDragY = float(e.y);
}

void pagBitmaps::imgBmp_MouseMove(const forms::MouseEvent& e) {
  if (m_bDragging) pvMoveImageBy(e.x - m_sngDragX, e.y - m_sngDragY);
}

void pagBitmaps::imgBmp_MouseUp(const forms::MouseEvent& e) {
  if (m_bDragging) pvMoveImageBy(e.x - m_sngDragX, e.y - m_sngDragY);
  pvFitImage();
  m_bDragging = false;
}

void pagBitmaps::pvMoveImageBy(double dx, double dy) {
  imgBmp.move(
      {imgBmp.left() + int(std::lround(dx)), imgBmp.top() + int(std::lround(dy)), imgBmp.width(), imgBmp.height()});
}

void pagBitmaps::pvFitImage() {
  imgBmp.move({fittedPosition(imgBmp.left(), imgBmp.width(), picBmp.scaleWidth()),
               fittedPosition(imgBmp.top(), imgBmp.height(), picBmp.scaleHeight()), imgBmp.width(), imgBmp.height()});
}

}  // namespace orvane
