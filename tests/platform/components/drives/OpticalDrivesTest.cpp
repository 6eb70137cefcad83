// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/drives/OpticalDrives.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using components::OpticalDrive;

// A stand-in for /sys/block, /dev and the two tables, in a temporary folder.
class FakeSystem {
 public:
  // SystemDrives reads device types under sys and device nodes under dev, so both folders must
  // exist.
  FakeSystem() {
    fs::create_directories(dir_ / "sys");
    fs::create_directories(dir_ / "dev");
  }

  // Each device gets a type file with its SCSI type number and a newline, plus an empty node under
  // dev.
  void addBlockDevice(const std::string& name, int scsiType) {
    dir_.write("sys/" + name + "/device/type", std::to_string(scsiType) + "\n");
    dir_.write("dev/" + name, "");
  }
  // The target is relative, so the link resolves to the device next to it in dev.
  void linkDevice(const std::string& link, const std::string& target) {
    fs::create_symlink(target, dir_ / "dev" / link);
  }
  std::string device(const std::string& name) const { return (dir_ / "dev" / name).string(); }
  void setMounts(const std::string& text) { dir_.write("mounts", text); }
  void setFstab(const std::string& text) { dir_.write("fstab", text); }

  // The four paths are passed in the order sys, dev, mounts table, fstab.
  components::SystemDrives drives() const {
    return components::SystemDrives({dir_ / "sys", dir_ / "dev", dir_ / "mounts", dir_ / "fstab"});
  }

 private:
  test_support::TempDir dir_;
};

std::vector<std::string> rootsOf(const std::vector<OpticalDrive>& drives) {
  std::vector<std::string> roots;
  for (const OpticalDrive& drive : drives) roots.push_back(drive.root);
  return roots;
}

// A device of type 0 is no optical drive, and a mounted ext4 partition adds none either.
TEST(SystemDrives, NoOpticalDeviceAndNoDiscMountedGivesNoDrive) {
  FakeSystem system;
  system.addBlockDevice("sda", 0);
  system.setMounts("/dev/sda1 / ext4 rw 0 0\n");
  EXPECT_TRUE(system.drives().opticalDrives().empty());
}

// sdb has no mount but an fstab line, so its root is that mount point. sr0 is mounted through the
// cdrom link and gets the decoded mount point plus a slash. sr1 is neither mounted nor listed, so
// its device path stands as its root. The loop device mounted as iso9660 comes last, and the ext4
// mounts are left out.
TEST(SystemDrives, ShowsEachDriveByWhereItsDiscIsOrWouldBeMounted) {
  FakeSystem system;
  system.addBlockDevice("sda", 0);
  system.addBlockDevice("sdb", 5);  // a USB drive of the CD-ROM type
  system.addBlockDevice("sr0", 5);
  system.addBlockDevice("sr1", 5);
  system.linkDevice("cdrom", "sr0");
  system.setMounts("/dev/sda1 / ext4 rw 0 0\n" + system.device("cdrom") +
                   " /media/me/MY\\040DISC iso9660 ro 0 0\n"
                   "/dev/loop0 /mnt/vcd iso9660 ro 0 0\n"
                   "/dev/sda2 /home ext4 rw 0 0\n");
  system.setFstab("# static\n" + system.device("sdb") + " /media/cdrom1 udf,iso9660 user,noauto 0 0\n");

  const auto drives = system.drives().opticalDrives();
  EXPECT_EQ(rootsOf(drives), (std::vector<std::string>{"/media/cdrom1/", "/media/me/MY DISC/",
                                                       system.device("sr1"), "/mnt/vcd/"}));
  // The device is reported as sr0 itself, not as the cdrom link it was mounted through.
  EXPECT_EQ(drives[1].device, system.device("sr0"));
  EXPECT_EQ(drives[3].device, "/dev/loop0");
}

// The drive list was read while nothing was mounted, but currentRoot still finds the disc mounted
// afterwards. So each currentRoot call reads the mounts table again.
TEST(SystemDrives, ADiscMountedLaterIsFoundWhereItIsMountedNow) {
  FakeSystem system;
  system.addBlockDevice("sr0", 5);
  system.setMounts("");
  const components::SystemDrives drives = system.drives();
  const auto found = drives.opticalDrives();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].root, system.device("sr0"));
  EXPECT_EQ(drives.currentRoot(found[0]), system.device("sr0"));

  system.setMounts(system.device("sr0") + " /media/me/LESSONS udf ro 0 0\n");
  EXPECT_EQ(drives.currentRoot(found[0]), "/media/me/LESSONS/");
}

// Each folder becomes a root through asRoot, and the given order is kept.
TEST(FolderDrives, GiveTheirFoldersAsRootsInOrder) {
  const components::FolderDrives drives({"/tmp/b", "/tmp/a/", "/"});
  const auto found = drives.opticalDrives();
  EXPECT_EQ(rootsOf(found), (std::vector<std::string>{"/tmp/b/", "/tmp/a/", "/"}));
  EXPECT_EQ(drives.currentRoot(found[0]), "/tmp/b/");
}

// A missing trailing slash is added, extra trailing slashes are reduced to one, and "/" is left
// alone.
TEST(OpticalDrives, RootsEndWithExactlyOneSlash) {
  EXPECT_EQ(components::asRoot("/media/cdrom"), "/media/cdrom/");
  EXPECT_EQ(components::asRoot("/media/cdrom//"), "/media/cdrom/");
  EXPECT_EQ(components::asRoot("/"), "/");
}

}  // namespace
