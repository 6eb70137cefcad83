// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/drives/MountTable.h"

#include <gtest/gtest.h>

namespace {

using components::MountEntry;

// Comment lines, empty lines, lines of only whitespace and lines with fewer than three fields are
// skipped, leaving three entries. The \040 escape becomes a space and \134 becomes a backslash.
// The last line is read even without a final newline.
TEST(MountTable, ReadsSourceMountPointAndTypeOfEachLine) {
  const auto entries = components::parseMountTable(
      "# comment\n"
      "/dev/sda1 / ext4 rw,relatime 0 0\n"
      "\n"
      "   \t\n"
      "/dev/sr0 /media/me/MY\\040DISC iso9660 ro,nosuid 0 0\n"
      "broken-line-with-two fields\n"
      "/dev/loop3 /mnt/back\\134slash udf ro 0 0");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].mountPoint, "/");
  EXPECT_EQ(entries[1].source, "/dev/sr0");
  EXPECT_EQ(entries[1].mountPoint, "/media/me/MY DISC");
  EXPECT_EQ(entries[1].type, "iso9660");
  EXPECT_EQ(entries[2].mountPoint, "/mnt/back\\slash");
}

// Only a backslash followed by three octal digits is decoded. "\04" is too short and "\089" has
// digits that are not octal, so both are kept as written, as is a lone backslash.
TEST(MountTable, UnescapesOnlyCompleteOctalEscapes) {
  struct Case {
    const char* field;
    const char* expected;
  };
  const Case cases[] = {
      {"plain", "plain"},      {"a\\040b", "a b"},     {"tab\\011", "tab\t"},
      {"cut\\04", "cut\\04"},  {"not\\089", "not\\089"}, {"\\", "\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(components::unescapeMountField(c.field), c.expected) << c.field;
}

// An unreadable table gives an empty list, not an error.
TEST(MountTable, AMissingFileHasNoEntries) {
  EXPECT_TRUE(components::readMountTable("/nonexistent/mounts").empty());
}

}  // namespace
