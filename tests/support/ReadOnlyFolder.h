// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Makes a folder read-only for this thread as for an ordinary user: its write permissions go, and
// so does the right of a superuser (as in a container) to write past them. Both come back when the
// object goes.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>

namespace test_support {

class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
    previousPermissions_ = std::filesystem::status(folder_).permissions();
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                              std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                                              std::filesystem::perms::others_read |
                                              std::filesystem::perms::others_exec);
    capabilities(false, previous_);
    __user_cap_data_struct lowered[2] = {previous_[0], previous_[1]};
    lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
    lowered[0].effective &= ~(1u << CAP_FOWNER);
    capabilities(true, lowered);
  }
  ~ReadOnlyFolder() {
    capabilities(true, previous_);
    std::filesystem::permissions(folder_, previousPermissions_);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

 private:
  static void capabilities(bool set, __user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    syscall(set ? SYS_capset : SYS_capget, &header, data);
  }

  std::filesystem::path folder_;
  std::filesystem::perms previousPermissions_{};
  __user_cap_data_struct previous_[2]{};
};

}  // namespace test_support
