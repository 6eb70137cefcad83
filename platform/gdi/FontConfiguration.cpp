// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/FontConfiguration.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>

namespace gdi {

// Builds a new configuration from `file` alone. The three steps run in order and stop at the first
// failure, so a configuration that fails to parse or build never becomes current.
bool UseFontConfiguration(const std::filesystem::path& file) {
  FcConfig* config = FcConfigCreate();
  if (!config) return false;
  const bool loaded = FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(file.c_str()), FcTrue) &&
                      FcConfigBuildFonts(config) && FcConfigSetCurrent(config);
  // The current configuration holds its own reference.
  FcConfigDestroy(config);
  return loaded;
}

// Lists the family names of outline faces. A face with several family names contributes only its
// first (index 0). If any fontconfig object cannot be made, the list comes back empty.
std::vector<std::string> InstalledFontFamilies() {
  std::vector<std::string> families;
  std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), &FcPatternDestroy);
  std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> wanted(FcObjectSetBuild(FC_FAMILY, nullptr),
                                                                     &FcObjectSetDestroy);
  if (!pattern || !wanted) return families;
  FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
  std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(FcFontList(nullptr, pattern.get(), wanted.get()),
                                                               &FcFontSetDestroy);
  if (!fonts) return families;
  for (int i = 0; i < fonts->nfont; ++i) {
    FcChar8* family = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch && family)
      families.emplace_back(reinterpret_cast<const char*>(family));
  }
  // Styles of one family, such as bold and italic, each report the same name, so the list is
  // sorted and then the adjacent repeats are removed.
  std::sort(families.begin(), families.end());
  families.erase(std::unique(families.begin(), families.end()), families.end());
  return families;
}

}  // namespace gdi
