// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/settings/UserFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace loopora {
namespace {

namespace fs = std::filesystem;

// xdgHome is the value of the XDG variable for this kind. expected is nullopt when no folder can
// be formed.
struct FolderCase {
  UserFolder kind;
  const char* xdgHome;
  const char* home;
  std::optional<fs::path> expected;
};

// An absolute XDG folder gets loopora appended. An empty or relative one falls back to the home
// subfolder for that kind. With no usable home either, the result is nullopt.
TEST(UserFolders, FollowTheXdgConventions) {
  const FolderCase cases[] = {
      {UserFolder::Config, "/x/config", "/home/a", fs::path("/x/config/loopora")},
      {UserFolder::Config, "", "/home/a", fs::path("/home/a/.config/loopora")},
      {UserFolder::Data, "/x/data", "/home/a", fs::path("/x/data/loopora")},
      {UserFolder::Data, "", "/home/a", fs::path("/home/a/.local/share/loopora")},
      {UserFolder::Cache, "/x/cache", "/home/a", fs::path("/x/cache/loopora")},
      {UserFolder::Cache, "", "/home/a", fs::path("/home/a/.cache/loopora")},
      // A relative XDG folder is ignored, as the convention asks.
      {UserFolder::Data, "relative/data", "/home/a", fs::path("/home/a/.local/share/loopora")},
      {UserFolder::Cache, "relative", "", std::nullopt},
      {UserFolder::Config, "", "", std::nullopt},
  };
  for (const FolderCase& c : cases) {
    EXPECT_EQ(userFolderFrom(c.kind, c.xdgHome, c.home), c.expected) << c.xdgHome << " | " << c.home;
  }
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedVariable {
 public:
  // The old value is copied into a string before setenv, because a later setenv may overwrite the
  // text that getenv pointed to. Only the name pointer is stored, so the name must outlive this
  // object.
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) previous_ = old;
    ::setenv(name, value, 1);
  }
  // The variable is put back as it was, or removed if it was unset, so later tests see the
  // original environment.
  ~ScopedVariable() {
    if (previous_) {
      ::setenv(name_, previous_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> previous_;
};

// userFolder reads the real environment. The relative XDG_CACHE_HOME is ignored, so the cache
// folder comes from HOME.
TEST(UserFolders, ReadTheProcessEnvironment) {
  ScopedVariable data("XDG_DATA_HOME", "/somewhere/data");
  ScopedVariable cache("XDG_CACHE_HOME", "relative/is/ignored");
  ScopedVariable home("HOME", "/home/learner");
  EXPECT_EQ(userFolder(UserFolder::Data), fs::path("/somewhere/data/loopora"));
  EXPECT_EQ(userFolder(UserFolder::Cache), fs::path("/home/learner/.cache/loopora"));
}

}  // namespace
}  // namespace loopora
