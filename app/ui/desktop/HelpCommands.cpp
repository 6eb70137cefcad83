// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/desktop/HelpCommands.h"

#include "app/ui/SharedFiles.h"
#include "app/ui/forms/Form2.h"
#include "platform/forms/Form.h"
#include "platform/forms/MenuItem.h"

#include <system_error>

namespace loopora {

// The error_code overloads make an unreadable path count as missing instead of throwing. An empty
// helpPage is never checked.
std::filesystem::path helpTarget(const std::filesystem::path& programFolder, const std::filesystem::path& helpPage) {
  std::error_code error;
  const std::filesystem::path chm = programFolder / kHelpFileName;
  if (std::filesystem::is_regular_file(chm, error)) return chm;
  if (!helpPage.empty() && std::filesystem::is_regular_file(helpPage, error)) return helpPage;
  return {};
}

// The handlers capture this, so HelpCommands must live as long as these menu items can be clicked.
void HelpCommands::connect(forms::Form& form1) {
  form1.get<forms::MenuItem>("mnuHelp").onClick.connect([this] { mnuHelp_Click(); });
  form1.get<forms::MenuItem>("mnuAbout").onClick.connect([this] { mnuAbout_Click(); });
  form1.get<forms::MenuItem>("mnuDaily").onClick.connect([this] { mnuDaily_Click(); });
  form1.get<forms::MenuItem>("mnuBBS").onClick.connect([this] { mnuBBS_Click(); });
}

void HelpCommands::mnuAbout_Click() { about_.showActive(); }

// When the shared help page is not found, the empty path leaves only the .chm to check. An empty
// target opens nothing.
void HelpCommands::mnuHelp_Click() {
  const std::filesystem::path target =
      helpTarget(programFolder(), sharedFile("help/index.html").value_or(std::filesystem::path()));
  if (!target.empty()) shell_.open(target.string());
}

}  // namespace loopora
