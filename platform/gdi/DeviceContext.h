// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The painter behind HDC: what is selected (bitmap, brush, pen, font, palette), the drawing state
// (colours, modes, viewport origin, current position) and the clip, over the pixels of a bitmap.
//
// Coordinates: logical + viewport origin = device; device + the DC's origin = surface pixels of the
// bitmap. Clip regions are kept in device coordinates, as SelectClipRgn takes them; the effective clip
// is computed in surface pixels whenever something it depends on changes.
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ScreenDevice.h"

#include <memory>
#include <optional>
#include <utility>

namespace gdi {

class MetaRecorder;

enum class DcType : std::uint8_t {
  Memory,   // CreateCompatibleDC: owns its selection of bitmap
  Screen,   // the whole screen surface
  Surface,  // CreateSurfaceDC: a window's backing surface
  Record,   // a metafile recording context (drawing calls are recorded, not painted)
};

class DeviceContext : public GdiObject {
 public:
  static bool accepts(ObjectKind k) {
    return k == ObjectKind::Dc || k == ObjectKind::MemDc || k == ObjectKind::MetaDc || k == ObjectKind::EnhMetaDc;
  }
  DeviceContext(ObjectKind kind, DcType type);
  ~DeviceContext() override;

  DcType type;
  DeviceCaps caps;
  std::shared_ptr<Bitmap> bitmap;
  std::shared_ptr<Brush> brush;
  std::shared_ptr<Pen> pen;
  std::shared_ptr<Font> font;
  std::shared_ptr<Palette> palette;
  bool paletteBackground = false;
  bool paletteRealized = false;

  COLORREF textColor = 0;
  COLORREF bkColor = 0xFFFFFF;
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  int stretchMode = BLACKONWHITE;
  int mapMode = MM_TEXT;
  UINT textAlign = 0;
  POINT viewportOrg;
  POINT currentPos;
  POINT brushOrg;

  POINT origin;                     // device (0, 0) on the surface
  std::optional<RECT> systemClip;   // surface pixels; none = the whole bitmap
  RectList systemHidden;            // surface pixels inside systemClip that others cover
  std::optional<RectList> clipRgn;  // device coordinates; none = no clip region
  std::shared_ptr<MetaRecorder> recorder;

  // Replaces a selected object, keeping the selection counts that DeleteObject relies on.
  template <class T>
  std::shared_ptr<T> swapSelected(std::shared_ptr<T>& slot, std::shared_ptr<T> next) {
    if (next) noteSelected(*next);
    std::shared_ptr<T> previous = std::exchange(slot, std::move(next));
    if (previous) noteDeselected(*previous);
    updateClip();
    return previous;
  }

  // Surface pixels that drawing may touch: bitmap bounds ∩ system clip ∩ clip region.
  const RectList& clip() const { return clip_; }
  void updateClip();

  POINT toSurface(POINT logical) const {
    return {logical.x + viewportOrg.x + origin.x, logical.y + viewportOrg.y + origin.y};
  }
  RECT toSurface(const RECT& logical) const {
    const POINT d = toSurface(POINT{0, 0});
    return {logical.left + d.x, logical.top + d.y, logical.right + d.x, logical.bottom + d.y};
  }
  // A colour as this DC's surface stores it (palette-relative colours resolved, quantized to the
  // bitmap's format).
  Pixel pixelFor(COLORREF color) const;
  bool isMonochrome() const { return bitmap && bitmap->isDeviceMono(); }
  bool canPaint() const { return bitmap && type != DcType::Record; }

 private:
  RectList clip_;
};

std::shared_ptr<DeviceContext> findDc(HDC hdc);
COLORREF resolvePaletteColor(COLORREF color, const Palette* palette);

}  // namespace gdi
