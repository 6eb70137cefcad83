#pragma once
// The one Qt application of the app test program; destroyed when the tests end, before exit handlers.
#include "tests/support/QtTestApplication.h"

namespace loopora_test {

inline QApplication& testApplication() { return test_support::qtApplication(); }

}  // namespace loopora_test
