// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/desktop/DisplayCheck.h"

#include "tests/support/TempDir.h"
#include "tests/support/WaylandCompositor.h"

#include <gtest/gtest.h>

namespace {

using loopora::DisplayEnvironment;
using loopora::DisplayProbes;

// Probes with fixed answers: each ignores its argument, so a case's outcome depends only on its
// environment and on which of the four probe sets below it uses.
bool reachable(const std::string&) { return true; }
bool unreachable(const std::string&) { return false; }
bool installed() { return true; }
bool missing() { return false; }

TEST(DisplayCheck, ChoosesThePlatformFromTheEnvironmentAndTheConnections) {
  // Each set differs from `everything` in one probe: noX11 fails the first, noQtWayland the third,
  // and nothing fails the first two.
  const DisplayProbes everything{reachable, reachable, installed};
  const DisplayProbes noX11{unreachable, reachable, installed};
  const DisplayProbes nothing{unreachable, unreachable, installed};
  const DisplayProbes noQtWayland{unreachable, reachable, missing};
  // One environment with one set of probe answers, and what chooseDisplay must make of them.
  struct Case {
    const char* what;
    DisplayEnvironment env;
    DisplayProbes probes;
    bool usable;
    const char* platform;   // asked of Qt; null: Qt's own choice
    const char* problemHas;  // a word the problem names
  };
  // Environments give, in order, the asked Qt platform, the X11 display, the Wayland display and
  // the runtime folder, each optional. "xcb forced without DISPLAY" fails even with a reachable
  // Wayland socket, because the asked platform wins.
  const Case cases[] = {
      {"nothing set", {}, everything, false, nullptr, "xvfb-run"},
      {"X11 display reachable", {std::nullopt, ":0", std::nullopt, std::nullopt}, everything, true, nullptr, nullptr},
      {"X11 display unreachable", {std::nullopt, ":9", std::nullopt, std::nullopt}, nothing, false, nullptr, ":9"},
      {"offscreen platform", {"offscreen", std::nullopt, std::nullopt, std::nullopt}, nothing, true, nullptr, nullptr},
      {"xcb forced without DISPLAY", {"xcb", std::nullopt, "wayland-0", "/run/user/1"}, everything, false, nullptr,
       "xvfb-run"},
      {"Wayland only", {std::nullopt, std::nullopt, "wayland-0", "/run/user/1"}, everything, true, "wayland", nullptr},
      {"Wayland with XWayland: X11, as Qt itself would", {std::nullopt, ":0", "wayland-0", "/run/user/1"}, everything,
       true, nullptr, nullptr},
      {"XWayland gone, Wayland still there", {std::nullopt, ":0", "wayland-0", "/run/user/1"}, noX11, true, "wayland",
       nullptr},
      {"Wayland socket unreachable", {std::nullopt, std::nullopt, "wayland-0", "/run/user/1"}, nothing, false, nullptr,
       "wayland-0"},
      {"Wayland without a runtime folder", {std::nullopt, std::nullopt, "wayland-0", std::nullopt}, everything, false,
       nullptr, "wayland-0"},
      {"Wayland without Qt's Wayland platform", {std::nullopt, std::nullopt, "wayland-0", "/run/user/1"}, noQtWayland,
       false, nullptr, "qt6-wayland"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const loopora::DisplayChoice choice = loopora::chooseDisplay(c.env, c.probes);
    // A choice is usable exactly when it carries no problem text.
    EXPECT_EQ(!choice.problem.has_value(), c.usable);
    // A null expected platform and an empty chosen one both compare as "", so "leave it to Qt" is
    // checked in one line.
    EXPECT_EQ(choice.platform.value_or(""), std::string(c.platform ? c.platform : ""));
    // The problem text is searched only when there is one and the case names a word; a missing or
    // unexpected problem has already failed the check above.
    if (choice.problem && c.problemHas) {
      EXPECT_NE(choice.problem->find(c.problemHas), std::string::npos) << *choice.problem;
    }
  }
}

TEST(DisplayCheck, TheWaylandSocketLiesInTheRuntimeFolderUnlessItIsAPath) {
  // A bare socket name is joined to the runtime folder with "/", for example "/run/user/7" and
  // "wayland-1" give "/run/user/7/wayland-1". A name starting with "/" is used as it is, even with
  // no runtime folder. With no Wayland display there is no path, whatever the folder.
  EXPECT_EQ(loopora::waylandSocketPath({std::nullopt, std::nullopt, "wayland-1", "/run/user/7"}), "/run/user/7/wayland-1");
  EXPECT_EQ(loopora::waylandSocketPath({std::nullopt, std::nullopt, "/tmp/w/sock", std::nullopt}), "/tmp/w/sock");
  EXPECT_EQ(loopora::waylandSocketPath({std::nullopt, std::nullopt, std::nullopt, "/run/user/7"}), std::nullopt);
}

// A display number with no X server expected on it, so the connection must fail rather than hang
// or succeed.
TEST(DisplayCheck, ANonexistentX11DisplayCannotBeReached) { EXPECT_FALSE(loopora::canConnectToX11(":987")); }

TEST(DisplayCheck, AWestonSocketIsReachedAndAPlainFileIsNot) {
  test_support::TempDir dir;
  // A regular file at the path is not a socket, and an absent path is refused too.
  EXPECT_FALSE(loopora::canConnectToWayland(dir.write("not-a-socket", "").string()));
  EXPECT_FALSE(loopora::canConnectToWayland((dir / "nothing-here").string()));
  const auto weston = test_support::WaylandCompositor::startHeadless(320, 240);
  // The reachable case needs a running headless Weston; without one only the two refusals above
  // are checked.
  if (!weston) GTEST_SKIP() << "no Weston to start a Wayland compositor with";
  // The path is built the same way waylandSocketPath builds it: runtime folder, "/", socket name.
  EXPECT_TRUE(loopora::canConnectToWayland(weston->runtimeDir() + "/" + weston->socket()));
}

}  // namespace
