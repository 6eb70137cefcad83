// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/media/UnplayableMediaNotice.h"

#include <filesystem>

#include "app/core/practice/RepeatEngine.h"
#include "app/core/practice/TimeText.h"
#include "app/ui/ProgramTitle.h"
#include "app/ui/forms/Form1.h"
#include "platform/components/player/MpvPlayer.h"
#include "platform/forms/Controls.h"

namespace loopora {
namespace {

using components::PlaybackProblem;

// The designed width of the region marker, as before anything was loaded.
constexpr int kEmptyMarkerWidth = 15;

std::string reasonText(const components::PlaybackFailure& failure) {
  switch (failure.problem) {
    case PlaybackProblem::Missing: return "找不到这个文件";
    case PlaybackProblem::Empty: return "文件是空的（0 字节）";
    case PlaybackProblem::Unreadable: return "文件无法打开";
    case PlaybackProblem::UnknownFormat: return "不是可以播放的音频或视频文件，或者文件已损坏";
    case PlaybackProblem::NothingToPlay: return "文件中没有可以播放的声音或图像";
    case PlaybackProblem::Other: break;
  }
  return "播放器无法打开它（" + failure.detail + "）";
}

std::string pathOf(const std::string& url) { return components::localPathOfFileUrl(url).value_or(url); }

}  // namespace

std::string unplayableText(const std::string& url, const components::PlaybackFailure& failure) {
  const std::string name = std::filesystem::path(pathOf(url)).filename().string();
  return "无法播放“" + (name.empty() ? pathOf(url) : name) + "”：" + reasonText(failure);
}

void UnplayableMediaNotice::follow(components::MediaPlayer* player) {
  const std::optional<components::PlaybackFailure> failure = player ? player->failure() : std::nullopt;
  if (!failure) {
    if (shownFor_) hide();
    return;
  }
  const std::string url = player->URL();
  if (shownFor_ != url) show(url, *failure);
}

void UnplayableMediaNotice::show(const std::string& url, const components::PlaybackFailure& failure) {
  shownFor_ = url;
  auto& notice = form1_.get<forms::Label>(kNoticeLabel);
  notice.setCaption(unplayableText(url, failure));
  notice.setToolTipText(pathOf(url));
  notice.setVisible(true);
  showAsEmptyItem();
  if (relayout_) relayout_();
}

void UnplayableMediaNotice::hide() {
  shownFor_.reset();
  form1_.get<forms::Label>(kNoticeLabel).setVisible(false);
  if (relayout_) relayout_();
}

// As before any item was loaded: the caption names no file, and the region, the length and the
// position are all zero.
void UnplayableMediaNotice::showAsEmptyItem() {
  PracticeState& practice = form1_.practice();
  practice.repStart = 0;
  practice.repEnd = 0;
  practice.mediaLength = 0;
  practice.jumpedBack = false;
  practice.pauseTicks = 0;
  form1_.setCaption(kProgramTitle);
  const std::string zero = Ms2t(0);
  form1_.get<forms::Label>("lblSE").setCaption("复读区间: " + zero + "-" + zero);
  form1_.get<forms::Label>("cmd1").setCaption("当前位置: " + zero);
  form1_.get<forms::Label>("cmd2").setCaption("总时间: " + zero);
  auto& marker = form1_.get<forms::Image>("pP");
  marker.setLeft(kBarLeft);
  marker.setWidth(kEmptyMarkerWidth);
}

}  // namespace loopora
