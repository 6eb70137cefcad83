// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/richtext/RichTextBox.h"

#include "platform/components/richtext/TextValue.h"

namespace components {

bool RichTextBox::setFontFromText(FontAttribute attribute, std::string_view value) {
  if (attribute == FontAttribute::Name) return setFontName(value);
  if (attribute == FontAttribute::Size) {
    const auto points = numberFromText(value);
    // A value that is no number, or a size setFontSize refuses, returns false before anything
    // changes.
    return points && setFontSize(*points);
  }
  // Only flag attributes get here; a value flagFromText cannot read is refused before any setter
  // runs.
  const auto on = flagFromText(value);
  if (!on) return false;
  switch (attribute) {
    case FontAttribute::Bold: setFontBold(*on); break;
    case FontAttribute::Italic: setFontItalic(*on); break;
    case FontAttribute::Strikethrough: setFontStrikethrough(*on); break;
    case FontAttribute::Underline: setFontUnderline(*on); break;
    default: return false;
  }
  return true;
}

FileLoad RichTextBox::loadFile(const std::string& path) {
  // All three steps run on the calling thread, so the read blocks it until the file is in.
  auto load = beginLoad(path);
  load->read();
  return endLoad(std::move(load));
}

}  // namespace components
