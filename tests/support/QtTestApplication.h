// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One Qt application for the whole test program (on the offscreen platform that the test
// registration selects). It is made on first use and destroyed when the tests end, before the
// program's exit handlers run: Qt does not survive being torn down by them.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

namespace test_support {

class QtApplicationEnvironment : public testing::Environment {
 public:
  static QApplication& application() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
    owned() = std::make_unique<QApplication>(argc, argv);
    return *owned();
  }
  void TearDown() override { owned().reset(); }

 private:
  static std::unique_ptr<QApplication>& owned() {
    static std::unique_ptr<QApplication> instance;
    return instance;
  }
};

inline testing::Environment* const qtApplicationEnvironment =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

inline QApplication& qtApplication() { return QtApplicationEnvironment::application(); }

// A fixture base that has the application before any member widget of the fixture is made.
class QtTest : public testing::Test {
 protected:
  QtTest() { qtApplication(); }
};

}  // namespace test_support
