// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's start-up from Settings.set and its exit procedure UEnd: which line goes where,
// and the questions asked before the program ends.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "app/core/settings/SeparateWindowPlace.h"
#include "app/core/settings/SettingsFile.h"
#include "app/ui/forms/Layout.h"
#include "platform/components/dialogs/MessageBox.h"
#include "platform/components/richtext/RichTextBox.h"

namespace loopora {

namespace window_state {
inline constexpr int kNormal = 0;
inline constexpr int kMinimized = 1;
inline constexpr int kMaximized = 2;
}  // namespace window_state

// The main window as start-up and exit see it, in twips. A setter returns false when the window
// refuses the value (a negative size, an unknown state, moving a maximized window).
class SettingsWindow {
 public:
  virtual ~SettingsWindow() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual int left() const = 0;
  virtual int top() const = 0;
  virtual int windowState() const = 0;
  virtual bool setWidth(int twips) = 0;
  virtual bool setHeight(int twips) = 0;
  virtual bool setLeft(int twips) = 0;
  virtual bool setTop(int twips) = 0;
  virtual bool setWindowState(int state) = 0;
};

struct StartUpTargets {
  SettingsWindow& window;
  components::RichTextBox& rtb;
  std::function<void(bool checked)> setPauseBeforeRepeat;  // the check mark of mnuPause2
  TwipsSize screen;  // the visible screen the window is kept on; zero when unknown
};

// Applies the lines read from the file: the window's size, state and place (lines 0 to 4), the
// dictation font (5 to 10), the colour of new text (11), the background (12) and the pause option
// (13). Each line is applied on its own, so a bad line spoils nothing else. Returns the display mode
// of line 14 (0 when unreadable).
int applySettingLines(const SettingLines& lines, StartUpTargets& targets);

struct ExitSources {
  const SettingsWindow& window;
  components::RichTextBox& rtb;
  bool pauseBeforeRepeat = false;
  int playMode = 0;
  PlaceLines separateWindowPlace;  // lines 15 to 18
};

// The lines the window would be written with as designed, before anything was applied to it: what
// takes the place of lines that could not be understood.
SettingLines designedSettingLines(const SettingsWindow& window, components::RichTextBox& rtb);

// UEnd's first step: the lines as they are to be written. Lines 5 to 11 keep their values when the
// dictation area is empty.
void collectSettingLines(SettingLines& lines, const ExitSources& sources);

// What the save-changes prompt answered; Unchanged when the text had not changed and nothing was asked.
enum class SaveAnswer { Unchanged, Yes, No, Cancel };
enum class ExitOutcome { Terminate, KeepRunning };

inline const char* const kConfirmExitText = "确认退出？";

// UEnd's last step: by the prompt's answer, terminate, keep running, or (text unchanged) ask
// "确认退出？" with No as the default button.
ExitOutcome exitDecision(SaveAnswer answer, components::MessageBox& messages);

}  // namespace loopora
