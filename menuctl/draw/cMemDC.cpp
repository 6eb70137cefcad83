// SPDX-License-Identifier: GPL-3.0-or-later
// cMemDC: state, lifecycle, fonts, colours, brushes and pens.
#include "menuctl/draw/cMemDC.h"

#include "menuctl/draw/ErrState.h"
#include "platform/ole/OleColor.h"
#include "platform/user/Painting.h"
#include "platform/user/SystemParameters.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace orvane {
namespace {

// The longest prefix of `name` that fits the face-name field and ends on a whole character.
std::size_t faceNameBytes(const std::string& name) {
  // The name is cut to LF_FACESIZE - 1 bytes so a terminator still fits. If the byte at the cut is
  // a UTF-8 continuation byte (10xxxxxx), n steps back to the lead byte and drops that whole
  // character. A name that already fits is unchanged.
  std::size_t n = std::min<std::size_t>(name.size(), LF_FACESIZE - 1);
  while (n > 0 && n < name.size() && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;
  return n;
}

std::shared_ptr<StdFont> fontFromLogFont(const LOGFONT& lf, int logPixelsY) {
  auto font = StdFont::create();
  // lfFaceName need not be terminated when it fills the field; strnlen stops at LF_FACESIZE.
  font->setName(std::string(lf.lfFaceName, ::strnlen(lf.lfFaceName, LF_FACESIZE)));
  font->setBold(lf.lfWeight >= gdi::FW_BOLD);  // Bold before Weight: the exact weight wins
  font->setCharset(lf.lfCharSet);
  font->setItalic(lf.lfItalic != 0);
  font->setStrikethrough(lf.lfStrikeOut != 0);
  font->setUnderline(lf.lfUnderline != 0);
  font->setWeight(std::int16_t(lf.lfWeight));
  // A negative lfHeight is a character height in pixels; for example, -16 at 96 dpi gives 16 × 72
  // / 96 = 12 points.
  font->setSize(-double(lf.lfHeight) * 72.0 / logPixelsY);
  return font;
}

int screenLogPixelsY() {
  const HDC screen = user::GetDC(0);
  const int dpi = gdi::GetDeviceCaps(screen, gdi::LOGPIXELSY);
  user::ReleaseDC(0, screen);
  // A screen that reports no dpi is taken as 96.
  return dpi > 0 ? dpi : 96;
}

}  // namespace

cMemDC::~cMemDC() {
  // Released inside an error handler, the surface leaves that handler's error state alone.
  const ErrStateKeeper keep;
  Destroy();
}

// Init on a created surface frees the old one first. While the surface is built, m_hDCRef holds
// the parent, or else a borrowed screen context.
HDC cMemDC::Init(LONG PixelWidth, LONG PixelHeight, HDC hParentDC, HDC hMemoryDC) {
  if (IsCreated()) Destroy();
  m_lWidth = PixelWidth;
  m_lHeight = PixelHeight;
  m_hDCRef = hParentDC ? hParentDC : user::GetDC(0);

  // A caller-supplied context is only wrapped: no bitmap is made, and Destroy never deletes that
  // context.
  if (hMemoryDC) {
    m_hDC = hMemoryDC;
    m_hBmp = 0;
    m_bOwnDC = false;
  } else {
    m_hDC = gdi::CreateCompatibleDC(m_hDCRef);
    // The bitmap is made compatible with the reference context, because a fresh memory context
    // holds only a monochrome bitmap.
    m_hBmp = gdi::CreateCompatibleBitmap(m_hDCRef, PixelWidth, PixelHeight);
    m_hBmpOld = gdi::SelectObject(m_hDC, m_hBmp);
    m_bOwnDC = true;
  }

  // Only a device with a 256-entry palette gets a palette of its own. Elsewhere m_hPal stays 0,
  // and TranslateColor works without one.
  if ((gdi::GetDeviceCaps(m_hDCRef, gdi::RASTERCAPS) & gdi::RC_PALETTE) &&
      gdi::GetDeviceCaps(m_hDCRef, gdi::SIZEPALETTE) == 256) {
    // A copy of the system palette, so that the surface's colours match the screen's.
    std::vector<std::uint8_t> block(sizeof(gdi::LOGPALETTE) + 255 * sizeof(gdi::PALETTEENTRY));
    auto* palette = reinterpret_cast<gdi::LOGPALETTE*>(block.data());
    // 0x300 is the palette version that LOGPALETTE requires.
    palette->palVersion = 0x300;
    palette->palNumEntries = 256;
    gdi::GetSystemPaletteEntries(m_hDCRef, 0, 256,
                                 reinterpret_cast<gdi::PALETTEENTRY*>(block.data() + offsetof(gdi::LOGPALETTE, palPalEntry)));
    m_hPal = gdi::CreatePalette(palette);
    m_hPalOld = gdi::SelectPalette(m_hDC, m_hPal, FALSE);
    gdi::RealizePalette(m_hDC);
  }

  // With a parent, the surface starts with the parent's colours, background mode and font. Without
  // one, the borrowed screen context goes back at once and m_hDCRef is left 0.
  if (hParentDC) {
    gdi::SetBkColor(m_hDC, gdi::GetBkColor(hParentDC));
    gdi::SetTextColor(m_hDC, gdi::GetTextColor(hParentDC));
    gdi::SetBkMode(m_hDC, gdi::GetBkMode(hParentDC));
    if (const auto font = pvFontFromMetrics(hParentDC)) setFont(font);
  } else {
    user::ReleaseDC(0, m_hDCRef);
    m_hDCRef = 0;
  }
  return m_hDC;
}

Status cMemDC::Destroy() {
  if (!IsCreated()) return kOk;
  // Every selection is undone before any object is deleted, since GDI does not delete an object
  // still selected into a context. The palette is realised again after it is put back.
  const auto putBack = [&](auto& previous) {
    if (!previous) return;
    gdi::SelectObject(m_hDC, previous);
    previous = 0;
  };
  const auto release = [](auto& handle) {
    if (!handle) return;
    gdi::DeleteObject(handle);
    handle = 0;
  };
  putBack(m_hPenOld);
  putBack(m_hBrushOld);
  if (m_hPalOld) {
    gdi::SelectPalette(m_hDC, m_hPalOld, FALSE);
    gdi::RealizePalette(m_hDC);
    m_hPalOld = 0;
  }
  putBack(m_hBmpOld);
  putBack(m_hFontOld);

  release(m_hPen);
  if (m_hBrush == m_hDotBrush) m_hBrush = 0;  // the dot brush goes once, below
  release(m_hBrush);
  release(m_hDotBrush);
  release(m_hFont);
  release(m_hPal);
  // m_hDC is cleared only when the context itself is deleted, which happens only on a surface that
  // has a bitmap and owns its context.
  if (m_hBmp) {
    release(m_hBmp);
    if (m_bOwnDC) {
      gdi::DeleteDC(m_hDC);
      m_hDC = 0;
    }
  }
  return kOk;
}

// The original bitmap is selected back and the surface's bitmap is returned, after which the
// caller owns it. A new bitmap takes its place and is later freed by Destroy; with none, the
// surface keeps no bitmap.
HBITMAP cMemDC::DetachBitmap(HBITMAP hNewBitmap) {
  HBITMAP handedBack = 0;
  if (m_hBmp) handedBack = gdi::SelectObject(m_hDC, m_hBmpOld);
  if (hNewBitmap) m_hBmpOld = gdi::SelectObject(m_hDC, hNewBitmap);
  else m_hBmpOld = 0;
  m_hBmp = hNewBitmap;
  return handedBack;
}

// The size in points leaves out internal leading; for example, tmHeight 19, leading 3 and 96 per
// inch give 16 × 72 / 96 = 12.
std::shared_ptr<StdFont> cMemDC::pvFontFromMetrics(HDC hdc) const {
  gdi::TEXTMETRIC tm;
  if (!gdi::GetTextMetrics(hdc, &tm)) return nullptr;
  char face[LF_FACESIZE] = {};
  gdi::GetTextFace(hdc, LF_FACESIZE, face);
  auto font = StdFont::create();
  font->setName(face);
  font->setBold(tm.tmWeight >= gdi::FW_BOLD);  // Bold before Weight: the exact weight wins
  font->setCharset(tm.tmCharSet);
  font->setItalic(tm.tmItalic != 0);
  font->setStrikethrough(tm.tmStruckOut != 0);
  font->setUnderline(tm.tmUnderlined != 0);
  font->setWeight(std::int16_t(tm.tmWeight));
  const LONG aspect = tm.tmDigitizedAspectY > 0 ? tm.tmDigitizedAspectY : 96;
  font->setSize(double(tm.tmHeight - tm.tmInternalLeading) * 72.0 / double(aspect));
  return font;
}

// This is the cell height with internal leading included; it is 0 when the surface is not created
// or the metrics cannot be read.
LONG cMemDC::FontHeight() const {
  if (!IsCreated()) return 0;
  gdi::TEXTMETRIC tm;
  return gdi::GetTextMetrics(m_hDC, &tm) ? tm.tmHeight : 0;
}

std::shared_ptr<StdFont> cMemDC::Font() const { return IsCreated() ? pvFontFromMetrics(m_hDC) : nullptr; }

Status cMemDC::setFont(const std::shared_ptr<StdFont>& oValue) {
  if (!IsCreated() || !oValue) return kOk;
  LOGFONT lf;
  // At most LF_FACESIZE - 1 bytes are copied, ending on a whole character.
  std::memcpy(lf.lfFaceName, oValue->Name().data(), faceNameBytes(oValue->Name()));
  lf.lfCharSet = BYTE(oValue->Charset());
  lf.lfItalic = oValue->Italic() ? 1 : 0;
  lf.lfUnderline = oValue->Underline() ? 1 : 0;
  lf.lfStrikeOut = oValue->Strikethrough() ? 1 : 0;
  lf.lfWeight = oValue->Weight();
  // Points to pixels: rounded to the nearest integer (halves to even), then divided truncating.
  const long scaled = std::lrint(oValue->Size() * gdi::GetDeviceCaps(m_hDC, gdi::LOGPIXELSY));
  // For example, 8.25 pt at 96 dpi gives lrint(792) = 792, then 792 / 72 = 11, so lfHeight is -11,
  // a character height.
  lf.lfHeight = -LONG(scaled / 72);
  // The previous font is unselected before it is deleted. The select below then returns the
  // original font again, so m_hFontOld keeps it across replacements.
  if (m_hFont) {
    gdi::SelectObject(m_hDC, m_hFontOld);
    gdi::DeleteObject(m_hFont);
  }
  m_hFont = gdi::CreateFontIndirect(&lf);
  m_hFontOld = gdi::SelectObject(m_hDC, m_hFont);
  return kOk;
}

OleColor cMemDC::ForeColor() const { return IsCreated() ? OleColor(gdi::GetTextColor(m_hDC)) : 0; }

Status cMemDC::setForeColor(OleColor NewValue) {
  if (IsCreated()) gdi::SetTextColor(m_hDC, COLORREF(TranslateColor(NewValue)));
  return kOk;
}

OleColor cMemDC::BackColor() const { return IsCreated() ? OleColor(gdi::GetBkColor(m_hDC)) : 0; }

Status cMemDC::setBackColor(OleColor NewValue) {
  if (IsCreated()) gdi::SetBkColor(m_hDC, COLORREF(TranslateColor(NewValue)));
  return kOk;
}

LONG cMemDC::BackStyle() const { return IsCreated() ? gdi::GetBkMode(m_hDC) : 0; }

Status cMemDC::setBackStyle(LONG lValue) {
  if (IsCreated()) gdi::SetBkMode(m_hDC, int(lValue));
  return kOk;
}

LONG cMemDC::DrawMode() const { return IsCreated() ? gdi::GetROP2(m_hDC) : 0; }

Status cMemDC::setDrawMode(LONG dwValue) {
  if (IsCreated()) gdi::SetROP2(m_hDC, int(dwValue));
  return kOk;
}

// The brush is made on first use and kept until Destroy. If the pattern brush cannot be made, a
// stock brush is returned instead.
HBRUSH cMemDC::DotBrush() {
  if (!IsCreated()) return 0;
  if (!m_hDotBrush) {
    // Rows of 16 bits alternating 0xAAAA and 0x5555: a one-pixel checkerboard.
    const DWORD bits[4] = {0x5555AAAA, 0x5555AAAA, 0x5555AAAA, 0x5555AAAA};
    // The pattern bitmap can be deleted once the brush exists, because the brush keeps its own
    // copy.
    const HBITMAP pattern = gdi::CreateBitmap(8, 8, 1, 1, bits);
    m_hDotBrush = gdi::CreatePatternBrush(pattern);
    gdi::DeleteObject(pattern);
    if (!m_hDotBrush) m_hDotBrush = HBRUSH(gdi::GetStockObject(gdi::DKGRAY_BRUSH));
  }
  return m_hDotBrush;
}

// A non-null brush is selected, and the context's original brush is remembered only on the first
// change; a null brush restores that original. The brush swapped out is deleted if it was this
// surface's current brush, unless it is the dot brush or the one being set. In this way the
// surface takes over each brush handed to it.
Status cMemDC::setBrush(HBRUSH lValue) {
  if (!IsCreated()) return kOk;
  HGDIOBJ previous = 0;
  if (lValue) {
    previous = gdi::SelectObject(m_hDC, lValue);
    if (!m_hBrushOld) m_hBrushOld = previous;
  } else if (m_hBrushOld) {
    previous = gdi::SelectObject(m_hDC, m_hBrushOld);
    m_hBrushOld = 0;
  }
  if (previous && previous == m_hBrush && previous != m_hDotBrush && previous != lValue) gdi::DeleteObject(previous);
  m_hBrush = lValue;
  return kOk;
}

// This follows the same ownership scheme as setBrush, without any exception like the dot brush.
Status cMemDC::setPen(HPEN lValue) {
  if (!IsCreated()) return kOk;
  HGDIOBJ previous = 0;
  if (lValue) {
    previous = gdi::SelectObject(m_hDC, lValue);
    if (!m_hPenOld) m_hPenOld = previous;
  } else if (m_hPenOld) {
    previous = gdi::SelectObject(m_hDC, m_hPenOld);
    m_hPenOld = 0;
  }
  if (previous && previous == m_hPen && previous != lValue) gdi::DeleteObject(previous);
  m_hPen = lValue;
  return kOk;
}

std::shared_ptr<StdFont> cMemDC::SystemIconFont() {
  LOGFONT lf;
  if (!user::SystemParametersInfo(user::SPI_GETICONTITLELOGFONT, sizeof lf, &lf, 0)) return nullptr;
  return fontFromLogFont(lf, screenLogPixelsY());
}

std::shared_ptr<StdFont> cMemDC::SystemMenuFont() {
  user::NONCLIENTMETRICS metrics;
  // These asserts pin the structure layout that the call relies on, including the size passed in
  // cbSize.
  static_assert(sizeof(user::NONCLIENTMETRICS) == 340 && offsetof(user::NONCLIENTMETRICS, lfMenuFont) == 160);
  metrics.cbSize = sizeof metrics;
  if (!user::SystemParametersInfo(user::SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return nullptr;
  return fontFromLogFont(metrics.lfMenuFont, screenLogPixelsY());
}

// kNoColor passes through as -1. A system colour becomes its current RGB, matched against the
// surface's palette when it has one. A value that cannot be translated reads as black.
LONG cMemDC::TranslateColor(OleColor clrColor) const {
  if (clrColor == kNoColor) return -1;
  COLORREF result = 0;
  if (ole::FAILED(ole::OleTranslateColor(ole::OLE_COLOR(clrColor), m_hPal, &result))) return 0;
  return LONG(result & 0x00FFFFFF);
}

}  // namespace orvane
