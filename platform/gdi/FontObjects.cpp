// SPDX-License-Identifier: GPL-3.0-or-later
// Font objects: creation from a logical font. Realising them into faces lives with the text code.
#include "platform/gdi/Font.h"
#include "platform/gdi/Text.h"

#include <cstring>

namespace gdi {

HFONT CreateFontIndirect(const LOGFONT* logFont) {
  if (!logFont) return 0;
  LOGFONT lf = *logFont;
  lf.lfFaceName[LF_FACESIZE - 1] = '\0';  // a face name always ends within its field
  if (lf.lfWeight < 0 || lf.lfWeight > 1000) return 0;
  return HandleTable::instance().add(std::make_shared<Font>(lf));
}

}  // namespace gdi
