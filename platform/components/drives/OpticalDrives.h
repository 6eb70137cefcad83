// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The machine's optical drives, as the drive list of the media commands offers them.
//
// A drive is shown by the folder its disc appears under (its mount point); a drive with no disc in it
// has no mount point, so it is shown by the place the file-system table would mount it at, or else by
// its device node. Where its disc is mounted is asked again each time a disc command runs, because a
// desktop mounts a disc inserted later under a folder named after the disc's label.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace components {

struct OpticalDrive {
  std::string root;    // the text offered to the learner; a folder path ending with "/"
  std::string device;  // the block device node, empty when a plain folder stands in for a drive
};

class DriveSource {
 public:
  virtual ~DriveSource() = default;
  // Every optical drive, in the order found.
  virtual std::vector<OpticalDrive> opticalDrives() const = 0;
  // The folder that holds the disc in `drive` right now, ending with "/"; the drive's own root when
  // the disc is not mounted elsewhere.
  virtual std::string currentRoot(const OpticalDrive& drive) const = 0;
};

// Where the system keeps what SystemDrives reads; tests point these at fixture files.
struct SystemPaths {
  std::filesystem::path sysBlock = "/sys/block";
  std::filesystem::path devices = "/dev";
  std::filesystem::path mountTable = "/proc/self/mounts";
  std::filesystem::path fileSystemTable = "/etc/fstab";
};

// The drives of this machine: block devices of the CD-ROM type, and disc file systems (ISO 9660, UDF)
// mounted from anything else, such as a disc image.
class SystemDrives final : public DriveSource {
 public:
  explicit SystemDrives(SystemPaths paths = {});
  std::vector<OpticalDrive> opticalDrives() const override;
  std::string currentRoot(const OpticalDrive& drive) const override;

 private:
  SystemPaths paths_;
};

// Plain folders given as drives, in the given order.
class FolderDrives final : public DriveSource {
 public:
  explicit FolderDrives(std::vector<std::filesystem::path> folders);
  std::vector<OpticalDrive> opticalDrives() const override;
  std::string currentRoot(const OpticalDrive& drive) const override;

 private:
  std::vector<std::filesystem::path> folders_;
};

// A folder path written as a drive root: with exactly one "/" at its end.
std::string asRoot(const std::string& folder);

}  // namespace components
