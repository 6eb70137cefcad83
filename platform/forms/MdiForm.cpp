// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/forms/MdiForm.h"

#include "platform/forms/PlatformWindow.h"
#include "platform/user/Mdi.h"
#include "platform/user/Message.h"

#include <algorithm>

namespace forms {

MdiForm::~MdiForm() {
  // Documents cannot outlive the window that holds theirs.
  for (Form* document : std::vector<Form*>(documents_)) {
    document->unload(UnloadMode::AppWindows);
    document->setMdiParent(nullptr);
  }
}

Form* MdiForm::activeDocument() const {
  const win::HWND client = clientHwnd();
  if (!client) return nullptr;
  // The MDI client window names the active child; only a window belonging to one of this frame's
  // documents is returned. The active check keeps a null result from matching a document without a
  // window.
  const auto active = win::HWND(user::SendMessage(client, user::WM_MDIGETACTIVE, 0, 0));
  const auto it = std::find_if(documents_.begin(), documents_.end(),
                               [&](const Form* document) { return active && document->hwnd() == active; });
  return it == documents_.end() ? nullptr : *it;
}

void MdiForm::activate(Form& document) {
  const win::HWND client = clientHwnd();
  // Ignored unless the document belongs to this frame, is loaded and is visible.
  if (!client || document.mdiParent() != this || !document.loaded() || !document.visible()) return;
  user::SendMessage(client, user::WM_MDIACTIVATE, win::WPARAM(document.hwnd()), 0);
}

win::HWND MdiForm::clientHwnd() const {
  const PlatformWindow* window = platformWindow();
  return window ? window->mdiClient() : 0;
}

MenuItem* MdiForm::shortcutCommand(const Shortcut& key) const {
  // When the active document has a menu bar, only its shortcuts are looked up; otherwise the
  // frame's own menu is used.
  if (Form* document = activeDocument(); document && !document->menuBar().empty()) return document->shortcutCommand(key);
  return Form::shortcutCommand(key);
}

void MdiForm::adoptDocument(Form& document) {
  // Adding a document twice keeps a single entry.
  if (std::find(documents_.begin(), documents_.end(), &document) == documents_.end()) documents_.push_back(&document);
}

void MdiForm::forgetDocument(Form& document) { std::erase(documents_, &document); }

bool MdiForm::unloadDependents(UnloadMode mode) {
  for (Form* document : std::vector<Form*>(documents_)) {
    // Stops at the first document that refuses to unload and returns false; documents unloaded
    // before it stay unloaded, and ones already unloaded are skipped.
    if (document->loaded() && !document->unload(mode)) return false;
  }
  return true;
}

}  // namespace forms
