// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/desktop/CommandLineHelp.h"

namespace loopora {

// The arguments are scanned in order and the first match wins. {"--version", "-h"} gives Version,
// and nothing from "--" onward is looked at.
InformationAsked informationAsked(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    if (argument == "--") break;
    if (argument == "--help" || argument == "-h") return InformationAsked::Help;
    if (argument == "--version") return InformationAsked::Version;
  }
  return InformationAsked::None;
}

std::string helpText() {
  return "用法: loopora [--new-window] [文件 | 文件夹 | file:// URI]\n"
         "英语听力复读：打开音频或视频文件（文件夹作为播放列表），区间复读，边听边写。\n"
         "\n"
         "  --new-window   另开一个窗口（否则文件交给已在运行的 Loopora）\n"
         "  -h, --help     显示本说明\n"
         "  --version      显示版本\n"
         "  --             其后的参数都是文件名\n";
}

// LOOPORA_VERSION must be defined at build time as a C string. It yields "Loopora " followed by
// that string and a newline.
std::string versionText() { return std::string("Loopora ") + LOOPORA_VERSION + "\n"; }

}  // namespace loopora
