// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A temporary folder for tests that use real files; removed with everything in it when destroyed.
#include <filesystem>
#include <string_view>

namespace test_support {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  // Writes `bytes` to a file named `name` inside the folder and returns its path.
  std::filesystem::path write(std::string_view name, std::string_view bytes) const;
  // The whole content of a file, as bytes.
  static std::string read(const std::filesystem::path& file);

 private:
  std::filesystem::path path_;
};

}  // namespace test_support
