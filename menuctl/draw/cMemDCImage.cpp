// SPDX-License-Identifier: GPL-3.0-or-later
// cMemDC: block copies, key-colour transparency, embossed disabled images, pictures and icons.
#include "menuctl/draw/cMemDC.h"

#include "platform/ole/OleColor.h"
#include "platform/user/Painting.h"

#include <cmath>

namespace orvane {
namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
// This raster operation is used at the step that blacks out the source's key pixels.
constexpr DWORD kDestAndNotSource = 0x00220326;

// Unlike TranslateColor, this takes the palette as an argument and has no special case for
// kNoColor.
COLORREF translated(OleColor color, HPALETTE palette) {
  COLORREF result = 0;
  if (ole::FAILED(ole::OleTranslateColor(ole::OLE_COLOR(color), palette, &result))) return 0;
  return result & 0x00FFFFFF;
}

// The screen context and, when the caller gave none, a halftone palette for it; both go at the end.
class ScreenWithPalette {
 public:
  // The screen context is borrowed for the object's lifetime. A palette given by the caller is
  // used but never freed.
  explicit ScreenWithPalette(HPALETTE palette) : screen_(user::GetDC(0)), palette_(palette) {
    if (!palette_) palette_ = ownPalette_ = gdi::CreateHalftonePalette(screen_);
  }
  ~ScreenWithPalette() {
    user::ReleaseDC(0, screen_);
    if (ownPalette_) gdi::DeleteObject(ownPalette_);
  }
  ScreenWithPalette(const ScreenWithPalette&) = delete;
  ScreenWithPalette& operator=(const ScreenWithPalette&) = delete;
  HDC screen() const { return screen_; }
  HPALETTE palette() const { return palette_; }

 private:
  HDC screen_;
  HPALETTE palette_;
  HPALETTE ownPalette_ = 0;
};

// A temporary context with a bitmap of its own (screen-compatible colour, or monochrome), the palette
// selected as a background palette and realised; everything is put back and freed at the end.
class Scratch {
 public:
  enum class Kind { Colour, Monochrome };
  // The monochrome kind is made with CreateBitmap, so it has one bit per pixel whatever the
  // screen's depth.
  Scratch(HDC screen, LONG width, LONG height, HPALETTE palette, Kind kind) : dc_(gdi::CreateCompatibleDC(screen)) {
    bitmap_ = kind == Kind::Colour ? gdi::CreateCompatibleBitmap(screen, width, height)
                                   : gdi::CreateBitmap(width, height, 1, 1, nullptr);
    oldBitmap_ = gdi::SelectObject(dc_, bitmap_);
    if (palette) {
      oldPalette_ = gdi::SelectPalette(dc_, palette, TRUE);
      gdi::RealizePalette(dc_);
    }
  }
  // Adopts a bitmap made by the caller (a DIB section), freed with the context.
  Scratch(HDC screen, HBITMAP bitmap) : dc_(gdi::CreateCompatibleDC(screen)), bitmap_(bitmap) {
    oldBitmap_ = gdi::SelectObject(dc_, bitmap_);
  }
  // Cleanup runs in reverse order: the palette goes back, then the bitmap is unselected, and
  // finally the bitmap and the context are deleted.
  ~Scratch() {
    if (oldPalette_) {
      gdi::SelectPalette(dc_, oldPalette_, TRUE);
      gdi::RealizePalette(dc_);
    }
    gdi::SelectObject(dc_, oldBitmap_);
    gdi::DeleteObject(bitmap_);
    gdi::DeleteDC(dc_);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  HDC dc() const { return dc_; }

 private:
  HDC dc_;
  HBITMAP bitmap_ = 0;
  HGDIOBJ oldBitmap_ = 0;
  HPALETTE oldPalette_ = 0;
};

// A top-down 1-bpp DIB section with the colour table (black, white), the second entry's reserved
// byte 255.
HBITMAP twoColourImage(HDC screen, LONG width, LONG height) {
  struct {
    gdi::BITMAPINFOHEADER header;
    gdi::RGBQUAD colors[2];
  } info;
  info.header.biWidth = width;
  // A negative height makes the rows run top-down.
  info.header.biHeight = -height;
  info.header.biBitCount = 1;
  info.colors[0] = {0, 0, 0, 0};
  info.colors[1] = {255, 255, 255, 255};
  void* bits = nullptr;
  // pvEmbossBlt later rewrites this two-entry colour table with SetDIBColorTable to swap black and
  // white.
  return gdi::CreateDIBSection(screen, reinterpret_cast<const gdi::BITMAPINFO*>(&info), gdi::DIB_RGB_COLORS, &bits, 0,
                               0);
}

}  // namespace

// A zero destination means the reference context kept by Init; a zero width or height means the
// surface's own size.
Status cMemDC::BitBlt(HDC hdcDest, LONG xDest, LONG yDest, LONG nWidth, LONG nHeight, LONG xSrc, LONG ySrc,
                      DWORD dwRop) {
  if (!IsCreated()) return kOk;
  if (!hdcDest) hdcDest = m_hDCRef;
  if (!nWidth) nWidth = m_lWidth;
  if (!nHeight) nHeight = m_lHeight;
  gdi::BitBlt(hdcDest, xDest, yDest, nWidth, nHeight, m_hDC, xSrc, ySrc, dwRop);
  return kOk;
}

// This is the reverse of BitBlt: it copies from hdcSrc into the surface, with the same defaults.
Status cMemDC::LoadBlt(HDC hdcSrc, LONG xSrc, LONG ySrc, LONG xDest, LONG yDest, LONG nWidth, LONG nHeight,
                       DWORD dwRop) {
  if (!IsCreated()) return kOk;
  if (!hdcSrc) hdcSrc = m_hDCRef;
  if (!nWidth) nWidth = m_lWidth;
  if (!nHeight) nHeight = m_lHeight;
  gdi::BitBlt(m_hDC, xDest, yDest, nWidth, nHeight, hdcSrc, xSrc, ySrc, dwRop);
  return kOk;
}

// Zero source sizes also default to the surface's size, so a call with no sizes copies 1:1.
Status cMemDC::StretchBlt(HDC hdcDest, LONG xDest, LONG yDest, LONG nWidth, LONG nHeight, LONG xSrc, LONG ySrc,
                          LONG nSrcWidth, LONG nSrcHeight, DWORD dwRop) {
  if (!IsCreated()) return kOk;
  if (!hdcDest) hdcDest = m_hDCRef;
  if (!nWidth) nWidth = m_lWidth;
  if (!nHeight) nHeight = m_lHeight;
  if (!nSrcWidth) nSrcWidth = m_lWidth;
  if (!nSrcHeight) nSrcHeight = m_lHeight;
  gdi::StretchBlt(hdcDest, xDest, yDest, nWidth, nHeight, m_hDC, xSrc, ySrc, nSrcWidth, nSrcHeight, dwRop);
  return kOk;
}

// The key is translated here with the surface's palette, then again inside pvTransparentBlt
// against the screen's palette.
Status cMemDC::TransBlt(HDC hdcDest, LONG xDest, LONG yDest, LONG nWidth, LONG nHeight, LONG xSrc, LONG ySrc,
                        OleColor clrMask) {
  if (!IsCreated()) return kOk;
  if (!hdcDest) hdcDest = m_hDCRef;
  if (!nWidth) nWidth = m_lWidth;
  if (!nHeight) nHeight = m_lHeight;
  return pvTransparentBlt(hdcDest, xDest, yDest, nWidth, nHeight, m_hDC, xSrc, ySrc, TranslateColor(clrMask), 0);
}

// The colours are passed untranslated, because pvEmbossBlt translates all three itself.
Status cMemDC::DisabledBlt(HDC hdcDest, LONG xDest, LONG yDest, LONG nWidth, LONG nHeight, LONG xSrc, LONG ySrc,
                           OleColor clrMask, OleColor clrHighlight, OleColor clrShadow) {
  if (!IsCreated()) return kOk;
  if (!hdcDest) hdcDest = m_hDCRef;
  if (!nWidth) nWidth = m_lWidth;
  if (!nHeight) nHeight = m_lHeight;
  return pvEmbossBlt(hdcDest, xDest, yDest, nWidth, nHeight, m_hDC, xSrc, ySrc, clrMask, clrHighlight, clrShadow, 0);
}

// Draws the source over the destination, leaving the destination visible at every key-coloured
// pixel. All work happens on copies, and hdcDest is written only once, at the end.
Status cMemDC::pvTransparentBlt(HDC hdcDest, LONG xDest, LONG yDest, LONG nWidth, LONG nHeight, HDC hdcSrc, LONG xSrc,
                                LONG ySrc, OleColor clrMask, HPALETTE hPal) const {
  const ScreenWithPalette screen(hPal);
  const COLORREF key = translated(clrMask, screen.palette());
  const Scratch work(screen.screen(), nWidth, nHeight, screen.palette(), Scratch::Kind::Colour);
  // work holds the destination pixels that the result is composed onto.
  gdi::BitBlt(work.dc(), 0, 0, nWidth, nHeight, hdcDest, xDest, yDest, gdi::SRCCOPY);

  const Scratch source(screen.screen(), nWidth, nHeight, screen.palette(), Scratch::Kind::Colour);
  // The source's text and background colours are carried over because, when hdcSrc is monochrome,
  // its bits arrive as those two colours.
  gdi::SetBkColor(source.dc(), gdi::GetBkColor(hdcSrc));
  gdi::SetTextColor(source.dc(), gdi::GetTextColor(hdcSrc));
  gdi::BitBlt(source.dc(), 0, 0, nWidth, nHeight, hdcSrc, xSrc, ySrc, gdi::SRCCOPY);

  // Mask bits are 1 exactly where the source has the key colour.
  const Scratch mask(screen.screen(), nWidth, nHeight, 0, Scratch::Kind::Monochrome);
  // In a colour-to-monochrome copy, pixels equal to the source's background colour become 1 and
  // all others 0.
  gdi::SetBkColor(source.dc(), key);
  gdi::SetTextColor(source.dc(), kWhite);
  gdi::BitBlt(mask.dc(), 0, 0, nWidth, nHeight, source.dc(), 0, 0, gdi::SRCCOPY);

  // Key pixels of the source become black; non-key pixels of the destination become black.
  gdi::SetTextColor(source.dc(), 0);
  // In a monochrome-to-colour copy, 1 bits take the destination's background colour (white here)
  // and 0 bits its text colour (black).
  gdi::SetBkColor(source.dc(), kWhite);
  gdi::BitBlt(source.dc(), 0, 0, nWidth, nHeight, mask.dc(), 0, 0, kDestAndNotSource);
  // work still has the default black text and white background colours, so this copy maps the mask
  // the same way.
  gdi::BitBlt(work.dc(), 0, 0, nWidth, nHeight, mask.dc(), 0, 0, gdi::SRCAND);

  // The OR fills the black holes in the destination with the source's non-key pixels, and keeps
  // the destination where the source was blacked out.
  gdi::BitBlt(work.dc(), 0, 0, nWidth, nHeight, source.dc(), 0, 0, gdi::SRCPAINT);
  gdi::BitBlt(hdcDest, xDest, yDest, nWidth, nHeight, work.dc(), 0, 0, gdi::SRCCOPY);
  return kOk;
}

// The source is reduced to two colours and turned into a monochrome mask. The mask is drawn
// through pvTransparentBlt twice: first in the highlight colour one pixel right and down, then in
// the shadow colour in place. key marks what stays transparent.
Status cMemDC::pvEmbossBlt(HDC hdcDest, LONG xDest, LONG yDest, LONG nWidth, LONG nHeight, HDC hdcSrc, LONG xSrc,
                           LONG ySrc, OleColor clrMask, OleColor clrHighlight, OleColor clrShadow, HPALETTE hPal) const {
  const ScreenWithPalette screen(hPal);
  const COLORREF shadow = translated(clrShadow, screen.palette());
  const COLORREF highlight = translated(clrHighlight, screen.palette());

  // Dark pixels of the source read black in a two-colour image; key pixels arrive as white.
  const Scratch twoColour(screen.screen(), twoColourImage(screen.screen(), nWidth, nHeight));
  // With a white key the source is copied directly. Otherwise keyed starts white and the source is
  // laid over it, so key pixels come out white there too.
  if (translated(clrMask, screen.palette()) == kWhite) {
    gdi::BitBlt(twoColour.dc(), 0, 0, nWidth, nHeight, hdcSrc, xSrc, ySrc, gdi::SRCCOPY);
  } else {
    const Scratch keyed(screen.screen(), nWidth, nHeight, screen.palette(), Scratch::Kind::Colour);
    gdi::PatBlt(keyed.dc(), 0, 0, nWidth, nHeight, gdi::WHITENESS);
    pvTransparentBlt(keyed.dc(), 0, 0, nWidth, nHeight, hdcSrc, xSrc, ySrc, clrMask, screen.palette());
    gdi::BitBlt(twoColour.dc(), 0, 0, nWidth, nHeight, keyed.dc(), 0, 0, gdi::SRCCOPY);
  }

  const Scratch work(screen.screen(), nWidth, nHeight, screen.palette(), Scratch::Kind::Colour);
  gdi::BitBlt(work.dc(), 0, 0, nWidth, nHeight, hdcDest, xDest, yDest, gdi::SRCCOPY);

  // The internal key must differ from both paint colours.
  COLORREF key = 0;
  // If all three candidates clash with a paint colour, the last one's translation is kept as the
  // key.
  for (const COLORREF candidate : {COLORREF(0x000000), COLORREF(0x0000FF), COLORREF(0xFF0000)}) {
    key = translated(OleColor(candidate), screen.palette());
    if (key != highlight && key != shadow) break;
  }

  // Dark pixels now read white, light ones black.
  const gdi::RGBQUAD swapped[2] = {{255, 255, 255, 0}, {0, 0, 0, 0}};
  gdi::SetDIBColorTable(twoColour.dc(), 0, 2, swapped);

  const Scratch mask(screen.screen(), nWidth, nHeight, screen.palette(), Scratch::Kind::Monochrome);
  gdi::SetMapMode(mask.dc(), gdi::GetMapMode(hdcSrc));
  // pvTransparentBlt copies the mask context's colours onto its working source, so the mask's 1
  // bits come out as highlight and its 0 bits as key, which stays transparent.
  gdi::SetBkColor(mask.dc(), highlight);
  gdi::SetTextColor(mask.dc(), key);
  gdi::BitBlt(mask.dc(), 0, 0, nWidth, nHeight, twoColour.dc(), 0, 0, gdi::SRCCOPY);
  // Offset by one pixel, this layer lies under the shadow drawn next; its last column and row fall
  // outside work.
  pvTransparentBlt(work.dc(), 1, 1, nWidth, nHeight, mask.dc(), 0, 0, OleColor(key), screen.palette());

  // The same mask is rebuilt so its 1 bits come out in the shadow colour.
  gdi::SetBkColor(mask.dc(), shadow);
  gdi::BitBlt(mask.dc(), 0, 0, nWidth, nHeight, twoColour.dc(), 0, 0, gdi::SRCCOPY);
  pvTransparentBlt(work.dc(), 0, 0, nWidth, nHeight, mask.dc(), 0, 0, OleColor(key), screen.palette());

  gdi::BitBlt(hdcDest, xDest, yDest, nWidth, nHeight, work.dc(), 0, 0, gdi::SRCCOPY);
  return kOk;
}

// With kNoColor as the mask, the bitmap is copied with dwRop; any other mask goes through
// pvTransparentBlt, which does not use dwRop.
Status cMemDC::PaintBitmap(HBITMAP hBmp, LONG xDest, LONG yDest, LONG nWidth, LONG nHeight, LONG xSrc, LONG ySrc,
                           DWORD dwRop, OleColor clrMask) {
  if (!IsCreated()) return kOk;
  const HDC source = gdi::CreateCompatibleDC(m_hDC);
  const HGDIOBJ old = gdi::SelectObject(source, hBmp);
  if (clrMask == kNoColor) gdi::BitBlt(m_hDC, xDest, yDest, nWidth, nHeight, source, xSrc, ySrc, dwRop);
  else pvTransparentBlt(m_hDC, xDest, yDest, nWidth, nHeight, source, xSrc, ySrc, clrMask, 0);
  gdi::SelectObject(source, old);
  gdi::DeleteDC(source);
  return kOk;
}

// HIMETRIC units (hundredths of a millimetre) are converted to pixels through twips. For example,
// 423 at 96 dpi gives 423 × 1440 / 2540 / 15 ≈ 15.99, which pvPicturePixels rounds to 16.
double cMemDC::pvHiMetricToPixels(double value) {
  const HDC screen = user::GetDC(0);
  const int dpi = gdi::GetDeviceCaps(screen, gdi::LOGPIXELSX);
  user::ReleaseDC(0, screen);
  const double twipsPerPixel = 1440.0 / (dpi > 0 ? dpi : 96);
  return value * 1440.0 / 2540.0 / twipsPerPixel;
}

LONG cMemDC::pvPicturePixels(LONG himetric) { return LONG(std::nearbyint(pvHiMetricToPixels(himetric))); }

Status cMemDC::PaintPicture(const std::shared_ptr<StdPicture>& oPic, LONG xDest, LONG yDest, LONG nWidth,
                            LONG nHeight, LONG xSrc, LONG ySrc, DWORD dwRop, OleColor clrMask) {
  // If there is no surface yet, one the size of the picture is made first. Zero sizes default to
  // the picture's size.
  if (!oPic) return kOk;
  const LONG picWidth = pvPicturePixels(oPic->Width()), picHeight = pvPicturePixels(oPic->Height());
  if (!IsCreated()) Init(picWidth, picHeight);
  if (!nWidth) nWidth = picWidth;
  if (!nHeight) nHeight = picHeight;
  // kNoColor stays -1 here, so PaintBitmap still copies plainly; any other mask is translated
  // again inside pvTransparentBlt.
  clrMask = TranslateColor(clrMask);
  switch (oPic->Type()) {
    case ole::PICTYPE_ICON:
      // DrawIconEx applies the icon's own mask and scales it to the target; dwRop, the source
      // offset and clrMask are not used.
      gdi::DrawIconEx(m_hDC, xDest, yDest, oPic->Handle(), nWidth, nHeight, 0, 0, gdi::DI_NORMAL);
      break;
    case ole::PICTYPE_BITMAP:
      PaintBitmap(oPic->Handle(), xDest, yDest, nWidth, nHeight, xSrc, ySrc, dwRop, clrMask);
      break;
    case ole::PICTYPE_ENHMETAFILE:
    case ole::PICTYPE_METAFILE: {
      // Both kinds of metafile are played into this rectangle and scaled to fit it.
      const RECT target{xDest, yDest, xDest + nWidth, yDest + nHeight};
      if (oPic->Type() == ole::PICTYPE_ENHMETAFILE) {
        gdi::PlayEnhMetaFile(m_hDC, oPic->Handle(), &target);
        break;
      }
      // An old-style metafile goes through a temporary enhanced one, which scales into the target.
      const HDC recording = gdi::CreateEnhMetaFile(m_hDC, nullptr, nullptr, nullptr);
      gdi::PlayMetaFile(recording, oPic->Handle());
      const HENHMETAFILE temporary = gdi::CloseEnhMetaFile(recording);
      gdi::PlayEnhMetaFile(m_hDC, temporary, &target);
      gdi::DeleteEnhMetaFile(temporary);
      break;
    }
    default: break;
  }
  return kOk;
}

Status cMemDC::PaintDisabledPicture(const std::shared_ptr<StdPicture>& oPic, LONG xDest, LONG yDest, LONG nWidth,
                                    LONG nHeight, LONG xSrc, LONG ySrc, OleColor clrMask, OleColor clrHighlight,
                                    OleColor clrShadow) {
  if (!oPic) return kOk;
  const LONG picWidth = pvPicturePixels(oPic->Width()), picHeight = pvPicturePixels(oPic->Height());
  if (!IsCreated()) Init(picWidth, picHeight);
  if (!nWidth) nWidth = picWidth;
  if (!nHeight) nHeight = picHeight;
  // The picture is first painted plainly on a surface filled with the mask colour, so its
  // transparent parts read as key. That surface is then embossed onto this one.
  cMemDC plain;
  plain.Init(nWidth, nHeight);
  plain.Cls(clrMask);
  plain.PaintPicture(oPic, 0, 0, nWidth, nHeight, xSrc, ySrc, gdi::SRCCOPY, kNoColor);
  pvEmbossBlt(m_hDC, xDest, yDest, nWidth, nHeight, plain.hDC(), 0, 0, clrMask, clrHighlight, clrShadow, 0);
  return kOk;
}

// Pixels equal to clrMask become transparent in the icon; the colour is compared as a raw
// 0x00BBGGRR value.
Status cMemDC::ExtractIcon(OleColor clrMask, std::shared_ptr<StdPicture>& result) const {
  result = nullptr;
  if (!IsCreated()) return kOk;
  const HDC monoDc = gdi::CreateCompatibleDC(0);  // its initial bitmap is monochrome
  const HDC colourDc = gdi::CreateCompatibleDC(m_hDC);
  // This bitmap is made compatible with monoDc, so the mask is monochrome.
  const HBITMAP mask = gdi::CreateCompatibleBitmap(monoDc, m_lWidth, m_lHeight);
  const HBITMAP colour = gdi::CreateCompatibleBitmap(m_hDC, m_lWidth, m_lHeight);
  const HGDIOBJ oldMask = gdi::SelectObject(monoDc, mask);
  const HGDIOBJ oldColour = gdi::SelectObject(colourDc, colour);

  gdi::BitBlt(colourDc, 0, 0, m_lWidth, m_lHeight, m_hDC, 0, 0, gdi::SRCCOPY);
  gdi::SetBkColor(colourDc, COLORREF(clrMask));
  gdi::SetTextColor(colourDc, kWhite);
  gdi::BitBlt(monoDc, 0, 0, m_lWidth, m_lHeight, colourDc, 0, 0, gdi::SRCCOPY);  // 1 bits: the mask colour
  gdi::SetBkColor(colourDc, 0);
  gdi::BitBlt(colourDc, 0, 0, m_lWidth, m_lHeight, monoDc, 0, 0, gdi::SRCAND);  // mask pixels go black

  // Both bitmaps are unselected before CreateIconIndirect copies them, so they and both contexts
  // can be freed right afterwards.
  gdi::SelectObject(monoDc, oldMask);
  gdi::SelectObject(colourDc, oldColour);
  gdi::ICONINFO info;
  info.fIcon = TRUE;
  info.hbmMask = mask;
  info.hbmColor = colour;
  const HICON icon = gdi::CreateIconIndirect(&info);
  gdi::DeleteObject(mask);
  gdi::DeleteObject(colour);
  gdi::DeleteDC(monoDc);
  gdi::DeleteDC(colourDc);
  // If CreateIconIndirect failed, the icon is null, and IconToPicture then returns kOk with no
  // picture.
  return IconToPicture(icon, result);
}

// The picture is created owning the bitmap (the true argument). On failure the caller still owns
// it, which is why Image deletes its copy.
Status cMemDC::BitmapToPicture(HBITMAP hBmp, HPALETTE hPal, std::shared_ptr<StdPicture>& result) {
  ole::PICTDESC desc;
  desc.picType = ole::PICTYPE_BITMAP;
  desc.hbitmap = hBmp;
  desc.hpal = hPal;
  return ole::SUCCEEDED(ole::OleCreatePictureIndirect(&desc, true, &result)) ? kOk : kErrCannotCreatePicture;
}

// The picture owns the icon once it exists. The call returns kOk whether or not a picture was
// made, so callers check result.
Status cMemDC::IconToPicture(HICON hIcon, std::shared_ptr<StdPicture>& result) {
  result = nullptr;
  if (!hIcon) return kOk;
  ole::PICTDESC desc;
  desc.picType = ole::PICTYPE_ICON;
  desc.hicon = hIcon;
  ole::OleCreatePictureIndirect(&desc, true, &result);
  return kOk;
}

// The surface is copied into a new bitmap, through its palette when it has one, so the picture
// does not depend on the surface staying alive.
Status cMemDC::Image(std::shared_ptr<StdPicture>& result) const {
  result = nullptr;
  if (!IsCreated()) return kOk;
  const HBITMAP copy = gdi::CreateCompatibleBitmap(m_hDC, m_lWidth, m_lHeight);
  const HDC dc = gdi::CreateCompatibleDC(m_hDC);
  const HGDIOBJ old = gdi::SelectObject(dc, copy);
  HPALETTE oldPalette = 0;
  if (m_hPal) {
    oldPalette = gdi::SelectPalette(dc, m_hPal, FALSE);
    gdi::RealizePalette(dc);
  }
  gdi::BitBlt(dc, 0, 0, m_lWidth, m_lHeight, m_hDC, 0, 0, gdi::SRCCOPY);
  if (oldPalette) gdi::SelectPalette(dc, oldPalette, FALSE);
  gdi::SelectObject(dc, old);
  gdi::DeleteDC(dc);
  const Status status = BitmapToPicture(copy, m_hPal, result);
  if (status != kOk) gdi::DeleteObject(copy);
  return status;
}

}  // namespace orvane
