#pragma once
// Everything Form1 composes for getting media in, the display modes, the layout and the help menu:
// the About and separate video windows, the mode commands, the media commands and Resiz. It plugs
// itself into Form1's parts and menu commands; create it before Form1 is loaded.
#include "app/DictationDocument.h"
#include "app/DisplayModes.h"
#include "app/Form1.h"
#include "app/Form2.h"
#include "app/Form3.h"
#include "app/HelpCommands.h"
#include "app/Layout.h"
#include "app/MediaSources.h"
#include "platform/components/drives/OpticalDrives.h"
#include "platform/components/shell/FolderBrowser.h"
#include "platform/components/shell/Shell.h"

namespace loopora {

struct Form1ShellServices {
  components::FolderBrowser& folders;
  const components::DriveSource& drives;
  components::Shell& shell;
  // Whether Settings.set exists now (the separate window asks when it is created).
  std::function<bool()> settingsFileExists;
  components::MediaOutput playerOutput = components::MediaOutput::Devices;
};

class Form1Shell final : private MediaSourcesHost {
 public:
  Form1Shell(Form1& form1, DictationDocument& dictation, Form1ShellServices services);

  DisplayModes& modes() { return modes_; }
  MediaSources& media() { return media_; }
  Form2& about() { return about_; }
  Form3& separateWindow() { return form3_; }
  void Resiz() { loopora::Resiz(form1_, modes_.playMode()); }

 private:
  void plugIntoForm1();
  void showPictures();

  // MediaSourcesHost
  components::MediaPlayer* player() override { return modes_.player(); }
  void setCaption(const std::string& caption) override { form1_.setCaption(caption); }
  void clearRegion() override;
  void resetOneKeyStep() override { form1_.practice().oneKeyStep = 0; }
  bool askSaveBeforeMediaChange() override;
  std::string withoutExtension(const std::string& path) override { return Ls(path); }
  void loadDictation(const std::string& file) override { dictation_.loadBoth(file); }
  void clearDictation() override { dictation_.clearBoth(); }
  void setHasDictPath(bool has) override { dictation_.setHasDictPath(has); }
  void setDictPath(const std::string& path) override { dictation_.setDictPath(path); }
  void focusDictation() override { form1_.rtb().setFocus(); }
  int playMode() override { return modes_.playMode(); }
  void switchToSeparateVideo() override { modes_.mnuIndV_Click(); }

  Form1& form1_;
  DictationDocument& dictation_;
  Form1ShellServices services_;
  Form2 about_;
  Form3 form3_;
  SeparateVideoForm separateVideo_;
  DisplayModes modes_;
  MediaSources media_;
  HelpCommands help_;
};

}  // namespace loopora
