// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/drives/OpticalDrives.h"

#include "platform/components/drives/MountTable.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <system_error>

namespace components {
namespace {

namespace fs = std::filesystem;

// The SCSI peripheral type of CD-ROM and DVD drives, as sysfs reports it in device/type.
constexpr int kScsiTypeRom = 5;

// Reads the first integer in the file. A missing file or text that is not a number gives nullopt,
// which compares unequal to every number.
std::optional<int> readNumber(const fs::path& file) {
  std::ifstream in(file);
  int value = 0;
  if (in >> value) return value;
  return std::nullopt;
}

bool isOpticalBlockDevice(const fs::path& sysEntry) {
  // Names starting with "sr" count without reading anything. Other devices count only when
  // device/type holds 5.
  if (sysEntry.filename().string().starts_with("sr")) return true;
  return readNumber(sysEntry / "device" / "type") == kScsiTypeRom;
}

std::vector<std::string> blockDeviceNames(const fs::path& sysBlock) {
  std::vector<std::string> names;
  std::error_code error;
  // An error opening or stepping through the folder ends the listing quietly and keeps the names
  // found so far. A missing sysBlock gives no names.
  for (fs::directory_iterator it(sysBlock, error), end; !error && it != end; it.increment(error)) {
    if (isOpticalBlockDevice(it->path())) names.push_back(it->path().filename().string());
  }
  // Sorted as text, so "sr10" comes before "sr2".
  std::sort(names.begin(), names.end());
  return names;
}

// Two names of one device node: equal after following links such as /dev/cdrom -> sr0.
bool sameDevice(const std::string& a, const std::string& b) {
  // Only absolute paths are compared. Mount sources such as "proc" or "tmpfs" never match a
  // device.
  if (a.empty() || b.empty() || a.front() != '/' || b.front() != '/') return false;
  std::error_code error;
  // If resolving either path fails, the two texts are compared as written instead.
  const fs::path realA = fs::weakly_canonical(a, error);
  if (error) return a == b;
  const fs::path realB = fs::weakly_canonical(b, error);
  if (error) return a == b;
  return realA == realB;
}

// Follows table order, so the first entry naming the device gives its mount point.
std::optional<std::string> mountPointOf(const std::string& device, const std::vector<MountEntry>& table) {
  for (const MountEntry& entry : table) {
    if (sameDevice(entry.source, device)) return entry.mountPoint;
  }
  return std::nullopt;
}

bool isDiscFileSystem(const std::string& type) { return type == "iso9660" || type == "udf"; }

bool isListed(const std::string& device, const std::vector<OpticalDrive>& drives) {
  return std::any_of(drives.begin(), drives.end(),
                     [&](const OpticalDrive& drive) { return sameDevice(drive.device, device); });
}

}  // namespace

// "/media/cd///" becomes "/media/cd/". Both "" and "/" become "/".
std::string asRoot(const std::string& folder) {
  std::string root = folder;
  while (!root.empty() && root.back() == '/') root.pop_back();
  return root + "/";
}

SystemDrives::SystemDrives(SystemPaths paths) : paths_(std::move(paths)) {}

std::vector<OpticalDrive> SystemDrives::opticalDrives() const {
  const std::vector<MountEntry> mounted = readMountTable(paths_.mountTable);
  const std::vector<MountEntry> planned = readMountTable(paths_.fileSystemTable);
  std::vector<OpticalDrive> drives;
  for (const std::string& name : blockDeviceNames(paths_.sysBlock)) {
    const std::string device = (paths_.devices / name).string();
    // The live mount table is asked first, and the file-system table only when the device is not
    // mounted there.
    std::optional<std::string> place = mountPointOf(device, mounted);
    if (!place) place = mountPointOf(device, planned);
    // With no mount point in either table, the root is the device path itself, for example
    // "/dev/sr0", which has no "/" at its end.
    drives.push_back({place ? asRoot(*place) : device, device});
  }
  // A disc image mounted by the learner plays like a disc in a drive.
  for (const MountEntry& entry : mounted) {
    // A source already listed is skipped when compared through links, so a drive's own disc is not
    // listed twice. This includes entries added earlier in this loop, so a second mount of one
    // image is skipped too.
    if (isDiscFileSystem(entry.type) && !isListed(entry.source, drives))
      drives.push_back({asRoot(entry.mountPoint), entry.source});
  }
  return drives;
}

std::string SystemDrives::currentRoot(const OpticalDrive& drive) const {
  if (drive.device.empty()) return drive.root;
  // Only the live mount table is read here. A disc that is not mounted keeps the root
  // opticalDrives gave it.
  const std::optional<std::string> place = mountPointOf(drive.device, readMountTable(paths_.mountTable));
  return place ? asRoot(*place) : drive.root;
}

FolderDrives::FolderDrives(std::vector<std::filesystem::path> folders) : folders_(std::move(folders)) {}

std::vector<OpticalDrive> FolderDrives::opticalDrives() const {
  std::vector<OpticalDrive> drives;
  // Folders keep the given order and get an empty device.
  for (const fs::path& folder : folders_) drives.push_back({asRoot(folder.string()), {}});
  return drives;
}

std::string FolderDrives::currentRoot(const OpticalDrive& drive) const { return drive.root; }

}  // namespace components
