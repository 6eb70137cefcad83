// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/shell/Shell.h"

#include <gtest/gtest.h>

namespace {

TEST(Shell, HandsFilesAndWebAddressesOnAndNothingElse) {
  struct Case {
    const char* target;
    const char* address;
  };
  const Case cases[] = {
      {"/opt/loopora/Loopora.chm", "file:///opt/loopora/Loopora.chm"},
      {"/home/me/听力 1/help.html", "file:///home/me/%E5%90%AC%E5%8A%9B%201/help.html"},
      {"https://example.org/listen?day=1", "https://example.org/listen?day=1"},
      {"http://example.org/", "http://example.org/"},
      {"javascript://alert(1)", ""},
      {"file:///etc/passwd", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(components::shellAddress(c.target), c.address) << c.target;
}

TEST(Shell, MakesARelativePathAbsolute) {
  const std::string address = components::shellAddress("help/index.html");
  EXPECT_TRUE(address.starts_with("file:///")) << address;
  EXPECT_TRUE(address.ends_with("/help/index.html")) << address;
}

TEST(Shell, RefusesATargetWithAnUnknownScheme) {
  // open returns false both for a target whose scheme is not accepted and for empty input.
  components::DesktopShell shell;
  EXPECT_FALSE(shell.open("smb://server/share"));
  EXPECT_FALSE(shell.open(""));
}

}  // namespace
