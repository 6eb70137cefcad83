// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a media load changes beyond the media controls, on Form1, the dictation document and the
// display modes.
#include "app/ui/dictation/DictationDocument.h"
#include "app/ui/forms/Form1.h"
#include "app/ui/media/DisplayModes.h"
#include "app/ui/media/MediaSources.h"

namespace loopora {

// Hands each step of a media load on to Form1, the dictation document or the display modes. It
// holds all three by reference, so they must outlive it.
class Form1MediaTargets final : public MediaTargets {
 public:
  Form1MediaTargets(Form1& form1, DictationDocument& dictation, DisplayModes& modes)
      : form1_(form1), dictation_(dictation), modes_(modes) {}

  components::MediaPlayer* player() override { return modes_.player(); }
  void setCaption(const std::string& caption) override { form1_.setCaption(caption); }
  // Setting repStart and repEnd both to zero drops the repeat region, so newly loaded media starts
  // without one.
  void clearRegion() override {
    form1_.practice().repStart = 0;
    form1_.practice().repEnd = 0;
  }
  void resetOneKeyStep() override { form1_.practice().oneKeyStep = 0; }
  // Only a Cancel answer stops the media change; Yes, No and an unchanged text all let the load go
  // on.
  bool askSaveBeforeMediaChange() override { return dictation_.AskSave(AskSaveForm::Media) != SaveAnswer::Cancel; }
  std::string withoutExtension(const std::string& path) override { return Ls(path); }
  bool loadDictation(const std::string& file) override { return dictation_.loadBoth(file); }
  void clearDictation() override { dictation_.clearBoth(); }
  void setHasDictPath(bool has) override { dictation_.setHasDictPath(has); }
  void setDictPath(const std::string& path) override { dictation_.setDictPath(path); }
  void focusDictation() override { form1_.rtb().setFocus(); }
  int playMode() override { return modes_.playMode(); }
  // Calls the display modes' mnuIndV_Click handler directly, so the switch takes the same path as
  // that handler.
  void switchToSeparateVideo() override { modes_.mnuIndV_Click(); }

 private:
  Form1& form1_;
  DictationDocument& dictation_;
  DisplayModes& modes_;
};

}  // namespace loopora
