// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A set of pixels as non-overlapping rectangles: the shape of regions and clip areas. Rectangular
// clips are by far the common case, so the list is usually one entry long.
#include "platform/base/WinTypes.h"

#include <vector>

namespace gdi {

using win::LONG;
using win::POINT;
using win::RECT;

bool isEmpty(const RECT& r);
RECT intersect(const RECT& a, const RECT& b);
RECT offsetRect(const RECT& r, LONG dx, LONG dy);

class RectList {
 public:
  RectList() = default;
  explicit RectList(const RECT& r);

  const std::vector<RECT>& rects() const { return rects_; }
  bool empty() const { return rects_.empty(); }
  RECT bounds() const;
  bool contains(POINT p) const;

  RectList intersected(const RECT& r) const;
  RectList intersected(const RectList& other) const;
  RectList subtracted(const RECT& r) const;
  RectList subtracted(const RectList& other) const;
  RectList united(const RectList& other) const;
  RectList offset(LONG dx, LONG dy) const;
  friend bool operator==(const RectList&, const RectList&) = default;

 private:
  std::vector<RECT> rects_;
};

}  // namespace gdi
