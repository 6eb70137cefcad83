// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/RectList.h"

#include <algorithm>

namespace gdi {

// Rectangles are half-open, with right and bottom exclusive. A width or height of zero or less
// covers no pixel.
bool isEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT intersect(const RECT& a, const RECT& b) {
  // The overlap takes the larger near edges and the smaller far edges. Disjoint inputs give an
  // inverted rectangle, which is replaced by RECT{} so that every empty result has one form.
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  return isEmpty(r) ? RECT{} : r;
}

RECT offsetRect(const RECT& r, LONG dx, LONG dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

// Empty rectangles are dropped, so the list never holds an empty entry and RectList(RECT{}) equals
// RectList().
RectList::RectList(const RECT& r) {
  if (!isEmpty(r)) rects_.push_back(r);
}

RECT RectList::bounds() const {
  // An empty list has no extent, so its bounds come back as RECT{}.
  if (rects_.empty()) return {};
  RECT b = rects_.front();
  for (const RECT& r : rects_) {
    b.left = std::min(b.left, r.left);
    b.top = std::min(b.top, r.top);
    b.right = std::max(b.right, r.right);
    b.bottom = std::max(b.bottom, r.bottom);
  }
  return b;
}

bool RectList::contains(POINT p) const {
  // This uses the same half-open rule: a point on a right or bottom edge lies outside.
  return std::any_of(rects_.begin(), rects_.end(),
                     [&](const RECT& r) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; });
}

RectList RectList::intersected(const RECT& clip) const {
  RectList out;
  for (const RECT& r : rects_) {
    const RECT i = intersect(r, clip);
    // Clipped pieces of non-overlapping entries cannot overlap, so the result keeps the list's
    // invariant.
    if (!isEmpty(i)) out.rects_.push_back(i);
  }
  return out;
}

RectList RectList::intersected(const RectList& other) const {
  RectList out;
  // Each entry of `other` clips the whole list. Pieces that come from separate entries of `other`
  // cannot overlap, because those entries do not.
  for (const RECT& r : other.rects_) {
    const RectList part = intersected(r);
    out.rects_.insert(out.rects_.end(), part.rects_.begin(), part.rects_.end());
  }
  return out;
}

RectList RectList::subtracted(const RECT& cut) const {
  RectList out;
  for (const RECT& r : rects_) {
    const RECT i = intersect(r, cut);
    if (isEmpty(i)) {
      out.rects_.push_back(r);
      continue;
    }
    // Up to four pieces around the cut: a band above, a band below, and the two sides between.
    const RECT pieces[] = {{r.left, r.top, r.right, i.top},
                           {r.left, i.bottom, r.right, r.bottom},
                           {r.left, i.top, i.left, i.bottom},
                           {i.right, i.top, r.right, i.bottom}};
    for (const RECT& p : pieces)
      if (!isEmpty(p)) out.rects_.push_back(p);
  }
  return out;
}

RectList RectList::subtracted(const RectList& other) const {
  RectList out = *this;
  // Cuts are applied one after another, so each cut splits only the pieces that are still left.
  for (const RECT& r : other.rects_) out = out.subtracted(r);
  return out;
}

RectList RectList::united(const RectList& other) const {
  // The area of `other` is removed first, so appending `other` whole keeps the pieces disjoint.
  // The defaulted operator== compares the entries in order, so equal pixel sets split differently
  // compare unequal.
  RectList out = subtracted(other);
  out.rects_.insert(out.rects_.end(), other.rects_.begin(), other.rects_.end());
  return out;
}

RectList RectList::offset(LONG dx, LONG dy) const {
  RectList out = *this;
  for (RECT& r : out.rects_) r = offsetRect(r, dx, dy);
  return out;
}

}  // namespace gdi
