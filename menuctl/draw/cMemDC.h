// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// cMemDC: the drawing surface of the menu control. Either a memory surface (its own DC and bitmap of
// a given size) or a wrapper around a DC the caller owns; it manages the font, brush, pen and palette
// it selects, with strict ownership, and offers shapes, text, block copies, pictures and icons in the
// pixel coordinates of the surface.
//
// Colours are OLE colours (system colours have the top bit set); -1 means "no colour", and members
// that take a colour and a handle use the handle then. Members return a status code, 0 for success.
#include "platform/gdi/Gdi.h"
#include "platform/ole/StdFont.h"
#include "platform/ole/StdPicture.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace orvane {

using namespace win;
using ole::StdFont;
using ole::StdPicture;

using Status = long;
inline constexpr Status kOk = 0;
inline constexpr Status kErrSubscriptOutOfRange = 9;  // SetDIBits without bits
inline constexpr Status kErrCannotCreatePicture = 481;

using OleColor = LONG;  // signed, so that -1 reads as "no colour"
inline constexpr OleColor kNoColor = -1;

class cMemDC {
 public:
  cMemDC() = default;
  ~cMemDC();
  cMemDC(const cMemDC&) = delete;
  cMemDC& operator=(const cMemDC&) = delete;

  // ---- state, lifecycle, fonts, colours, brushes and pens ----
  HDC hDC() const { return m_hDC; }
  LONG Width() const { return m_lWidth; }
  LONG Height() const { return m_lHeight; }
  LONG FontHeight() const;
  std::shared_ptr<StdFont> Font() const;  // no object when the surface is not created
  Status setFont(const std::shared_ptr<StdFont>& oValue);
  OleColor ForeColor() const;
  Status setForeColor(OleColor NewValue);
  OleColor BackColor() const;
  Status setBackColor(OleColor NewValue);
  LONG BackStyle() const;
  Status setBackStyle(LONG lValue);
  HBRUSH DotBrush();
  HBRUSH Brush() const { return m_hBrush; }
  Status setBrush(HBRUSH lValue);
  HPEN Pen() const { return m_hPen; }
  Status setPen(HPEN lValue);
  Status Image(std::shared_ptr<StdPicture>& result) const;
  bool IsMemoryDC() const { return m_hBmp != 0; }
  LONG DrawMode() const;
  Status setDrawMode(LONG dwValue);
  static std::shared_ptr<StdFont> SystemIconFont();
  static std::shared_ptr<StdFont> SystemMenuFont();
  HDC Init(LONG PixelWidth = 0, LONG PixelHeight = 0, HDC hParentDC = 0, HDC hMemoryDC = 0);
  Status Destroy();
  HBITMAP DetachBitmap(HBITMAP hNewBitmap = 0);
  bool IsCreated() const { return m_hDC != 0; }
  LONG TranslateColor(OleColor clrColor) const;

  // ---- shapes, text, clipping, pixels ----
  Status Cls(OleColor clrFill = kNoColor, HBRUSH hbrFill = 0);
  Status FillRect(LONG LeftX, LONG TopY, LONG RightX, LONG BottomY, OleColor clrFill = kNoColor, HBRUSH hbrFill = 0);
  Status FillGradient(LONG LeftX, LONG TopY, LONG RightX, LONG BottomY, OleColor clrFirst, OleColor clrSecond,
                      bool bVertical = false);
  Status DrawEdge(LONG LeftX, LONG TopY, LONG RightX, LONG BottomY, UINT Edge, UINT Flags);
  Status DrawFrameControl(LONG LeftX, LONG TopY, LONG RightX, LONG BottomY, UINT Type_, UINT Style);
  Status FrameRect(LONG LeftX, LONG TopY, LONG RightX, LONG BottomY, OleColor clrFill = kNoColor, HBRUSH hbrFill = 0);
  Status DrawLine(LONG LeftX, LONG TopY, LONG RightX, LONG BottomY, OleColor clrLine = kNoColor, HPEN hpnLine = 0);
  Status DrawText(const std::string& Text, LONG& LeftX, LONG& TopY, LONG& RightX, LONG& BottomY, UINT dtFlags = 0);
  Status ExtTextOut(const std::string& Text, LONG LeftX, LONG TopY, LONG RightX, LONG BottomY, LONG xOffset = 0,
                    LONG yOffset = 0, UINT etoFlags = 0);
  LONG TextWidth(const std::string& sText) const;
  LONG TextHeight(const std::string& sText) const;
  static void NormalizeRect(LONG& LeftX, LONG& TopY, LONG& RightX, LONG& BottomY);
  Status SetClipRect(LONG LeftX, LONG TopY, LONG RightX, LONG BottomY);
  // aBits: nHeight bottom-up rows of 24-bit pixels, each padded to a multiple of 4 bytes.
  Status SetDIBits(LONG xDest, LONG yDest, LONG nWidth, LONG nHeight, std::span<const std::uint8_t> aBits,
                   DWORD dwRop = gdi::SRCCOPY);
  HBRUSH CreateBrush(OleColor clrFill, LONG lStyle = gdi::BS_SOLID, LONG lHatch = 0) const;
  HPEN CreatePen(OleColor clrOutline, LONG lStyle = gdi::PS_SOLID, LONG lWidth = 1) const;
  Status Rectangle(LONG LeftX, LONG TopY, LONG RightX, LONG BottomY, OleColor clrFill = kNoColor, HBRUSH hbrFill = 0,
                   OleColor clrOutline = kNoColor, HPEN hpnOutline = 0);
  Status DrawEllipse(LONG LeftX, LONG TopY, LONG RightX, LONG BottomY, OleColor clrOutline = kNoColor,
                     HPEN hpnOutline = 0);
  Status SetPixel(LONG LeftX, LONG TopY, OleColor clrColor);
  LONG GetPixel(LONG LeftX, LONG TopY) const;

  // ---- block copies, pictures and icons ----
  Status BitBlt(HDC hdcDest, LONG xDest = 0, LONG yDest = 0, LONG nWidth = 0, LONG nHeight = 0, LONG xSrc = 0,
                LONG ySrc = 0, DWORD dwRop = gdi::SRCCOPY);
  Status LoadBlt(HDC hdcSrc, LONG xSrc = 0, LONG ySrc = 0, LONG xDest = 0, LONG yDest = 0, LONG nWidth = 0,
                 LONG nHeight = 0, DWORD dwRop = gdi::SRCCOPY);
  Status StretchBlt(HDC hdcDest, LONG xDest = 0, LONG yDest = 0, LONG nWidth = 0, LONG nHeight = 0, LONG xSrc = 0,
                    LONG ySrc = 0, LONG nSrcWidth = 0, LONG nSrcHeight = 0, DWORD dwRop = gdi::SRCCOPY);
  Status TransBlt(HDC hdcDest, LONG xDest = 0, LONG yDest = 0, LONG nWidth = 0, LONG nHeight = 0, LONG xSrc = 0,
                  LONG ySrc = 0, OleColor clrMask = 0xFF00FF);
  Status DisabledBlt(HDC hdcDest, LONG xDest = 0, LONG yDest = 0, LONG nWidth = 0, LONG nHeight = 0, LONG xSrc = 0,
                     LONG ySrc = 0, OleColor clrMask = 0xFF00FF, OleColor clrHighlight = OleColor(0x80000014),
                     OleColor clrShadow = OleColor(0x80000010));
  Status PaintBitmap(HBITMAP hBmp, LONG xDest, LONG yDest, LONG nWidth, LONG nHeight, LONG xSrc, LONG ySrc,
                     DWORD dwRop = gdi::SRCCOPY, OleColor clrMask = kNoColor);
  Status PaintPicture(const std::shared_ptr<StdPicture>& oPic, LONG xDest = 0, LONG yDest = 0, LONG nWidth = 0,
                      LONG nHeight = 0, LONG xSrc = 0, LONG ySrc = 0, DWORD dwRop = gdi::SRCCOPY,
                      OleColor clrMask = kNoColor);
  Status PaintDisabledPicture(const std::shared_ptr<StdPicture>& oPic, LONG xDest = 0, LONG yDest = 0, LONG nWidth = 0,
                              LONG nHeight = 0, LONG xSrc = 0, LONG ySrc = 0, OleColor clrMask = 0xFF00FF,
                              OleColor clrHighlight = OleColor(0x80000014), OleColor clrShadow = OleColor(0x80000010));
  Status ExtractIcon(OleColor clrMask, std::shared_ptr<StdPicture>& result) const;
  static Status BitmapToPicture(HBITMAP hBmp, HPALETTE hPal, std::shared_ptr<StdPicture>& result);
  static Status IconToPicture(HICON hIcon, std::shared_ptr<StdPicture>& result);

 private:
  // Colour channels of a 0x00BBGGRR value, used by FillGradient.
  static LONG pvGetRValue(LONG clr) { return clr & 0xFF; }
  static LONG pvGetGValue(LONG clr) { return (clr >> 8) & 0xFF; }
  static LONG pvGetBValue(LONG clr) { return (clr >> 16) & 0xFF; }
  Status pvEmbossBlt(HDC hdcDest, LONG xDest, LONG yDest, LONG nWidth, LONG nHeight, HDC hdcSrc, LONG xSrc, LONG ySrc,
                     OleColor clrMask, OleColor clrHighlight, OleColor clrShadow, HPALETTE hPal) const;
  Status pvTransparentBlt(HDC hdcDest, LONG xDest, LONG yDest, LONG nWidth, LONG nHeight, HDC hdcSrc, LONG xSrc,
                          LONG ySrc, OleColor clrMask, HPALETTE hPal) const;
  static double pvHiMetricToPixels(double value);

  std::shared_ptr<StdFont> pvFontFromMetrics(HDC hdc) const;
  // Picture size in pixels, rounded half to even.
  static LONG pvPicturePixels(LONG himetric);

  HDC m_hDC = 0;
  LONG m_lWidth = 0;
  LONG m_lHeight = 0;
  HBITMAP m_hBmp = 0;
  HBITMAP m_hBmpOld = 0;
  HPALETTE m_hPal = 0;
  HPALETTE m_hPalOld = 0;
  HFONT m_hFont = 0;
  HFONT m_hFontOld = 0;
  HDC m_hDCRef = 0;
  HBRUSH m_hBrush = 0;
  HBRUSH m_hBrushOld = 0;
  HPEN m_hPen = 0;
  HPEN m_hPenOld = 0;
  HBRUSH m_hDotBrush = 0;
  bool m_bOwnDC = false;  // a wrapped context stays the caller's, even after DetachBitmap gave it a bitmap
};

}  // namespace orvane
