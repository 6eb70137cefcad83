// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The commands of the help menu: the About window, and what leaves the program: the help file and
// the two web pages of the learners' community, each opened with the desktop's default handler.
#include <filesystem>
#include <string>

#include "platform/components/shell/Shell.h"

namespace forms {
class Form;
}
namespace loopora {
class Form2;
}

namespace loopora {

// The two pages, kept here and nowhere else: free daily English listening, and a forum where
// learners ask about the language.
inline constexpr const char* kDailyListeningAddress = "https://learningenglish.voanews.com/";
inline constexpr const char* kForumAddress = "https://forum.wordreference.com/";

inline constexpr const char* kHelpFileName = "Loopora.chm";

// What mnuHelp opens: Loopora.chm in the program's folder when it is there, else our own help page
// (few Linux desktops have a viewer for .chm files, so that page explains every command and key).
// Empty when neither exists.
std::filesystem::path helpTarget(const std::filesystem::path& programFolder,
                                 const std::filesystem::path& helpPage);

class HelpCommands {
 public:
  HelpCommands(components::Shell& shell, Form2& about) : shell_(shell), about_(about) {}

  // Connects the Click events of mnuHelp, mnuAbout, mnuDaily and mnuBBS of `form1`.
  void connect(forms::Form& form1);

  // Nothing is reported when a file is missing or no handler takes it.
  void mnuHelp_Click();
  // The About window, without blocking the main window.
  void mnuAbout_Click();
  void mnuDaily_Click() { shell_.open(kDailyListeningAddress); }
  void mnuBBS_Click() { shell_.open(kForumAddress); }

 private:
  components::Shell& shell_;
  Form2& about_;
};

}  // namespace loopora
