// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/media/WaveformBar.h"

#include <algorithm>
#include <cmath>

#include "app/core/waveform/WaveformColumns.h"
#include "platform/user/SystemColors.h"
#include "platform/user/SystemParameters.h"

namespace loopora {
namespace {

// System colours come as 0x00BBGGRR; pictures hold 0x00RRGGBB.
std::uint32_t pictureColour(std::uint32_t colorref) {
  return ((colorref & 0xFFu) << 16) | (colorref & 0xFF00u) | ((colorref >> 16) & 0xFFu);
}

std::uint32_t system(int index) { return pictureColour(user::GetSysColor(index)); }

// A marker that shows nothing and still takes its clicks: a one-pixel icon whose mask leaves it clear.
forms::Picture clearMarker() {
  forms::Picture picture;
  picture.type = ole::PictureType::Icon;
  picture.color = image::Image(1, 1, 0);
  picture.mask = image::Image(1, 1, 0xFFFFFF);
  return picture;
}

// The column a time falls in, on a bar of `columns` columns for an item of `length` seconds.
int columnOf(double seconds, double length, int columns) {
  return int(std::floor(std::clamp(seconds / length, -1.0, 2.0) * columns));
}

}  // namespace

waveform::WaveformColours waveformColours(bool highContrast) {
  if (highContrast) {
    // Only the scheme's own pairs, each drawn on the background it is meant for.
    return {system(user::COLOR_WINDOW),     system(user::COLOR_WINDOWTEXT),    system(user::COLOR_HIGHLIGHT),
            system(user::COLOR_HIGHLIGHT),  system(user::COLOR_HIGHLIGHTTEXT), system(user::COLOR_HIGHLIGHTTEXT),
            system(user::COLOR_WINDOWTEXT), system(user::COLOR_WINDOWTEXT),    system(user::COLOR_HIGHLIGHTTEXT)};
  }
  // The plain bar's blues, and the marker's orange for the region.
  return {0xEBF1F8, 0x7698C2, 0x1F4E8C, 0xFFE2BD, 0xD08A3C, 0x8A4A00, 0xE67E22, 0xC81E1E, 0xC81E1E};
}

bool desktopHighContrast() {
  user::HIGHCONTRAST hc;
  return user::SystemParametersInfo(user::SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0) &&
         (hc.dwFlags & user::HCF_HIGHCONTRASTON);
}

WaveformBar::WaveformBar(forms::Image& bar, forms::Image& marker, pauses::LevelTrackCache cache)
    : bar_(bar), marker_(marker), cache_(std::move(cache)) {}

void WaveformBar::follow(const std::filesystem::path& media, bool mayDecode, const PracticeState& practice,
                         std::optional<double> position) {
  if (media != media_) restart(media);
  if (!started_ && mayDecode && !media_.empty()) {
    job_ = std::make_unique<waveform::WaveformJob>(media_, cache_);
    started_ = true;
  }
  if (job_ && job_->finished()) takeResult();
  if (track_ && bar_.visible()) draw(practice, position);
}

void WaveformBar::restart(const std::filesystem::path& media) {
  job_.reset();  // cancels the reading for the previous item
  media_ = media;
  started_ = false;
  track_.reset();
  problem_.clear();
  showPlain();
}

void WaveformBar::takeResult() {
  if (auto read = job_->takeResult()) {
    track_ = std::move(read->track);
    problem_ = std::move(read->error);
  }
  job_.reset();
}

void WaveformBar::draw(const PracticeState& practice, std::optional<double> position) {
  const int columns = forms::pixelsFromTwips(bar_.width());
  const int rows = forms::pixelsFromTwips(bar_.height());
  // Before the player knows the item's length, the decoded length stands in for it.
  const double length = practice.mediaLength > 0 ? double(practice.mediaLength) : track_->length();
  if (columns <= 0 || rows <= 0 || !(length > 0)) return;
  if (columns != columns_ || length != length_) {
    heights_ = waveform::columnHeights(*track_, length, columns);
    columns_ = columns;
    length_ = length;
    drawn_.reset();
  }
  Drawn now{rows, {}, waveformColours(desktopHighContrast())};
  if (position) now.marks.position = columnOf(*position, length, columns);
  if (practice.repEnd > practice.repStart) {
    now.marks.regionLeft = columnOf(practice.repStart, length, columns);
    now.marks.regionRight = std::max(now.marks.regionLeft + 1, int(std::ceil(practice.repEnd / length * columns)));
  }
  if (drawn_ == now) return;
  if (!shown_) {
    plainBar_ = bar_.picture();
    plainMarker_ = marker_.picture();
    marker_.setPicture(clearMarker());
    shown_ = true;
  }
  forms::Picture picture;
  picture.type = ole::PictureType::Bitmap;
  picture.color = waveform::drawWaveform(heights_, rows, now.marks, now.colours);
  bar_.setPicture(std::move(picture));
  drawn_ = now;
}

void WaveformBar::showPlain() {
  drawn_.reset();
  columns_ = 0;
  heights_.clear();
  if (!shown_) return;
  bar_.setPicture(std::move(plainBar_));
  marker_.setPicture(std::move(plainMarker_));
  shown_ = false;
}

}  // namespace loopora
