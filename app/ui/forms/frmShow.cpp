// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/forms/frmShow.h"

#include "app/ui/SharedFiles.h"
#include "platform/forms/Timer.h"

namespace loopora {

frmShow::frmShow(std::shared_ptr<const forms::FormDesign> design, std::function<void()> showMainWindow)
    : forms::Form(std::move(design)), showMainWindow_(std::move(showMainWindow)) {
  onLoad.connect([this] { Form_Load(); });
  // Any mouse press ends the splash early.
  onMouseDown.connect([this](const forms::MouseEvent&) { finish(); });
  get<forms::Timer>("Timer1").onTimer.connect([this] { Timer1_Timer(); });
}

void frmShow::Form_Load() {
  setPicture(sharedPicture("splash.png"));
  const forms::ScreenInfo screen = forms::currentScreen();
  // The window is centred on the screen: a 15360-twip-wide screen and a 6000-twip form give a left
  // of 4680.
  setLeft((screen.widthTwips() - width()) / 2);
  setTop((screen.heightTwips() - height()) / 2);
}

void frmShow::Timer1_Timer() {
  ++ticks_;
  // Because of the >=, ticks that come after the fourth still finish; finish ignores them once it
  // has run.
  if (ticks_ >= kSplashTicks) finish();
}

// The main window comes up once, whichever of the timer and the mouse is first.
void frmShow::finish() {
  if (finished_) return;
  finished_ = true;
  // The splash is unloaded before the main window is shown.
  unload();
  if (showMainWindow_) showMainWindow_();
}

}  // namespace loopora
