// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A form with menus and a Velomenu, the bitmap page in its frame, and a design environment whose
// open-file dialog and picture loader answer from the test's own lists.
#include "../VelomenuFixture.h"

#include "menuctl/pages/pagBitmaps.h"

#include "platform/forms/MenuItem.h"
#include "platform/forms/PropertyPageFrame.h"
#include "platform/forms/UserControl.h"

#include <deque>
#include <map>

namespace velomenu_test {

// The environment's services: each open dialog takes the next scripted answer (nothing: Cancel),
// and a file "loads" when the test gave it a picture.
class ScriptedServices : public forms::DesignServices {
 public:
  std::optional<std::string> chooseFileToOpen(const std::string& filter) override {
    filters.push_back(filter);
    if (answers.empty()) return std::nullopt;
    std::optional<std::string> answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::shared_ptr<ole::StdPicture> loadPicture(const std::string& path, const forms::PictureLoadOptions& options,
                                               std::string& error) override {
    lastOptions = options;
    auto it = files.find(path);
    if (it == files.end()) {
      error = path + ": not a picture file";
      return nullptr;
    }
    return ole::pictureFromData(it->second);
  }

  std::deque<std::optional<std::string>> answers;
  std::map<std::string, ole::PictureData> files;
  std::vector<std::string> filters;
  forms::PictureLoadOptions lastOptions;
};

class PageTest : public VelomenuTest {
 protected:
  void SetUp() override {
    VelomenuTest::SetUp();
    auto& file = menu("mnuFile", "文件(&F)");
    menu("mnuOpen", "打开(&O)\tCtrl+O", &file);
    menu("mnuSep", "-", &file, 0);
    menu("mnuSave", "保存(&S)", &file);
    menu("mnuExit", "退出(&Q)", &file);
    auto& help = menu("mnuHelp", "帮助(&H)");
    menu("mnuAbout", "关于(&A)", &help);
    velomenuHost.setClassName(kVelomenuProgId);
    host.load();
    control = velomenuHost.controlAs<VelomenuControl>()->shared();
    frame.setSelection({&velomenuHost});
  }
  void TearDown() override {
    // The page, the control and the pictures they hold go before the leak check.
    if (frameOwner) frameOwner->cancel();
    host.unload();
    control.reset();
    frameOwner.reset();
    pageOwner.reset();
    VelomenuTest::TearDown();
  }

  forms::MenuItem& menu(const char* name, const char* caption, forms::MenuItem* parent = nullptr,
                        std::optional<int> index = {}) {
    auto& item = host.add<forms::MenuItem>(name, index, parent);
    item.setCaption(caption);
    return item;
  }

  template <class T>
  T& on(const char* name) {
    return page.face().get<T>(name);
  }
  forms::ListBox& list() { return on<forms::ListBox>("lstMenus"); }
  // The line of lstMenus that ends with the key name.
  int lineOf(const std::string& keyName) {
    for (int i = 0; i < list().listCount(); ++i)
      if (list().list(i).ends_with("\t" + keyName)) return i;
    ADD_FAILURE() << "no line for " << keyName;
    return -1;
  }
  void chooseLine(const std::string& keyName) { ASSERT_TRUE(list().choose(lineOf(keyName))); }
  void click(const char* button) { ASSERT_TRUE(on<forms::CommandButton>(button).click()); }
  // Gives the menu item an entry through the page, as a developer would.
  void addEntry(const std::string& keyName) {
    chooseLine(keyName);
    click("cmdAdd");
  }
  // Lets cmdOpen load a picture made from `data`.
  void openPicture(const std::string& path, const ole::PictureData& data) {
    services.files[path] = data;
    services.answers.push_back(path);
    click("cmdOpen");
  }
  std::vector<std::string> workingKeys() const {
    std::vector<std::string> keys;
    for (const auto& item : *page.WorkingCopy()) keys.push_back(item.value.Key);
    return keys;
  }
  std::vector<std::string> controlKeys() const {
    std::vector<std::string> keys;
    const std::shared_ptr<BitmapList> copy = control->Bitmaps();
    for (const auto& item : *copy) keys.push_back(item.value.Key);
    return keys;
  }

  forms::Form host{"Form1"};
  forms::UserControlHost& velomenuHost = host.add<forms::UserControlHost>("Velomenu1");
  std::shared_ptr<Velomenu> control;
  ScriptedServices services;
  std::unique_ptr<pagBitmaps> pageOwner = std::make_unique<pagBitmaps>(services);
  pagBitmaps& page = *pageOwner;
  std::unique_ptr<forms::PropertyPageFrame> frameOwner = std::make_unique<forms::PropertyPageFrame>(page);
  forms::PropertyPageFrame& frame = *frameOwner;
};

}  // namespace velomenu_test
