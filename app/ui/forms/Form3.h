// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The separate video window: a topmost, resizable tool window outside the task bar whose only
// control is the player Mp1. It is created when first needed, hidden by the audio and video modes
// and destroyed when the learner closes it; its place lives in lines 15 to 18 of the settings.
#include <functional>
#include <memory>

#include "app/core/settings/SeparateWindowPlace.h"
#include "app/core/settings/SettingsFile.h"
#include "app/ui/media/DisplayModes.h"
#include "platform/components/playback/MediaPlayer.h"
#include "platform/forms/ComponentHost.h"
#include "platform/forms/Form.h"

namespace loopora {

// The player of a media player place, giving the place one when it has none.
using PlayerFor = std::function<components::MediaPlayer&(forms::MediaPlayerHost&)>;

struct Form3Services {
  SettingLines& settingLines;
  // Whether Settings.set exists now (asked each time the window is created).
  std::function<bool()> settingsFileExists;
  PlayerFor playerFor;
  // The learner is closing the window; its player is still there.
  std::function<void()> closing;
};

class Form3 : public forms::Form {
 public:
  Form3(std::shared_ptr<const forms::FormDesign> design, Form3Services services);

  // Mp1's player; creates the window first when it does not exist.
  components::MediaPlayer& Mp1Player();

  // Lines 15 to 18 as the exit writes them: the window's place while it exists, else the stored
  // lines when there are any (read at start-up or stored at a close), else the designed place.
  PlaceLines placeForSettings(bool settingsWereRead) const;

 private:
  void Form_Load();
  void Form_Resize();
  void Form_Unload();
  WindowPlace place() const { return {width(), height(), left(), top()}; }

  Form3Services services_;
  bool closedThisRun_ = false;
};

// Form3 as the display modes see it.
class SeparateVideoForm final : public SeparateVideoWindow {
 public:
  explicit SeparateVideoForm(Form3& form) : form_(form) {}
  components::MediaPlayer& player() override { return form_.Mp1Player(); }
  void show() override { form_.show(); }
  void hide() override { form_.hide(); }

 private:
  Form3& form_;
};

}  // namespace loopora
