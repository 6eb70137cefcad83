// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own buttons speak the interface's language: its own test program, since the translations
// stay installed in the application for the rest of its life.
#include "app/ui/desktop/QtTranslations.h"
#include "tests/support/QtTestApplication.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

namespace {

TEST(QtTranslations, StandardButtonsAreChineseWhateverTheMachinesLanguage) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  QApplication& app = test_support::qtApplication();
  QMessageBox english(QMessageBox::Question, "Loopora", "?", QMessageBox::Yes | QMessageBox::No);
  ASSERT_EQ(english.button(QMessageBox::Yes)->text(), "&Yes");

  ASSERT_TRUE(loopora::useChineseQtTranslations(app));
  QMessageBox box(QMessageBox::Question, "Loopora", "?", QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  EXPECT_EQ(box.button(QMessageBox::Yes)->text(), "是(&Y)");
  EXPECT_EQ(box.button(QMessageBox::No)->text(), "否(&N)");
  EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), "取消");
}

}  // namespace
