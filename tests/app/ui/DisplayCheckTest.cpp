// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/desktop/DisplayCheck.h"

#include <gtest/gtest.h>

namespace {

using loopora::DisplayEnvironment;

bool reachable(const std::string&) { return true; }
bool unreachable(const std::string&) { return false; }

TEST(DisplayCheck, DecidesFromTheEnvironmentAndTheConnection) {
  struct Case {
    const char* what;
    DisplayEnvironment env;
    bool (*connect)(const std::string&);
    bool usable;
  };
  const Case cases[] = {
      {"nothing set", {}, reachable, false},
      {"X11 display reachable", {std::nullopt, ":0", std::nullopt}, reachable, true},
      {"X11 display unreachable", {std::nullopt, ":9", std::nullopt}, unreachable, false},
      {"offscreen platform", {"offscreen", std::nullopt, std::nullopt}, unreachable, true},
      {"xcb forced without DISPLAY", {"xcb", std::nullopt, std::nullopt}, reachable, false},
      {"wayland only, Qt would fall back to X11", {std::nullopt, std::nullopt, "wayland-0"}, reachable, false},
  };
  for (const Case& c : cases) {
    const auto problem = loopora::displayProblem(c.env, c.connect);
    EXPECT_EQ(!problem.has_value(), c.usable) << c.what;
    if (problem) {
      EXPECT_NE(problem->find("xvfb-run"), std::string::npos) << c.what;
    }
  }
}

TEST(DisplayCheck, ANonexistentX11DisplayCannotBeReached) {
  EXPECT_FALSE(loopora::canConnectToX11(":987"));
}

}  // namespace
