// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where Loopora finds what it ships (pictures, help page, forms): the folder share/loopora beside the
// program's own bin folder when installed, or the build tree's share/loopora when run from there.
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/forms/FormDesign.h"
#include "platform/ole/PropertyBagValue.h"

namespace loopora {

// The folder that holds the running program.
std::filesystem::path programFolder();

// The file `relative` (such as "pictures/logo.png") in the first share/loopora found from
// `startFolder` upwards (the folder itself and up to three levels above it); nothing when none has it.
std::optional<std::filesystem::path> sharedFile(std::string_view relative, const std::filesystem::path& startFolder);
// The same, starting at the program's folder.
std::optional<std::filesystem::path> sharedFile(std::string_view relative);

// The design of the form `name` from share/loopora/forms/NAME.frm. A missing or damaged form file is
// a broken installation: throws std::runtime_error with the file, line and reason.
std::shared_ptr<const forms::FormDesign> sharedFormDesign(std::string_view name);

// Makes share/loopora/fonts/loopora-fonts.conf the font configuration of the whole process, so the
// designed face names get the faces the windows were laid out with. Call before the Qt application
// is made. False when the file is missing or unreadable; the system's configuration then holds.
bool useSharedFontConfiguration();

// The picture share/loopora/pictures/NAME as a bitmap, transparent parts laid on white; an empty
// picture when it cannot be read, so a missing picture leaves an empty space and nothing worse.
ole::PictureData sharedPicture(std::string_view name);

}  // namespace loopora
