// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A system font configuration with an alias that competes for given face names, as a font package can
// install one (the URW fonts offer themselves for Arial and Helvetica), and a scope that makes it the
// configuration fontconfig loads by default.
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

// The system's configuration plus a rule that puts `intruder` first, bound strongly, for each name.
inline std::string competingFontConfiguration(const std::vector<std::string>& names, const std::string& intruder) {
  std::string text = "<?xml version=\"1.0\"?>\n<fontconfig>\n  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n";
  for (const std::string& name : names)
    text += "  <match target=\"pattern\"><test name=\"family\" qual=\"any\"><string>" + name +
            "</string></test><edit name=\"family\" mode=\"prepend_first\" binding=\"strong\"><string>" + intruder +
            "</string></edit></match>\n";
  return text + "</fontconfig>\n";
}

// Sets an environment variable for one scope.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace test_support
