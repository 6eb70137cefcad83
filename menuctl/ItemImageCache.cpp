// SPDX-License-Identifier: GPL-3.0-or-later
#include "menuctl/ItemImageCache.h"

#include <algorithm>

namespace orvane {

std::shared_ptr<cMemDC> ItemImageCache::Find(const std::shared_ptr<StdPicture>& picture,
                                             const ItemImageRecipe& recipe) const {
  for (const Entry& entry : m_entries) {
    // The address alone could be a new picture made where a freed one lay.
    if (entry.address == picture.get() && !entry.picture.expired() && entry.recipe == recipe) return entry.image;
  }
  return nullptr;
}

void ItemImageCache::Store(const std::shared_ptr<StdPicture>& picture, const ItemImageRecipe& recipe,
                           std::shared_ptr<cMemDC> image) {
  std::erase_if(m_entries, [&](const Entry& entry) {
    return entry.picture.expired() || (entry.address == picture.get() && entry.recipe == recipe);
  });
  m_entries.push_back(Entry{picture, picture.get(), recipe, std::move(image)});
}

}  // namespace orvane
