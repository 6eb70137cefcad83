// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/Lifecycle.h"

#include "app/core/settings/ScreenFit.h"
#include "app/ui/ProgramTitle.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/components/richtext/TextValue.h"

namespace loopora {
namespace {

using components::FontAttribute;

// A whole number the way a property converts text: the whole text must be a number (blanks
// around it allowed), rounded half to even, within 32 bits.
std::optional<std::int64_t> wholeNumber(std::string_view text) {
  const auto number = components::numberFromText(text);
  if (!number || !std::isfinite(*number)) return std::nullopt;
  const double rounded = std::nearbyint(*number);
  if (rounded < std::numeric_limits<std::int32_t>::min() || rounded > std::numeric_limits<std::uint32_t>::max())
    return std::nullopt;
  return static_cast<std::int64_t>(rounded);
}

std::optional<win::COLORREF> colourFromText(std::string_view text) {
  const auto number = wholeNumber(text);
  if (!number) return std::nullopt;
  return static_cast<win::COLORREF>(static_cast<std::uint32_t>(*number));
}

int twips(std::string_view line) { return twipsFromNumber(leadingNumber(line)); }

// A damaged file must not put the window off the screen or make it larger than the screen.
void applyGeometry(const SettingLines& lines, SettingsWindow& window, TwipsSize screen) {
  const TwipsRect place = keptOnScreen({twips(lines[3]), twips(lines[4]), twips(lines[0]), twips(lines[1])}, screen,
                                       {kMinWindowWidth, kMinWindowHeight});
  window.setWidth(place.width);
  window.setHeight(place.height);
  window.setWindowState(twips(lines[2]));
  // A maximized window cannot be moved; it keeps its designed place for when it is restored.
  if (window.windowState() == window_state::kMaximized) return;
  window.setLeft(place.left);
  window.setTop(place.top);
}

void applyFont(const SettingLines& lines, components::RichTextBox& rtb) {
  const FontAttribute order[] = {FontAttribute::Name, FontAttribute::Bold, FontAttribute::Italic,
                                 FontAttribute::Size, FontAttribute::Strikethrough, FontAttribute::Underline};
  for (int i = 0; i < 6; ++i)
    if (!lines[5 + i].empty()) rtb.setFontFromText(order[i], lines[5 + i]);
}

// The colour for new text can only be given to a selection, so two placeholder letters carry it
// and leave it behind as the typing format when they are removed.
void applyTextColour(const std::string& line, components::RichTextBox& rtb) {
  rtb.setText("ab");
  rtb.setSelStart(0);
  rtb.setSelLength(2);
  if (auto colour = colourFromText(line)) rtb.setSelColor(*colour);
  rtb.setSelLength(0);
  rtb.setText("");
}

// A colour as a signed 32-bit decimal number (system colours, with the top bit set, are negative).
std::string colourText(win::COLORREF colour) {
  return std::to_string(static_cast<std::int32_t>(static_cast<std::uint32_t>(colour)));
}

void collectWindowLines(SettingLines& lines, const SettingsWindow& window) {
  const int state = window.windowState();
  if (state == window_state::kNormal) {
    lines[0] = numberText(float(window.width()));
    lines[1] = numberText(float(window.height()));
    lines[2] = "0";
    lines[3] = numberText(float(window.left()));
    lines[4] = numberText(float(window.top()));
    return;
  }
  lines[0] = "8820";
  lines[1] = "7470";
  lines[2] = state == window_state::kMaximized ? "2" : "0";
  lines[3] = "945";
  lines[4] = "600";
}

void collectFontLines(SettingLines& lines, components::RichTextBox& rtb) {
  if (rtb.textEmpty()) return;
  rtb.setSelStart(0);
  rtb.setSelLength(1);
  lines[5] = rtb.selFontName();
  lines[6] = truthText(rtb.selBold());
  lines[7] = truthText(rtb.selItalic());
  lines[8] = numberText(float(rtb.selFontSize()));
  lines[9] = truthText(rtb.selStrikethru());
  lines[10] = truthText(rtb.selUnderline());
  lines[11] = colourText(rtb.selColor());
  rtb.setSelLength(0);
}

}  // namespace

int applySettingLines(const SettingLines& lines, StartUpTargets& targets) {
  applyGeometry(lines, targets.window, targets.screen);
  applyFont(lines, targets.rtb);
  applyTextColour(lines[11], targets.rtb);
  if (auto background = colourFromText(lines[12])) targets.rtb.setBackColor(*background);
  if (auto pause = components::flagFromText(lines[13])) targets.setPauseBeforeRepeat(*pause);
  const auto mode = wholeNumber(lines[14]);
  return mode && *mode >= std::numeric_limits<std::int16_t>::min() && *mode <= std::numeric_limits<std::int16_t>::max()
             ? static_cast<int>(*mode)
             : 0;
}

void collectSettingLines(SettingLines& lines, const ExitSources& sources) {
  collectWindowLines(lines, sources.window);
  collectFontLines(lines, sources.rtb);
  lines[12] = colourText(sources.rtb.backColor());
  lines[13] = truthText(sources.pauseBeforeRepeat);
  // A non-negative number is written with a leading blank where a sign would go: " 1".
  lines[14] = (sources.playMode >= 0 ? " " : "") + std::to_string(sources.playMode);
  for (int i = 0; i < 4; ++i) lines[15 + i] = sources.separateWindowPlace[i];
}

SettingLines designedSettingLines(const SettingsWindow& window, components::RichTextBox& rtb) {
  SettingLines lines;
  // The dictation area is empty at start-up, so the font lines stay empty: the designed font.
  collectSettingLines(lines, {window, rtb, false, 0, placeLines(kSeparateWindowDesigned)});
  return lines;
}

ExitOutcome exitDecision(SaveAnswer answer, components::MessageBox& messages) {
  switch (answer) {
    case SaveAnswer::Unchanged: {
      const components::MessageRequest question{kConfirmExitText, kProgramTitle, components::MessageButtons::YesNo,
                                                components::MessageIcon::Question, components::DefaultButton::Second};
      return messages.show(question) == components::MessageResult::Yes ? ExitOutcome::Terminate
                                                                       : ExitOutcome::KeepRunning;
    }
    case SaveAnswer::No:
      return ExitOutcome::Terminate;
    case SaveAnswer::Yes:
    case SaveAnswer::Cancel:
      break;
  }
  return ExitOutcome::KeepRunning;
}

}  // namespace loopora
