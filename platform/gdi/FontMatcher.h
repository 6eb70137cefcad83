// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finding font files for logical fonts through fontconfig's current configuration (see
// FontConfiguration.h for how a program makes its own configuration current).
#include "platform/gdi/GdiTypes.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace gdi {

// A font file's bytes, loaded once and shared by every FreeType face made from it.
struct FontFile {
  std::string path;
  std::vector<unsigned char> bytes;
};

struct FaceChoice {
  std::shared_ptr<const FontFile> file;
  int index = 0;
  std::string family;       // the installed family chosen
  bool syntheticBold = false;
  bool syntheticItalic = false;
};

class FontMatcher {
 public:
  static FontMatcher& instance();
  ~FontMatcher();
  FontMatcher(const FontMatcher&) = delete;
  FontMatcher& operator=(const FontMatcher&) = delete;

  // The best installed face for the logical font's face name, weight and italic flag.
  FaceChoice match(const LOGFONT& lf);
  // The face used for characters the matched face lacks (Chinese text in a Latin face).
  FaceChoice fallback(const LOGFONT& lf);

 private:
  FontMatcher();
  FaceChoice matchPattern(const std::string& family, const LOGFONT& lf, const char* lang);
  std::shared_ptr<const FontFile> load(const std::string& path);

  std::vector<std::shared_ptr<const FontFile>> files_;
};

}  // namespace gdi
