// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `loopora --help` and `loopora --version`: answered on standard output before any window or
// display is opened, so they work over ssh, in scripts and in packaging checks.
#include <string>
#include <vector>

namespace loopora {

enum class InformationAsked { None, Help, Version };

// What the command line asks to be told, if anything; the first such option counts. Arguments
// after "--" are file names, so `loopora -- --help` opens a file named "--help".
InformationAsked informationAsked(const std::vector<std::string>& arguments);

// The usage and options, in the interface's language.
std::string helpText();
// "Loopora " and the version the project was built as.
std::string versionText();

}  // namespace loopora
