// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/MetaRecorder.h"

#include "platform/gdi/Dc.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/Shapes.h"
#include "platform/gdi/Text.h"

#include <algorithm>
#include <cmath>

namespace gdi {

// The scale maps the frame's extent onto the destination's. For example, a frame 100 wide onto a
// destination 200 wide gives scaleX 2. An empty or reversed frame extent falls back to 1. The
// target's clip, colours, modes, alignment and position are saved here for the destructor.
Playback::Playback(HDC target, const RECT& frame, const RECT& destination)
    : dc_(target), frame_(frame), destination_(destination) {
  const LONG fw = frame.right - frame.left;
  const LONG fh = frame.bottom - frame.top;
  scaleX_ = fw > 0 ? double(destination.right - destination.left) / fw : 1.0;
  scaleY_ = fh > 0 ? double(destination.bottom - destination.top) / fh : 1.0;
  savedClip_ = CreateRectRgn(0, 0, 0, 0);
  // GetClipRgn fills savedClip_; hadClip_ is true only when it reports 1, meaning the target had a
  // clip of its own.
  hadClip_ = GetClipRgn(target, savedClip_) == 1;
  textColor_ = GetTextColor(target);
  bkColor_ = GetBkColor(target);
  bkMode_ = GetBkMode(target);
  rop2_ = GetROP2(target);
  stretchMode_ = GetStretchBltMode(target);
  textAlign_ = GetTextAlign(target);
  GetCurrentPositionEx(target, &position_);
}

// The target's own objects are reselected first, in reverse order, so the objects made during
// playback are no longer selected when they are deleted. A still-selected object would only be
// marked for deletion, and a selected bitmap would be refused.
Playback::~Playback() {
  for (auto it = originals_.rbegin(); it != originals_.rend(); ++it) SelectObject(dc_, *it);
  for (const HGDIOBJ object : owned_) DeleteObject(object);
  SelectClipRgn(dc_, hadClip_ ? savedClip_ : 0);
  DeleteObject(savedClip_);
  SetTextColor(dc_, textColor_);
  SetBkColor(dc_, bkColor_);
  SetBkMode(dc_, bkMode_);
  SetROP2(dc_, rop2_);
  SetStretchBltMode(dc_, stretchMode_);
  SetTextAlign(dc_, textAlign_);
  MoveToEx(dc_, position_.x, position_.y, nullptr);
}

// Replays a recorded field through its public setter, so a target that is itself recording records
// the call again. A field not listed here is ignored.
void replayState(HDC hdc, std::uint32_t DeviceContext::*field, std::uint32_t value) {
  if (field == &DeviceContext::textColor) SetTextColor(hdc, value);
  else if (field == &DeviceContext::bkColor) SetBkColor(hdc, value);
  else if (field == &DeviceContext::textAlign) SetTextAlign(hdc, value);
}

void replayState(HDC hdc, int DeviceContext::*field, int value) {
  if (field == &DeviceContext::bkMode) SetBkMode(hdc, value);
  else if (field == &DeviceContext::rop2) SetROP2(hdc, value);
  else if (field == &DeviceContext::stretchMode) SetStretchBltMode(hdc, value);
}

// Offset from the frame origin, scaled, rounded, then moved to the destination origin. For
// example, frame left 0, destination left 10, scale 2 and x = 15 give 40.
POINT Playback::point(POINT p) const {
  return {destination_.left + LONG(std::lround((p.x - frame_.left) * scaleX_)),
          destination_.top + LONG(std::lround((p.y - frame_.top) * scaleY_))};
}

// With a reversed destination the scale is negative and the mapped rectangle comes out flipped.
RECT Playback::rect(const RECT& r) const {
  const POINT a = point({r.left, r.top});
  const POINT b = point({r.right, r.bottom});
  return {a.x, a.y, b.x, b.y};
}

// The absolute scale keeps widths and heights positive under a flipped mapping.
int Playback::width(int w) const { return int(std::lround(w * std::fabs(scaleX_))); }
int Playback::height(int h) const { return int(std::lround(h * std::fabs(scaleY_))); }

// A null handle, such as a failed create, is skipped.
void Playback::selectOwned(HGDIOBJ object) {
  if (!object) return;
  const HGDIOBJ previous = SelectObject(dc_, object);
  owned_.push_back(object);
  if (previous) originals_.push_back(previous);
  // Only the first object of each kind displaced the target's own; later ones displaced ours, which
  // are deleted at the end anyway. Keep the list to the target's own objects.
  const auto mine = [&](HGDIOBJ h) { return std::find(owned_.begin(), owned_.end(), h) != owned_.end(); };
  // Example: pen A displaces the target's pen T, so originals holds [T]. Pen B then displaces A,
  // giving [T, A]. A is owned, so it is erased, leaving [T].
  originals_.erase(std::remove_if(originals_.begin(), originals_.end(), mine), originals_.end());
}

void Playback::setClip(const std::optional<RectList>& area) {
  // Recorded clips narrow the target's own clip; they are mapped like everything else.
  SelectClipRgn(dc_, hadClip_ ? savedClip_ : 0);
  if (!area) return;
  // The mapped rectangles are joined into one region, then intersected with the current clip.
  HRGN combined = CreateRectRgn(0, 0, 0, 0);
  for (const RECT& r : area->rects()) {
    const RECT t = rect(r);
    HRGN piece = CreateRectRgn(t.left, t.top, t.right, t.bottom);
    CombineRgn(combined, combined, piece, RGN_OR);
    DeleteObject(piece);
  }
  ExtSelectClipRgn(dc_, combined, RGN_AND);
  DeleteObject(combined);
}

// The corners are normalised so that reversed rectangles still count. The first command sets the
// bounds and later ones widen them. addState commands never touch the bounds.
void MetaRecorder::add(Command command, const RECT& bounds) {
  commands_.push_back(std::move(command));
  const RECT b{std::min(bounds.left, bounds.right), std::min(bounds.top, bounds.bottom),
               std::max(bounds.left, bounds.right), std::max(bounds.top, bounds.bottom)};
  if (!hasBounds_) {
    bounds_ = b;
    hasBounds_ = true;
    return;
  }
  bounds_ = {std::min(bounds_.left, b.left), std::min(bounds_.top, b.top), std::max(bounds_.right, b.right),
             std::max(bounds_.bottom, b.bottom)};
}

void MetaRecorder::recordSelect(const GdiObject& object) {
  switch (object.kind()) {
    case ObjectKind::Brush: {
      // The brush is looked up by handle to hold a shared_ptr, so playback can still clone it
      // after the brush is deleted. If the handle no longer resolves, nothing is recorded.
      auto kept = std::static_pointer_cast<const Brush>(HandleTable::instance().find(object.handle()));
      if (!kept) break;
      addState([kept](Playback& p) { p.selectOwned(cloneBrush(*kept)); });
      break;
    }
    case ObjectKind::Pen: {
      const LOGPEN lp = static_cast<const Pen&>(object).logPen;
      addState([lp](Playback& p) {
        LOGPEN scaled = lp;
        // Widths 0 and 1 are kept as they are; larger widths are scaled with a floor of 1. For
        // example, width 4 at scale 0.1 rounds to 0 and becomes 1.
        scaled.lopnWidth.x = lp.lopnWidth.x > 1 ? std::max(1, p.width(lp.lopnWidth.x)) : lp.lopnWidth.x;
        p.selectOwned(CreatePenIndirect(&scaled));
      });
      break;
    }
    case ObjectKind::Font: {
      const LOGFONT lf = static_cast<const Font&>(object).logFont;
      addState([lf](Playback& p) {
        LOGFONT scaled = lf;
        // A negative height keeps its sign, with a magnitude of at least 1: -12 at scale 2 becomes
        // -24. A positive height is scaled as is and may round down to 0.
        scaled.lfHeight = lf.lfHeight < 0 ? -std::max(1, p.height(-lf.lfHeight)) : p.height(lf.lfHeight);
        scaled.lfWidth = p.width(lf.lfWidth);
        p.selectOwned(CreateFontIndirect(&scaled));
      });
      break;
    }
    default: break;
  }
}

void MetaRecorder::recordClip(const std::optional<RectList>& area) {
  // The area is captured by value, so the command does not depend on the caller's copy.
  addState([area](Playback& p) { p.setClip(area); });
}

}  // namespace gdi
