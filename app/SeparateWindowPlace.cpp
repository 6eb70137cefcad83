#include "app/SeparateWindowPlace.h"

namespace loopora {
namespace {

int lineNumber(const SettingLines& lines, int index) { return int(leadingNumber(lines[std::size_t(index)])); }

}  // namespace

WindowPlace separateWindowStartPlace(const SettingLines& lines, bool settingsFileExists) {
  WindowPlace place = kSeparateWindowDesigned;
  if (!settingsFileExists) return place;
  const int width = lineNumber(lines, kSeparateWindowFirstLine);
  const int height = lineNumber(lines, kSeparateWindowFirstLine + 1);
  if (width > 0) place.width = width;
  if (height > 0) place.height = height;
  place.left = lineNumber(lines, kSeparateWindowFirstLine + 2);
  place.top = lineNumber(lines, kSeparateWindowFirstLine + 3);
  return place;
}

std::array<std::string, 4> placeLines(const WindowPlace& place) {
  return {std::to_string(place.width), std::to_string(place.height), std::to_string(place.left),
          std::to_string(place.top)};
}

void storeSeparateWindowPlace(SettingLines& lines, const WindowPlace& place) {
  const std::array<std::string, 4> texts = placeLines(place);
  for (std::size_t i = 0; i < texts.size(); ++i) lines[kSeparateWindowFirstLine + i] = texts[i];
}

std::array<std::string, 4> separateWindowLines(const SettingLines& lines) {
  std::array<std::string, 4> texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = lines[kSeparateWindowFirstLine + i];
  return texts;
}

}  // namespace loopora
