// SPDX-License-Identifier: GPL-3.0-or-later
// cMemDC: fills, gradients, edges, lines, rectangles, ellipses, text, clipping and pixels.
#include "menuctl/draw/cMemDC.h"

#include <algorithm>
#include <cstring>

namespace orvane {
namespace {

// A right edge left of the left edge means "to the surface's right border"; likewise for the bottom.
RECT withDefaults(LONG left, LONG top, LONG right, LONG bottom, LONG width, LONG height) {
  // A right edge equal to the left edge is kept, so that rectangle is empty; only a smaller one is
  // widened. For example, with a 200 by 100 surface, (10, 5, -1, -1) becomes (10, 5, 200, 100).
  return {left, top, right < left ? width : right, bottom < top ? height : bottom};
}

}  // namespace

// Right 0 is not below left 0, so the width and height pass through as given and the fill covers
// the whole surface.
Status cMemDC::Cls(OleColor clrFill, HBRUSH hbrFill) { return FillRect(0, 0, Width(), Height(), clrFill, hbrFill); }

Status cMemDC::FillRect(LONG LeftX, LONG TopY, LONG RightX, LONG BottomY, OleColor clrFill, HBRUSH hbrFill) {
  if (!IsCreated()) return kOk;
  // A real colour gets a temporary solid brush that is deleted after the fill; kNoColor uses the
  // caller's hbrFill, which is left alone.
  const bool own = clrFill != kNoColor;
  const HBRUSH brush = own ? gdi::CreateSolidBrush(COLORREF(TranslateColor(clrFill))) : hbrFill;
  const RECT r = withDefaults(LeftX, TopY, RightX, BottomY, m_lWidth, m_lHeight);
  gdi::FillRect(m_hDC, &r, brush);
  if (own) gdi::DeleteObject(brush);
  return kOk;
}

Status cMemDC::FrameRect(LONG LeftX, LONG TopY, LONG RightX, LONG BottomY, OleColor clrFill, HBRUSH hbrFill) {
  if (!IsCreated()) return kOk;
  const bool own = clrFill != kNoColor;
  const HBRUSH brush = own ? gdi::CreateSolidBrush(COLORREF(TranslateColor(clrFill))) : hbrFill;
  // Unlike FillRect, no defaults are applied here, so a right or bottom edge below the left or top
  // edge is passed on unchanged.
  const RECT r{LeftX, TopY, RightX, BottomY};
  gdi::FrameRect(m_hDC, &r, brush);
  if (own) gdi::DeleteObject(brush);
  return kOk;
}

Status cMemDC::FillGradient(LONG LeftX, LONG TopY, LONG RightX, LONG BottomY, OleColor clrFirst, OleColor clrSecond,
                            bool bVertical) {
  const LONG first = TranslateColor(clrFirst), second = TranslateColor(clrSecond);
  const auto vertex = [](LONG x, LONG y, LONG clr) {
    // Each 8-bit channel is scaled to the 16-bit range of COLOR16, so 255 becomes 65280 and 0
    // stays 0.
    return gdi::TRIVERTEX{x, y, gdi::COLOR16(pvGetRValue(clr) * 256), gdi::COLOR16(pvGetGValue(clr) * 256),
                          gdi::COLOR16(pvGetBValue(clr) * 256), 0};
  };
  const gdi::TRIVERTEX vertices[2] = {vertex(LeftX, TopY, first), vertex(RightX, BottomY, second)};
  // Vertex 0 is the upper-left corner and vertex 1 the lower-right corner of the one gradient
  // rectangle.
  const gdi::GRADIENT_RECT mesh{0, 1};
  gdi::GradientFill(m_hDC, vertices, 2, &mesh, 1, bVertical ? gdi::GRADIENT_FILL_RECT_V : gdi::GRADIENT_FILL_RECT_H);
  return kOk;
}

Status cMemDC::DrawEdge(LONG LeftX, LONG TopY, LONG RightX, LONG BottomY, UINT Edge, UINT Flags) {
  RECT r = withDefaults(LeftX, TopY, RightX, BottomY, m_lWidth, m_lHeight);
  gdi::DrawEdge(m_hDC, &r, Edge, Flags);
  return kOk;
}

Status cMemDC::DrawFrameControl(LONG LeftX, LONG TopY, LONG RightX, LONG BottomY, UINT Type_, UINT Style) {
  RECT r = withDefaults(LeftX, TopY, RightX, BottomY, m_lWidth, m_lHeight);
  gdi::DrawFrameControl(m_hDC, &r, Type_, Style);
  return kOk;
}

Status cMemDC::DrawLine(LONG LeftX, LONG TopY, LONG RightX, LONG BottomY, OleColor clrLine, HPEN hpnLine) {
  if (!IsCreated()) return kOk;
  if (clrLine != kNoColor) hpnLine = gdi::CreatePen(gdi::PS_SOLID, 1, COLORREF(TranslateColor(clrLine)));
  setPen(hpnLine);
  // A negative LeftX skips the move, so the line starts at the current pen position, which lets
  // calls chain segments.
  if (LeftX >= 0) gdi::MoveToEx(m_hDC, LeftX, TopY, nullptr);
  gdi::LineTo(m_hDC, RightX, BottomY);
  return kOk;
}

Status cMemDC::DrawText(const std::string& Text, LONG& LeftX, LONG& TopY, LONG& RightX, LONG& BottomY, UINT dtFlags) {
  if (!IsCreated()) return kOk;
  RECT r{LeftX, TopY, RightX, BottomY};
  gdi::DRAWTEXTPARAMS params;  // 20 bytes, margins and tab length 0
  // A length of -1 makes DrawTextEx read up to the string's terminator.
  gdi::DrawTextEx(m_hDC, Text.c_str(), -1, &r, dtFlags, &params);
  // The rectangle is copied back whatever the flags are, so the caller sees what DrawTextEx left
  // in it, for example the measured bounds under DT_CALCRECT.
  LeftX = r.left;
  TopY = r.top;
  RightX = r.right;
  BottomY = r.bottom;
  return kOk;
}

Status cMemDC::ExtTextOut(const std::string& Text, LONG LeftX, LONG TopY, LONG RightX, LONG BottomY, LONG xOffset,
                          LONG yOffset, UINT etoFlags) {
  if (!IsCreated()) return kOk;
  const RECT r{LeftX, TopY, RightX, BottomY};
  // The text starts at xOffset, yOffset; the rectangle only clips or fills the background, as
  // etoFlags select. The explicit length means no terminator is needed.
  gdi::ExtTextOut(m_hDC, xOffset, yOffset, etoFlags, &r, Text.data(), UINT(Text.size()), nullptr);
  return kOk;
}

LONG cMemDC::TextWidth(const std::string& sText) const {
  if (!IsCreated()) return 0;
  SIZE size;
  // The text is measured with the font currently selected into the DC; the result is 0 when the DC
  // is missing or the call fails.
  return gdi::GetTextExtentPointA(m_hDC, sText.data(), int(sText.size()), &size) ? size.cx : 0;
}

LONG cMemDC::TextHeight(const std::string& sText) const {
  if (!IsCreated()) return 0;
  SIZE size;
  return gdi::GetTextExtentPointA(m_hDC, sText.data(), int(sText.size()), &size) ? size.cy : 0;
}

void cMemDC::NormalizeRect(LONG& LeftX, LONG& TopY, LONG& RightX, LONG& BottomY) {
  // Orders each pair, so (30, 5, 10, 20) becomes (10, 5, 30, 20).
  if (BottomY < TopY) std::swap(TopY, BottomY);
  if (RightX < LeftX) std::swap(LeftX, RightX);
}

Status cMemDC::SetClipRect(LONG LeftX, LONG TopY, LONG RightX, LONG BottomY) {
  if (!IsCreated()) return kOk;
  // A negative LeftX removes clipping altogether by selecting no region.
  if (LeftX < 0) {
    gdi::SelectClipRgn(m_hDC, 0);
    return kOk;
  }
  NormalizeRect(LeftX, TopY, RightX, BottomY);
  const HRGN region = gdi::CreateRectRgn(LeftX, TopY, RightX, BottomY);
  gdi::SelectClipRgn(m_hDC, region);
  // SelectClipRgn keeps its own copy of the region, so the handle can be deleted right away.
  gdi::DeleteObject(region);
  return kOk;
}

Status cMemDC::SetDIBits(LONG xDest, LONG yDest, LONG nWidth, LONG nHeight, std::span<const std::uint8_t> aBits,
                         DWORD dwRop) {
  if (!IsCreated()) return kOk;
  // Any non-empty span passes this check; the length against the rows is checked in the call
  // below.
  if (aBits.empty()) return kErrSubscriptOutOfRange;
  gdi::BITMAPINFOHEADER header;
  header.biWidth = nWidth;
  header.biHeight = nHeight;  // bottom-up rows
  // Each 24-bit row is padded to a multiple of 4 bytes, so a width of 10 needs 32 bytes per row
  // and 4 rows need 128 bytes.
  header.biBitCount = 24;
  // Bits shorter than nHeight padded rows are refused rather than read past their end.
  gdi::StretchDIBitsChecked(m_hDC, xDest, yDest, nWidth, nHeight, 0, 0, nWidth, nHeight, std::as_bytes(aBits),
                            std::as_bytes(std::span(&header, 1)), gdi::DIB_RGB_COLORS, dwRop);
  return kOk;
}

HBRUSH cMemDC::CreateBrush(OleColor clrFill, LONG lStyle, LONG lHatch) const {
  // Style and hatch are passed through unchecked; only the colour is translated.
  const gdi::LOGBRUSH lb{UINT(lStyle), COLORREF(TranslateColor(clrFill)), std::uintptr_t(lHatch)};
  return gdi::CreateBrushIndirect(&lb);
}

HPEN cMemDC::CreatePen(OleColor clrOutline, LONG lStyle, LONG lWidth) const {
  return gdi::CreatePen(int(lStyle), int(lWidth), COLORREF(TranslateColor(clrOutline)));
}

Status cMemDC::Rectangle(LONG LeftX, LONG TopY, LONG RightX, LONG BottomY, OleColor clrFill, HBRUSH hbrFill,
                         OleColor clrOutline, HPEN hpnOutline) {
  if (!IsCreated()) return kOk;
  if (clrFill != kNoColor) hbrFill = gdi::CreateSolidBrush(COLORREF(TranslateColor(clrFill)));
  // A null handle with kNoColor keeps whatever brush is already selected; the pen is handled the
  // same way below.
  if (hbrFill) setBrush(hbrFill);
  if (clrOutline != kNoColor) hpnOutline = gdi::CreatePen(gdi::PS_SOLID, 1, COLORREF(TranslateColor(clrOutline)));
  if (hpnOutline) setPen(hpnOutline);
  const RECT r = withDefaults(LeftX, TopY, RightX, BottomY, m_lWidth, m_lHeight);
  gdi::Rectangle(m_hDC, r.left, r.top, r.right, r.bottom);
  return kOk;
}

Status cMemDC::DrawEllipse(LONG LeftX, LONG TopY, LONG RightX, LONG BottomY, OleColor clrOutline, HPEN hpnOutline) {
  if (!IsCreated()) return kOk;
  if (clrOutline != kNoColor) hpnOutline = gdi::CreatePen(gdi::PS_SOLID, 1, COLORREF(TranslateColor(clrOutline)));
  if (hpnOutline) setPen(hpnOutline);
  const RECT r = withDefaults(LeftX, TopY, RightX, BottomY, m_lWidth, m_lHeight);
  // The start and end points are the same, so Arc draws the whole ellipse outline without filling
  // it.
  gdi::Arc(m_hDC, r.left, r.top, r.right, r.bottom, r.left, r.top, r.left, r.top);
  return kOk;
}

Status cMemDC::SetPixel(LONG LeftX, LONG TopY, OleColor clrColor) {
  // Unlike most other drawing methods here, there is no IsCreated check.
  gdi::SetPixel(m_hDC, LeftX, TopY, COLORREF(TranslateColor(clrColor)));
  return kOk;
}

LONG cMemDC::GetPixel(LONG LeftX, LONG TopY) const { return LONG(gdi::GetPixel(m_hDC, LeftX, TopY)); }

}  // namespace orvane
