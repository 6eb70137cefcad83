// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dictation document on real rich text boxes (offscreen Qt), scripted dialogs and a folder of
// real files.
#include <gtest/gtest.h>

#include <string>

#include "app/ui/dictation/DictationDocument.h"
#include "platform/components/dialogs/ScriptedCommonDialog.h"
#include "platform/components/dialogs/ScriptedMessageBox.h"
#include "platform/components/richtext/QtRichTextBox.h"
#include "tests/app/ui/TestApplication.h"
#include "tests/support/TempDir.h"

namespace loopora_test {

struct WithQtApplication {
  WithQtApplication() { testApplication(); }
};

// Members are public so that tables of cases can act on them.
class DictationTest : public testing::Test, private WithQtApplication {
 public:
  std::string path(const std::string& name) const { return (dir / name).string(); }
  std::string file(const std::string& name) const { return test_support::TempDir::read(dir / name); }
  bool exists(const std::string& name) const { return std::filesystem::exists(dir / name); }
  void loadMedia(const std::string& name) { url = "file://" + path(name); }

  test_support::TempDir dir;
  components::QtRichTextBox rtb;
  components::QtRichTextBox rtb2;
  components::ScriptedCommonDialog Cd;
  components::ScriptedMessageBox messages;
  std::string url;
  loopora::DictationDocument document{{rtb, rtb2, Cd, messages, [this] { return url; }}};
};

}  // namespace loopora_test
