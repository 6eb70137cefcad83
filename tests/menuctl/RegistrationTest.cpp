// SPDX-License-Identifier: GPL-3.0-or-later
#include "VelomenuFixture.h"

#include "platform/forms/Form.h"
#include "platform/forms/FormFile.h"

namespace velomenu_test {
namespace {

class Registration : public VelomenuTest {};

TEST_F(Registration, TheLibraryLoadedAsAControlLibraryOffersVelomenuToForms) {
  // A result of std::nullopt is taken as a successful load of the library.
  ASSERT_EQ(forms::loadControlLibrary(ORVANE_LIBRARY), std::nullopt);
  EXPECT_TRUE(forms::isUserControlClass("Orvane.Velomenu"));

  // A minimal form whose only saved property is BitmapSize 20. The other properties keep their
  // defaults.
  auto file = forms::readFormText(R"(FormFile 1
Begin Form Form1
  Begin UserControl Velomenu1 "Orvane.Velomenu"
    Begin SavedProperties
      BitmapSize = 20
    End
  End
End
)",
                                  "Form1.frm");
  ASSERT_TRUE(file) << file.error;
  forms::Form form(file.design);
  form.load();
  auto* control = form.get<forms::UserControlHost>("Velomenu1").controlAs<VelomenuControl>();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->velomenu().BitmapSize(), 20);
  // ItemHeight is at least 27, and grows to the text item height when that is larger.
  EXPECT_EQ(control->velomenu().ItemHeight(), std::max<LONG>(27, control->velomenu().TextItemHeight()));
}

}  // namespace
}  // namespace velomenu_test
