// SPDX-License-Identifier: GPL-3.0-or-later
#include "menuctl/PopupFrame.h"

#include "menuctl/Velomenu.h"

#include "platform/user/Painting.h"
#include "platform/user/Window.h"

#include <cmath>

namespace orvane {
namespace {

constexpr OleColor kWindowColor = SystemColor(gdi::COLOR_WINDOW);
constexpr OleColor kShadowColor = SystemColor(gdi::COLOR_BTNSHADOW);
constexpr LONG kShadowDepth = 3;
constexpr double kShadowStrength = 64.0;  // out of 255, next to the box; fading outwards
// Both shadows start this far from the box's top-left corner and fade in over the next pixels.
constexpr LONG kShadowStart = 3;
constexpr LONG kFadeEnd = 7;

// Half-way values round to even, as the blend weights always have.
LONG roundWeight(double weight) { return LONG(std::nearbyint(weight)); }

double fadeIn(LONG at) { return at < kFadeEnd ? double(at - 2) / 4.0 : 1.0; }

void keepFirstFailure(Status& first, Status next) {
  if (first == kOk) first = next;
}

Status darkenPixel(cMemDC& image, LONG x, LONG y, LONG weight) {
  const LONG pixel = image.GetPixel(x, y);
  if (pixel == LONG(gdi::CLR_INVALID)) return kOk;  // outside the image
  return image.SetPixel(x, y, Velomenu::BlendColor(0, pixel, weight));
}

}  // namespace

PopupJoint ChoosePopupJoint(const RECT& bar, const RECT& first, const RECT& last, LONG screenHeight, LONG frameWidth,
                            bool rightJustify) {
  const LONG barWidth = bar.right - bar.left;
  const bool fitsBelow = screenHeight >= bar.bottom + last.bottom - first.top + 2 * frameWidth;
  if (fitsBelow) return PopupJoint{JointEdge::Top, barWidth, rightJustify};
  // An upward popup overlaps its item, so its last item ends at the item's top at the lowest.
  if (bar.top > last.bottom) return PopupJoint{};
  // One too tall for either side is pushed to the screen's top over its item: nothing to join.
  if (last.bottom > bar.bottom) return PopupJoint{};
  return PopupJoint{JointEdge::Bottom, barWidth, rightJustify};
}

SIZE PopupBoxSize(const PopupFrameStyle& s) {
  return SIZE{s.width - 2 * s.frameWidth + 1, s.height - 2 * s.frameWidth + 3};
}

Status PaintPopupFrame(cMemDC& image, const PopupFrameStyle& s) {
  const SIZE box = PopupBoxSize(s);
  const LONG fw = box.cx, fh = box.cy;
  LONG sx0 = 0, sx1 = fw + 2;  // the bottom shadow's extent
  Status status = image.Rectangle(0, 0, fw, fh, kWindowColor, 0, s.edge);
  keepFirstFailure(status, image.FillRect(1, 2, s.itemHeight + 4, fh - 2, s.column));

  // The opening takes the pressed bar item's colour, so box and item read as one shape.
  const LONG bw = s.joint.barWidth;
  switch (s.joint.edge) {
    case JointEdge::None:
      break;
    case JointEdge::Top:
      if (s.joint.atRight)
        keepFirstFailure(status, image.FillRect(fw - (bw - 1), 0, fw - 1, 1, s.column));
      else
        keepFirstFailure(status, image.FillRect(1, 0, bw - 1, 1, s.column));
      break;
    case JointEdge::Bottom:
      // The bottom shadow leaves out the part below the bar item.
      if (s.joint.atRight) {
        keepFirstFailure(status, image.FillRect(fw - (bw - 1), fh - 1, fw - 1, fh, s.column));
        sx1 -= bw + 3;
      } else {
        keepFirstFailure(status, image.FillRect(1, fh - 1, bw - 1, fh, s.column));
        sx0 = bw - 3;
      }
      break;
  }

  if (s.plainColors) {
    keepFirstFailure(status, image.FillRect(sx0 + 3, fh, sx1, fh + 2, kShadowColor));
    keepFirstFailure(status, image.FillRect(fw, 3, fw + 2, fh, kShadowColor));
    return status;
  }
  for (LONG n = 0; n < kShadowDepth; ++n) {
    const double base = kShadowStrength - kShadowStrength / 3.0 * double(n);
    for (LONG x = sx0 + kShadowStart; x <= sx1; ++x) {
      const double fadeOut = x >= fw ? double(fw + 3 - x) / 4.0 : 1.0;
      keepFirstFailure(status, darkenPixel(image, x, fh + n, roundWeight(base * fadeIn(x) * fadeOut)));
    }
    for (LONG y = kShadowStart; y <= fh - 1; ++y)
      keepFirstFailure(status, darkenPixel(image, fw + n, y, roundWeight(base * fadeIn(y))));
  }
  return status;
}

std::shared_ptr<cMemDC> BuildPopupFrame(const PopupFrameStyle& style, POINT screenAt) {
  auto image = std::make_shared<cMemDC>();
  image->Init(style.width, style.height);
  const HWND desktop = user::GetDesktopWindow();
  if (const HDC desktopDc = user::GetDC(desktop)) {
    {
      cMemDC screen;
      screen.Init(0, 0, 0, desktopDc);
      image->LoadBlt(screen.hDC(), screenAt.x, screenAt.y, 0, 0, style.width, style.height);
    }
    user::ReleaseDC(desktop, desktopDc);
  }
  PaintPopupFrame(*image, style);
  return image;
}

}  // namespace orvane
