#include "platform/gdi/FontConfiguration.h"

#include <fontconfig/fontconfig.h>

namespace gdi {

bool UseFontConfiguration(const std::filesystem::path& file) {
  FcConfig* config = FcConfigCreate();
  if (!config) return false;
  const bool loaded = FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(file.c_str()), FcTrue) &&
                      FcConfigBuildFonts(config) && FcConfigSetCurrent(config);
  // The current configuration holds its own reference.
  FcConfigDestroy(config);
  return loaded;
}

}  // namespace gdi
