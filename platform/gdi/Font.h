// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// HFONT: a logical font and, once text needs it, the FreeType faces that realise it.
#include "platform/gdi/HandleTable.h"

#include <memory>

namespace gdi {

class RealizedFont;

class Font : public GdiObject {
 public:
  static bool accepts(ObjectKind k) { return k == ObjectKind::Font; }
  explicit Font(const LOGFONT& lf) : GdiObject(ObjectKind::Font), logFont(lf) {}
  LOGFONT logFont;
  // Faces matched and sized on first use; shared by every DC that selects the font.
  const RealizedFont& realized() const;

 private:
  mutable std::shared_ptr<const RealizedFont> realized_;
};

}  // namespace gdi
