// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/media/UnplayableMediaNotice.h"

#include <filesystem>
#include <vector>

#include "app/core/practice/RepeatEngine.h"
#include "app/core/practice/TimeText.h"
#include "app/ui/ProgramTitle.h"
#include "app/ui/forms/Form1.h"
#include "app/ui/forms/Layout.h"
#include "platform/components/player/MpvPlayer.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Display.h"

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

std::string nameOf(const std::string& url) {
  const std::string name = std::filesystem::path(pathOf(url)).filename().string();
  return name.empty() ? pathOf(url) : name;
}

std::string noticeText(const std::string& name, const std::string& reason) {
  return "无法播放“" + name + "”：" + reason;
}

// Where each character of `text` starts (UTF-8).
std::vector<std::size_t> characterStarts(const std::string& text) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  return starts;
}

// `name` with all but `kept` characters taken out of its middle and "…" in their place.
std::string shortened(const std::string& name, const std::vector<std::size_t>& starts, std::size_t kept) {
  const std::size_t tail = kept / 2, head = kept - tail;
  const std::size_t headEnd = head < starts.size() ? starts[head] : name.size();
  const std::size_t tailStart = tail > 0 ? starts[starts.size() - tail] : name.size();
  return name.substr(0, headEnd) + "…" + name.substr(tailStart);
}

}  // namespace

std::string unplayableText(const std::string& url, const components::PlaybackFailure& failure) {
  return noticeText(nameOf(url), reasonText(failure));
}

std::string unplayableTextWithin(const std::string& url, const components::PlaybackFailure& failure,
                                 const std::function<bool(const std::string&)>& fits) {
  const std::string name = nameOf(url);
  const std::string reason = reasonText(failure);
  if (fits(noticeText(name, reason))) return noticeText(name, reason);
  // The most characters of the name that still fit, found by halving.
  const std::vector<std::size_t> starts = characterStarts(name);
  std::size_t low = 0, high = starts.size();
  while (low < high) {
    const std::size_t middle = (low + high + 1) / 2;
    if (fits(noticeText(shortened(name, starts, middle), reason))) low = middle;
    else high = middle - 1;
  }
  return noticeText(shortened(name, starts, low), reason);
}

void UnplayableMediaNotice::follow(components::MediaPlayer* player) {
  const std::optional<components::PlaybackFailure> failure = player ? player->failure() : std::nullopt;
  if (!failure) {
    if (shownFor_) hide();
    return;
  }
  const std::string url = player->URL();
  if (shownFor_ != url) show(url, *failure);
  // The strip narrows when the sentence list appears beside the dictation area.
  else if (form1_.get<forms::Label>(kNoticeLabel).width() != fittedWidth_) fitCaption();
}

void UnplayableMediaNotice::show(const std::string& url, const components::PlaybackFailure& failure) {
  shownFor_ = url;
  auto& notice = form1_.get<forms::Label>(kNoticeLabel);
  failure_ = failure;
  notice.setToolTipText(pathOf(url));
  notice.setVisible(true);
  showAsEmptyItem();
  if (relayout_) relayout_();
  fitCaption();
}

void UnplayableMediaNotice::fitCaption() {
  auto& notice = form1_.get<forms::Label>(kNoticeLabel);
  fittedWidth_ = notice.width();
  const int room = fittedWidth_ - kStripTextMargin;
  const auto fits = [&](const std::string& text) {
    return forms::currentDisplay().measureText(notice.font(), text).width <= room;
  };
  const std::string caption = unplayableTextWithin(*shownFor_, *failure_, fits);
  notice.setCaption(caption);
  // Where not even the name given way entirely makes it fit (a narrow video-mode column beside the
  // sentence list), the strip wraps the text onto more lines rather than cut the reason.
  const bool wrap = !fits(caption);
  if (!wrap && !notice.wordWrap()) return;
  notice.setWordWrap(wrap);
  if (relayout_) relayout_();
}

void UnplayableMediaNotice::hide() {
  shownFor_.reset();
  failure_.reset();
  auto& notice = form1_.get<forms::Label>(kNoticeLabel);
  notice.setVisible(false);
  notice.setWordWrap(false);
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
