// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a metafile recording context collects: each drawing call becomes a command that replays the
// call on another DC, with coordinates mapped from the recording's frame to the target rectangle.
#include "platform/gdi/DeviceContext.h"

#include <functional>
#include <optional>
#include <vector>

namespace gdi {

// The state of one playback: the target DC, the mapping, and the objects created while playing.
class Playback {
 public:
  Playback(HDC target, const RECT& frame, const RECT& destination);
  ~Playback();
  Playback(const Playback&) = delete;
  Playback& operator=(const Playback&) = delete;

  HDC dc() const { return dc_; }
  POINT point(POINT p) const;
  RECT rect(const RECT& r) const;
  int width(int w) const;
  int height(int h) const;
  // Selects a new object made for this playback; it is deleted when the playback ends.
  void selectOwned(HGDIOBJ object);
  void setClip(const std::optional<RectList>& area);

 private:
  HDC dc_;
  RECT frame_;
  RECT destination_;
  double scaleX_ = 1;
  double scaleY_ = 1;
  std::vector<HGDIOBJ> originals_;  // what the target held before the playback selected its own
  std::vector<HGDIOBJ> owned_;
  HRGN savedClip_ = 0;
  bool hadClip_ = false;
  // The target's drawing state, put back when the playback ends.
  COLORREF textColor_ = 0;
  COLORREF bkColor_ = 0;
  int bkMode_ = 0;
  int rop2_ = 0;
  int stretchMode_ = 0;
  UINT textAlign_ = 0;
  POINT position_;
};

void replayState(HDC hdc, std::uint32_t DeviceContext::*field, std::uint32_t value);
void replayState(HDC hdc, int DeviceContext::*field, int value);

class MetaRecorder {
 public:
  using Command = std::function<void(Playback&)>;

  void add(Command command, const RECT& bounds);
  void addState(Command command) { commands_.push_back(std::move(command)); }
  const std::vector<Command>& commands() const { return commands_; }
  // Union of what the recorded calls touch, in logical pixels; the frame when none was given.
  RECT bounds() const { return bounds_; }

  // Colours, modes and alignment replay through their setters, so a recording played into another
  // recording is recorded again.
  template <class V>
  void recordState(V DeviceContext::*field, V value) {
    addState([field, value](Playback& p) { replayState(p.dc(), field, value); });
  }
  void recordState(POINT DeviceContext::*, POINT) {}  // origins are a property of the recording frame
  void recordSelect(const GdiObject& object);
  void recordClip(const std::optional<RectList>& area);

  std::optional<RECT> frame;  // pixels; set when the metafile was created with a frame

 private:
  std::vector<Command> commands_;
  RECT bounds_{};
  bool hasBounds_ = false;
};

}  // namespace gdi
