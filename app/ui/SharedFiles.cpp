// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/SharedFiles.h"

#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/forms/FormFile.h"
#include "platform/gdi/FontConfiguration.h"
#include "platform/image/PngFile.h"

namespace loopora {
namespace {

namespace fs = std::filesystem;

// bin/loopora finds ../share; build/app/loopora and build/tests/app/app_test find build/share.
constexpr int kLevelsAbove = 3;

}  // namespace

// On Linux, reading /proc/self/exe as a symlink gives the running program's path. If that fails,
// the current working folder is used, and if that fails too, an empty path.
fs::path programFolder() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::current_path(error) : program.parent_path();
}

// Checks the start folder and up to kLevelsAbove parents, four folders in all, and stops early at
// the root, where a folder is its own parent. For example, from /opt/x/bin it tries
// /opt/x/bin/share/loopora and then /opt/x/share/loopora.
std::optional<fs::path> sharedFile(std::string_view relative, const fs::path& startFolder) {
  fs::path folder = startFolder;
  for (int level = 0; level <= kLevelsAbove; ++level) {
    const fs::path candidate = folder / "share" / "loopora" / fs::path(relative);
    std::error_code error;
    if (fs::is_regular_file(candidate, error)) return candidate;
    if (!folder.has_parent_path() || folder.parent_path() == folder) break;
    folder = folder.parent_path();
  }
  return std::nullopt;
}

std::optional<fs::path> sharedFile(std::string_view relative) { return sharedFile(relative, programFolder()); }

std::shared_ptr<const forms::FormDesign> sharedFormDesign(std::string_view name) {
  // For example, the name Form1 is looked for as forms/Form1.frm.
  const std::string relative = "forms/" + std::string(name) + ".frm";
  const std::optional<fs::path> file = sharedFile(relative);
  if (!file) throw std::runtime_error("loopora: the form file " + relative + " is missing; reinstall Loopora");
  forms::FormFileResult result = forms::readFormFile(*file);
  if (!result) throw std::runtime_error("loopora: " + result.error);
  return result.design;
}

bool useSharedFontConfiguration() {
  const std::optional<fs::path> file = sharedFile("fonts/loopora-fonts.conf");
  return file && gdi::UseFontConfiguration(*file);
}

namespace {

// Blends each colour channel onto white by the pixel's alpha, rounding to the nearest value; the
// alpha byte of the result is zero. Alpha 255 keeps the channel, and alpha 0 gives 255. A channel
// of 0 at alpha 128 gives (0 + 255·127 + 127) / 255 = 127.
std::uint32_t overWhite(std::uint32_t argb) {
  const std::uint32_t alpha = argb >> 24;
  auto channel = [&](int shift) {
    const std::uint32_t value = (argb >> shift) & 0xFF;
    return (value * alpha + 255 * (255 - alpha) + 127) / 255;
  };
  return (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

}  // namespace

ole::PictureData sharedPicture(std::string_view name) {
  ole::PictureData picture;
  const std::optional<fs::path> file = sharedFile("pictures/" + std::string(name));
  if (!file) return picture;
  std::optional<image::Image> pixels = image::readPng(*file);
  if (!pixels) return picture;
  // Every pixel is flattened in place before the image becomes the picture's colour data.
  for (std::uint32_t& pixel : pixels->pixels) pixel = overWhite(pixel);
  picture.type = ole::PictureType::Bitmap;
  picture.bitsPerPixel = 32;
  picture.color = std::move(*pixels);
  return picture;
}

}  // namespace loopora
