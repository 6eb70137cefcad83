// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one Qt application of the app test program, with the program's own font configuration as the
// program itself sets it up; destroyed when the tests end, before exit handlers.
#include "app/ui/SharedFiles.h"
#include "tests/support/QtTestApplication.h"

namespace loopora_test {

inline QApplication& testApplication() {
  static const bool fonts = loopora::useSharedFontConfiguration();
  (void)fonts;
  return test_support::qtApplication();
}

}  // namespace loopora_test
