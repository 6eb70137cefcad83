// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/FontMatcher.h"

#include <fontconfig/fontconfig.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace gdi {

// A function-local static, so the matcher is created on the first call and shared from then on.
FontMatcher& FontMatcher::instance() {
  static FontMatcher matcher;
  return matcher;
}

FontMatcher::FontMatcher() = default;

FontMatcher::~FontMatcher() = default;

// Each path is read at most once and the matcher keeps its reference, so faces made later reuse
// the same bytes. An unreadable path returns null and is not cached, so it is tried again next
// time.
std::shared_ptr<const FontFile> FontMatcher::load(const std::string& path) {
  for (const auto& file : files_)
    if (file->path == path) return file;
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  auto file = std::make_shared<FontFile>();
  file->path = path;
  file->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  files_.push_back(file);
  return file;
}

FaceChoice FontMatcher::matchPattern(const std::string& family, const LOGFONT& lf, const char* lang) {
  FaceChoice choice;
  FcPattern* pattern = FcPatternCreate();
  if (!family.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  // "sans-serif" is added after the requested family as a weaker choice, so a name that is not
  // installed still matches a sans-serif face.
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  // A weight of 0 means default and is treated as 400. The OpenType weight is converted to
  // fontconfig's scale before matching.
  const int weight = lf.lfWeight == 0 ? 400 : int(lf.lfWeight);
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(pattern, FC_SLANT, lf.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  if (lang) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
  // The current configuration: the program's own when it passed one in, else the system's.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!found) return choice;
  FcChar8* file = nullptr;
  FcChar8* foundFamily = nullptr;
  // These defaults stand whenever the matched pattern lacks the property.
  int index = 0, foundWeight = FC_WEIGHT_REGULAR, foundSlant = FC_SLANT_ROMAN;
  FcPatternGetString(found, FC_FILE, 0, &file);
  FcPatternGetString(found, FC_FAMILY, 0, &foundFamily);
  FcPatternGetInteger(found, FC_INDEX, 0, &index);
  FcPatternGetInteger(found, FC_WEIGHT, 0, &foundWeight);
  FcPatternGetInteger(found, FC_SLANT, 0, &foundSlant);
  // Without a file the result has a null `file`, and callers get no face.
  if (file) {
    choice.file = load(reinterpret_cast<const char*>(file));
    choice.index = index;
    choice.family = foundFamily ? reinterpret_cast<const char*>(foundFamily) : "";
    // Faces without a bold or italic style are made bold or slanted by FreeType.
    choice.syntheticBold = weight >= 600 && foundWeight < FC_WEIGHT_DEMIBOLD;
    choice.syntheticItalic = lf.lfItalic && foundSlant == FC_SLANT_ROMAN;
  }
  FcPatternDestroy(found);
  return choice;
}

FaceChoice FontMatcher::match(const LOGFONT& lf) {
  std::string family(lf.lfFaceName, ::strnlen(lf.lfFaceName, LF_FACESIZE));
  return matchPattern(family, lf, nullptr);
}

// No family is given, so only the "sans-serif" alternative remains, and the zh-cn language makes
// fontconfig prefer a face that covers Chinese.
FaceChoice FontMatcher::fallback(const LOGFONT& lf) { return matchPattern("", lf, "zh-cn"); }

}  // namespace gdi
