// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Loading a picture file into the platform's picture object, as LoadPicture does: an icon file
// (.ico) becomes an icon picture, every other image file (.bmp, .gif, .jpg, .png) a bitmap picture,
// with the file's real pixels and, for icons, its mask. A file that holds no picture is a clear
// failure, never a crash.
#include "platform/ole/PropertyBagValue.h"
#include "platform/ole/StdPicture.h"

#include <filesystem>
#include <memory>
#include <string>

namespace components {

struct PictureFileOptions {
  // The icon size wanted: of the sizes an icon file holds, the nearest is taken (on a tie the
  // larger). The platform's standard icon size unless set.
  int iconSize = 32;
  // Bitmaps have no transparency: pixels the file leaves (partly) transparent are laid over this
  // colour (0x00RRGGBB).
  std::uint32_t backdrop = 0xFFFFFF;
};

struct PictureFileData {
  ole::PictureData data;  // set on success
  std::string error;      // set on failure
  explicit operator bool() const { return error.empty(); }
};

struct PictureFileResult {
  std::shared_ptr<ole::StdPicture> picture;  // set on success
  std::string error;                         // set on failure
  explicit operator bool() const { return picture != nullptr; }
};

// The file's picture as saved data (no handles).
PictureFileData readPictureFile(const std::filesystem::path& file, const PictureFileOptions& options = {});
// The file's picture as a picture object owning its handles.
PictureFileResult LoadPicture(const std::filesystem::path& file, const PictureFileOptions& options = {});

}  // namespace components
