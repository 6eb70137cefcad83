// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The item pictures already made in each look, kept so that a popup's items are not remade pixel
// by pixel at every paint. An image is found again only when everything it was made from is the
// same: the picture object, its mask colour, the look, the bitmap size and the colours the look
// blends in. A picture that is gone leaves its images unused; they go at the next store.
#include "menuctl/draw/cMemDC.h"

#include <memory>
#include <vector>

namespace orvane {

enum class ItemLook { Plain, Faded, Raised, Disabled };

struct ItemImageRecipe {
  OleColor maskColor = 0;
  ItemLook look = ItemLook::Plain;
  LONG bitmapSize = 0;
  OleColor column = 0;     // faded: blended towards it; disabled: its luminance is the threshold
  OleColor selFill = 0;    // raised: the shadow's blend
  LONG btnShadow = 0;  // raised and disabled: the system's shadow colour as resolved now
  bool operator==(const ItemImageRecipe&) const = default;
};

class ItemImageCache {
 public:
  std::shared_ptr<cMemDC> Find(const std::shared_ptr<StdPicture>& picture, const ItemImageRecipe& recipe) const;
  void Store(const std::shared_ptr<StdPicture>& picture, const ItemImageRecipe& recipe, std::shared_ptr<cMemDC> image);
  // The pictures, the bitmap size or the colour scheme changed.
  void Clear() { m_entries.clear(); }
  std::size_t Count() const { return m_entries.size(); }

 private:
  struct Entry {
    std::weak_ptr<StdPicture> picture;
    const StdPicture* address = nullptr;
    ItemImageRecipe recipe;
    std::shared_ptr<cMemDC> image;
  };
  std::vector<Entry> m_entries;
};

}  // namespace orvane
