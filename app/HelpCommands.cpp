#include "app/HelpCommands.h"

#include "app/SharedFiles.h"

#include <system_error>

namespace loopora {

// Prefers the help file beside the program, then the shipped page; errors from is_regular_file
// count as missing instead of throwing.
std::filesystem::path helpTarget(const std::filesystem::path& programFolder, const std::filesystem::path& helpPage) {
  std::error_code error;
  const std::filesystem::path chm = programFolder / kHelpFileName;
  if (std::filesystem::is_regular_file(chm, error)) return chm;
  if (!helpPage.empty() && std::filesystem::is_regular_file(helpPage, error)) return helpPage;
  // An empty path means no help exists, and mnuHelp_Click then opens nothing.
  return {};
}

void HelpCommands::mnuHelp_Click() {
  const std::filesystem::path target =
      helpTarget(programFolder(), sharedFile("help/index.html").value_or(std::filesystem::path()));
  if (!target.empty()) shell_.open(target.string());
}

}  // namespace loopora
