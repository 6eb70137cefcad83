#pragma once
// The one Qt application of the app test program, made on first use by whichever test needs it.
#include <QApplication>

namespace loopora_test {

inline QApplication& testApplication() {
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
  static int argc = 1;
  static char name[] = "app_test";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

}  // namespace loopora_test
