// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which fontconfig configuration decides the installed face for each font name. A program passes in
// its own complete configuration (font folders and face rules); it then holds for the whole process:
// the GDI stand-in's font matching and any toolkit that asks fontconfig, so both draw the same faces
// whatever aliases other packages install. Without one, the system's configuration holds.
#include <filesystem>
#include <string>
#include <vector>

namespace gdi {

// Loads `file` alone (not on top of the system's configuration) and makes it current. Call before
// the first font is matched and before a toolkit starts. False, with nothing changed, when the file
// cannot be read or is not a valid configuration.
bool UseFontConfiguration(const std::filesystem::path& file);

// The families of the installed outline faces that the current configuration offers, sorted and
// without repeats: what a font dialog lists.
std::vector<std::string> InstalledFontFamilies();

}  // namespace gdi
