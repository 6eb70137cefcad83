// SPDX-License-Identifier: GPL-3.0-or-later
// Bakes Loopora's menu icons into its main form:
//   iconbake ICON_FOLDER FORM_IN FORM_OUT
// ICON_FOLDER holds the drawings (MENU_ITEM.svg) and order.txt, the menu items in the order of the
// control's entries. FORM_OUT may be FORM_IN.
#include "tools/iconbake/MenuIconBake.h"

#include "platform/forms/FormFile.h"

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: iconbake ICON_FOLDER FORM_IN FORM_OUT\n");
    return 2;
  }
  const auto baked = iconbake::bakeLooporaForm(argv[1], argv[2]);
  std::optional<std::string> error = baked ? forms::writeFormFile(argv[3], baked.design) : baked.error;
  if (error) {
    std::fprintf(stderr, "iconbake: %s\n", error->c_str());
    return 1;
  }
  return 0;
}
