// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The notice in the main window for media that cannot be played (a missing, empty or damaged file,
// or one that is no media at all). The player shows no dialogs of its own, so the main window says
// which file failed and why, in the strip lblNotice below the dictation area, and shows the item as
// an empty one: no region, no length, no position. The notice goes when an item plays again.
// It fits the strip, which the sentence list and video mode narrow: a long name is shortened in its
// middle, and where even that is not enough the strip wraps the text onto more lines; the reason is
// never cut.
#include <functional>
#include <optional>
#include <string>

#include "platform/components/playback/MediaPlayer.h"

namespace loopora {

class Form1;

inline constexpr const char* kNoticeLabel = "lblNotice";

// "无法播放“NAME”：REASON" for the item at `url` (a "file://" URL or any other text).
std::string unplayableText(const std::string& url, const components::PlaybackFailure& failure);
// The same, with NAME shortened in its middle ("lesson…final.mp3") until `fits` the whole text;
// the reason is never shortened.
std::string unplayableTextWithin(const std::string& url, const components::PlaybackFailure& failure,
                                 const std::function<bool(const std::string&)>& fits);

class UnplayableMediaNotice {
 public:
  // `relayout` lays out the main window again once the notice has appeared or gone.
  UnplayableMediaNotice(Form1& form1, std::function<void()> relayout)
      : form1_(form1), relayout_(std::move(relayout)) {}

  // At each tick: shows the notice when the player in use cannot play its item, and takes it away
  // once there is no such failure (another item is loading or playing).
  void follow(components::MediaPlayer* player);
  bool shown() const { return shownFor_.has_value(); }

 private:
  void show(const std::string& url, const components::PlaybackFailure& failure);
  void hide();
  void showAsEmptyItem();
  // The caption, fitted to the strip's width as it is laid out now.
  void fitCaption();

  Form1& form1_;
  std::function<void()> relayout_;
  std::optional<std::string> shownFor_;  // the URL the notice speaks of
  std::optional<components::PlaybackFailure> failure_;
  int fittedWidth_ = 0;  // the strip's width the caption was fitted to
};

}  // namespace loopora
