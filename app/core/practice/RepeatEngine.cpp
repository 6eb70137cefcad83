// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/practice/RepeatEngine.h"

#include "app/core/practice/PlayerReads.h"

#include <cmath>
#include <optional>

#include "app/core/practice/TimeText.h"

namespace loopora {
namespace {

namespace ps = components::play_state;

// The engine repeats when the position is within 30 ms (one and a half ticks) of the region's end.
constexpr double kTolerance = 0.03;

void pauseBeforeRepeat(PracticeState& state, components::MediaPlayer* player, RepeatView& view) {
  const int pauseTicks = view.pauseTicksBeforeRepeat();
  if (state.jumpedBack && view.pauseBeforeRepeat() && state.pauseTicks <= pauseTicks) {
    ++state.pauseTicks;
    if (player) player->pause();
  }
  if (state.pauseTicks > pauseTicks) {
    if (player) player->play();
    state.pauseTicks = 0;
  }
}

void refreshMenus(components::MediaPlayer* player, RepeatView& view) {
  view.setMenuEnabled(EngineMenu::Save, view.hasDictPath());
  view.setMenuEnabled(EngineMenu::SaveAs, !view.dictationEmpty());
  view.setMenuEnabled(EngineMenu::OneKey, stateOf(player) == ps::kPlaying);
}

void placeMarker(const PracticeState& state, RepeatView& view) {
  if (state.mediaLength == 0) return;
  const double scale = double(view.barWidth()) / state.mediaLength;
  view.setMarkerLeft(int(std::lround(state.repStart * scale + kBarLeft)));
  const double width = (double(state.repEnd) - state.repStart) * scale;
  if (width >= 0) view.setMarkerWidth(int(std::lround(width)));
}

bool running(std::optional<int> playState) {
  if (!playState) return false;
  switch (*playState) {
    case ps::kUndefined:
    case ps::kStopped:
    case ps::kPaused:
    case ps::kTransitioning:
      return false;
    default:
      return true;
  }
}

void refreshLabels(const PracticeState& state, components::MediaPlayer* player, RepeatView& view) {
  view.setRegionText("复读区间: " + Ms2t(state.repStart) + "-" + Ms2t(state.repEnd));
  if (auto now = positionOf(player)) view.setPositionText("当前位置: " + Ms2t(*now));
  view.setLengthText("总时间: " + Ms2t(state.mediaLength));
}

bool atItemEnd(const PracticeState& state, float cur) { return double(cur) >= double(state.mediaLength) - kTolerance; }

void advancePlayListAtEnd(const PracticeState& state, float cur, components::MediaPlayer* player, RepeatView& view) {
  if (view.playListCount() > 1 && view.playListInTurn() && stateOf(player) == ps::kPlaying && atItemEnd(state, cur))
    view.advancePlayList();
}

// The region the player repeats by itself, exactly at its end; none where the tick's own seek must
// do it: a region that ends with the item while a play list moves on at the item's end, since the
// tick has to see that end.
std::optional<components::RepeatRegion> regionForPlayer(const PracticeState& state, RepeatView& view) {
  const bool listMovesOn = view.playListCount() > 1 && view.playListInTurn();
  if (listMovesOn && double(state.repEnd) >= double(state.mediaLength) - kTolerance) return std::nullopt;
  using AtEnd = components::RepeatRegion::AtEnd;
  return components::RepeatRegion{state.repStart, state.repEnd, view.pauseBeforeRepeat() ? AtEnd::Hold : AtEnd::Wrap};
}

void keepInsideRegion(PracticeState& state, float cur, components::MediaPlayer* player) {
  const bool playing = stateOf(player) == ps::kPlaying;
  const bool wrapped = player->takeRegionWrap();
  const double end = state.repEnd;
  const bool nearEnd = double(cur) >= end - kTolerance;
  const bool beforeStart = double(cur) < double(state.repStart) - kTolerance;
  // A player that repeats the region itself does so exactly at its end: the last 30 ms are its own.
  const bool leftToPlayer = nearEnd && double(cur) < end && player->repeatsRegion();
  if (playing && wrapped) {
    // Already back at the start: a position read before the wrap must not move it a second time.
    state.jumpedBack = true;
  } else if (playing && (beforeStart || (nearEnd && !leftToPlayer))) {
    state.jumpedBack = true;
    player->setCurrentPosition(state.repStart);
  } else {
    state.jumpedBack = false;
  }
}

}  // namespace

bool pauseBeforeRepeatCounting(const PracticeState& state, RepeatView& view) {
  const int pauseTicks = view.pauseTicksBeforeRepeat();
  return (state.jumpedBack && view.pauseBeforeRepeat() && state.pauseTicks <= pauseTicks) ||
         state.pauseTicks > pauseTicks;
}

void Timer1Tick(PracticeState& state, components::MediaPlayer* player, RepeatView& view) {
  const float cur = positionOf(player).value_or(0.0f);
  pauseBeforeRepeat(state, player, view);
  refreshMenus(player, view);
  placeMarker(state, view);
  if (!running(stateOf(player))) return;
  // A new item's length comes a moment after it starts to play; until then nothing is known of it
  // (the length of the item before is not its own).
  const auto length = player->duration();
  if (!length) return;
  state.mediaLength = float(*length);
  if (state.repEnd == 0) state.repEnd = state.mediaLength;
  player->setRepeatRegion(regionForPlayer(state, view));
  refreshLabels(state, player, view);
  advancePlayListAtEnd(state, cur, player, view);
  keepInsideRegion(state, cur, player);
}

}  // namespace loopora
