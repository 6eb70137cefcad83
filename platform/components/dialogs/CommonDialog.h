// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The common dialog: one object serves the open, save, font, colour and printer dialogs of a form.
// Every property keeps its value from one use to the next until a caller sets it. A show call
// returns false when it fails, and Cancel is such a failure while cancelError() is true; with
// cancelError() false, Cancel returns true and leaves every property as it was.
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

namespace components {

// Values of flags(), with the platform's names and meanings.
namespace cdl {
inline constexpr long CF_SCREENFONTS = 0x1;
inline constexpr long CF_PRINTERFONTS = 0x2;
inline constexpr long CF_BOTH = 0x3;
inline constexpr long CF_EFFECTS = 0x100;
inline constexpr long CF_APPLY = 0x200;
inline constexpr long CF_TTONLY = 0x40000;
inline constexpr long CC_RGBINIT = 0x1;
inline constexpr long CC_FULLOPEN = 0x2;
inline constexpr long CC_PREVENTFULLOPEN = 0x4;
inline constexpr long PD_ALLPAGES = 0x0;
inline constexpr long PD_SELECTION = 0x1;
inline constexpr long PD_PAGENUMS = 0x2;
inline constexpr long PD_NOSELECTION = 0x4;
inline constexpr long PD_NOPAGENUMS = 0x8;
inline constexpr long PD_RETURNDC = 0x100;
inline constexpr long OFN_OVERWRITEPROMPT = 0x2;
inline constexpr long OFN_FILEMUSTEXIST = 0x1000;
}  // namespace cdl

// One entry of a filter "description|pattern;pattern|description|pattern".
struct FileFilter {
  std::string description;
  std::vector<std::string> patterns;  // such as "*.txt" or "*.mp*g"
  friend bool operator==(const FileFilter&, const FileFilter&) = default;
};
std::vector<FileFilter> parseFilter(const std::string& filter);
// The entry as a file dialog lists it, "description (*.a *.b)": a description that already ends in
// its patterns in parentheses ("文本文件(*.txt)") does not get them a second time.
std::string filterLabel(const FileFilter& entry);

enum class DialogKind { Open, Save, Font, Color, Printer };
enum class DialogAnswer { Ok, Cancel };

class CommonDialog {
 public:
  virtual ~CommonDialog() = default;

  bool cancelError() const { return cancelError_; }
  void setCancelError(bool on) { cancelError_ = on; }
  const std::string& filter() const { return filter_; }
  void setFilter(std::string filter) { filter_ = std::move(filter); }
  // Before showing: the name offered; after OK in a file dialog: the full path chosen.
  const std::string& fileName() const { return fileName_; }
  void setFileName(std::string name) { fileName_ = std::move(name); }
  // Which entry of the filter (from 1) is chosen: offered before showing, the learner's after OK.
  int filterIndex() const { return filterIndex_; }
  void setFilterIndex(int index) { filterIndex_ = index; }
  long flags() const { return flags_; }
  void setFlags(long flags) { flags_ = flags; }

  const std::string& fontName() const { return fontName_; }
  void setFontName(std::string name) { fontName_ = std::move(name); }
  bool fontBold() const { return fontBold_; }
  void setFontBold(bool on) { fontBold_ = on; }
  bool fontItalic() const { return fontItalic_; }
  void setFontItalic(bool on) { fontItalic_ = on; }
  double fontSize() const { return fontSize_; }
  void setFontSize(double points) { fontSize_ = points; }
  bool fontStrikethru() const { return fontStrikethru_; }
  void setFontStrikethru(bool on) { fontStrikethru_ = on; }
  bool fontUnderline() const { return fontUnderline_; }
  void setFontUnderline(bool on) { fontUnderline_ = on; }
  // 0x00BBGGRR: the font dialog's text colour and the colour dialog's result.
  win::COLORREF color() const { return color_; }
  void setColor(win::COLORREF color) { color_ = color; }

  // After a confirmed printer dialog: the chosen printer's context, for RichTextBox::selPrint.
  win::HDC hDC() const { return hDC_; }

  [[nodiscard]] bool showOpen() { return finish(run(DialogKind::Open)); }
  [[nodiscard]] bool showSave() { return finish(run(DialogKind::Save)); }
  [[nodiscard]] bool showFont() { return finish(run(DialogKind::Font)); }
  [[nodiscard]] bool showColor() { return finish(run(DialogKind::Color)); }
  [[nodiscard]] bool showPrinter() { return finish(run(DialogKind::Printer)); }

  // Whether the system offers any printer at all.
  virtual bool systemHasPrinter() const = 0;

 protected:
  // Shows one dialog from the current properties; on Ok, stores its result in them.
  virtual DialogAnswer run(DialogKind kind) = 0;
  void setHDC(win::HDC context) { hDC_ = context; }

 private:
  bool finish(DialogAnswer answer) const { return answer == DialogAnswer::Ok || !cancelError_; }

  bool cancelError_ = false;
  std::string filter_;
  std::string fileName_;
  int filterIndex_ = 1;
  long flags_ = 0;
  std::string fontName_;
  bool fontBold_ = false;
  bool fontItalic_ = false;
  double fontSize_ = 8;
  bool fontStrikethru_ = false;
  bool fontUnderline_ = false;
  win::COLORREF color_ = 0;
  win::HDC hDC_ = 0;
};

}  // namespace components
