/*
 * Finds the running program's folder through the /proc/self/exe link and searches upward from it
 * for files under share/loopora.
 */
#include "app/SharedFiles.h"

#include <system_error>

namespace loopora {
namespace {

namespace fs = std::filesystem;

// bin/loopora finds ../share; build/app/loopora and build/tests/app/app_test find build/share.
constexpr int kLevelsAbove = 3;

}  // namespace

fs::path programFolder() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  // When the link cannot be read, the current working folder is used instead.
  return error ? fs::current_path(error) : program.parent_path();
}

std::optional<fs::path> sharedFile(std::string_view relative, const fs::path& startFolder) {
  fs::path folder = startFolder;
  // Levels 0 to 3 give up to four tries: starting at /opt/x/bin they are /opt/x/bin, /opt/x, /opt
  // and /.
  for (int level = 0; level <= kLevelsAbove; ++level) {
    const fs::path candidate = folder / "share" / "loopora" / fs::path(relative);
    std::error_code error;
    if (fs::is_regular_file(candidate, error)) return candidate;
    // The root is its own parent, so the search stops there and tries fewer folders.
    if (!folder.has_parent_path() || folder.parent_path() == folder) break;
    folder = folder.parent_path();
  }
  return std::nullopt;
}

std::optional<fs::path> sharedFile(std::string_view relative) { return sharedFile(relative, programFolder()); }

}  // namespace loopora
