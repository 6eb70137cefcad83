// SPDX-License-Identifier: GPL-3.0-or-later
#include "InterceptFixture.h"

#include "menuctl/intercept/cHookingThunk.h"

#include "platform/user/Hooks.h"
#include "platform/user/ProcInstance.h"

#include <gtest/gtest.h>

namespace orvane::testing {
namespace {

using user::WM_USER;

// The hook installed before the object's, so that it is the next one in the chain.
LRESULT nextHook(int code, WPARAM wParam, LPARAM lParam) {
  // Logs each call so tests can check where the next hook falls relative to the sink's Before and
  // After.
  theLog().push_back("next " + std::to_string(code) + " " + std::to_string(wParam));
  // Answers wParam + 100, so wParam 5 gives 105; the lParam term is multiplied by zero and adds
  // nothing.
  return LRESULT(wParam + 100 + LRESULT(lParam * 0));
}

class HookSink : public IHookingSink {
 public:
  void After(LRESULT& lReturn, int nCode, WPARAM wParam, LPARAM lParam) override {
    theLog().push_back("after " + std::to_string(nCode) + " " + std::to_string(wParam) + " -> " + std::to_string(lReturn));
    // Reads the message only when an owner is set and lParam is non-zero, since event() always
    // passes lParam 0.
    if (owner && lParam) lastMessage = owner->CWPSTRUCT(lParam).message;
    // Adding one lets a test see that After's change is what the caller gets: 105 becomes 106.
    lReturn += 1;
    if (onAfter) onAfter();
  }
  void Before(bool& bHandled, LRESULT& lReturn, int& nCode, WPARAM& wParam, LPARAM&) override {
    theLog().push_back("before " + std::to_string(nCode) + " " + std::to_string(wParam));
    // When handle is set Before ends the event with 1, and neither the next hook nor After runs.
    if (handle) {
      bHandled = true;
      lReturn = 1;
    }
    if (newWParam) wParam = *newWParam;
  }
  bool handle = false;
  std::optional<WPARAM> newWParam;
  cHookingThunk* owner = nullptr;
  UINT lastMessage = 0;
  std::function<void()> onAfter;
};

class HookingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    theLog().clear();
    // Installed before any test hooks the object, so the object's hook is in front of this one in
    // the chain.
    next = user::SetWindowsHookEx(user::WH_CALLWNDPROC, &nextHook, 0, 0);
  }
  void TearDown() override {
    // The object goes first so its hook is gone before the next hook is removed; the instance
    // count then shows the object gave back its hook procedure.
    thunk.reset();
    user::UnhookWindowsHookEx(next);
    EXPECT_EQ(user::LiveHookProcInstances(), instancesAtStart);
  }
  // One event straight through the object's hook procedure, as the platform calls it.
  LRESULT event(int code, WPARAM wParam) {
    // Calls the object's procedure address directly, as the platform would for a hook event, with
    // lParam 0.
    return reinterpret_cast<user::HOOKPROC>(thunk->ThunkAddress())(code, wParam, 0);
  }
  // Taken before the thunk member is built, since members initialise in declaration order.
  std::size_t instancesAtStart = user::LiveHookProcInstances();
  HHOOK next = 0;
  std::shared_ptr<HookSink> sink = std::make_shared<HookSink>();
  std::unique_ptr<cHookingThunk> thunk = std::make_unique<cHookingThunk>();
};

TEST_F(HookingTest, SinkSurroundsTheRestOfTheChain) {
  ASSERT_TRUE(thunk->Hook(user::WH_CALLWNDPROC, sink));
  EXPECT_EQ(thunk->HookType(), user::WH_CALLWNDPROC);
  // Before, then the next hook answering 105, then After adding one, gives 106.
  EXPECT_EQ(event(0, 5), 106);
  EXPECT_EQ(theLog(), (Log{"before 0 5", "next 0 5", "after 0 5 -> 105"}));
}

TEST_F(HookingTest, HandledInBeforeEndsTheEvent) {
  ASSERT_TRUE(thunk->Hook(user::WH_CALLWNDPROC, sink));
  sink->handle = true;
  // Handled in Before, so the result is Before's 1 and only Before is logged.
  EXPECT_EQ(event(0, 5), 1);
  EXPECT_EQ(theLog(), (Log{"before 0 5"}));
}

TEST_F(HookingTest, ChangedParametersReachTheNextHook) {
  ASSERT_TRUE(thunk->Hook(user::WH_CALLWNDPROC, sink));
  sink->newWParam = 7;
  event(0, 5);
  // The wParam set in Before, 7, is what both the next hook and After receive, so the next hook
  // answers 107.
  EXPECT_EQ(theLog(), (Log{"before 0 5", "next 0 7", "after 0 7 -> 107"}));
}

TEST_F(HookingTest, SentMessagesArriveWithTheirCwpStruct) {
  ASSERT_TRUE(thunk->Hook(user::WH_CALLWNDPROC, sink));
  sink->owner = thunk.get();
  const HWND hwnd = createLoggedWindow();
  // A real send reaches the WH_CALLWNDPROC hook with a non-zero lParam, which After reads as a
  // CWPSTRUCT.
  user::SendMessage(hwnd, WM_USER + 4, 3, 0);
  EXPECT_EQ(sink->lastMessage, WM_USER + 4);
  // Aggregate order is lParam, wParam, message, hwnd, as the reads below confirm.
  user::CWPSTRUCT cwp{11, 22, 33, hwnd};
  const user::CWPSTRUCT read = thunk->CWPSTRUCT(LPARAM(&cwp));
  EXPECT_EQ(read.lParam, 11);
  EXPECT_EQ(read.wParam, 22u);
  EXPECT_EQ(read.message, 33u);
  EXPECT_EQ(read.hwnd, hwnd);
  user::DestroyWindow(hwnd);
}

TEST_F(HookingTest, HookTwiceKeepsTheFirstAndUnhookTwiceAnswersFalse) {
  ASSERT_TRUE(thunk->Hook(user::WH_CALLWNDPROC, sink));
  // A second Hook while hooked is refused; the first hook type and sink stay, and the new sink is
  // not held.
  EXPECT_FALSE(thunk->Hook(user::WH_CALLWNDPROCRET, std::make_shared<HookSink>()));
  EXPECT_EQ(thunk->HookType(), user::WH_CALLWNDPROC);
  // Two owners: the test's pointer and the object's reference.
  EXPECT_EQ(sink.use_count(), 2) << "counted";
  EXPECT_TRUE(thunk->Unhook());
  EXPECT_FALSE(thunk->Unhook());
  EXPECT_EQ(sink.use_count(), 1);
}

TEST_F(HookingTest, RefusedHookKeepsTheSinkUntilReplaced) {
  // Hook type 99 is refused, yet the sink stays held until a later Hook replaces it.
  EXPECT_FALSE(thunk->Hook(99, sink));
  EXPECT_EQ(sink.use_count(), 2);
  EXPECT_FALSE(thunk->Unhook()) << "not hooked";
  ASSERT_TRUE(thunk->Hook(user::WH_CALLWNDPROC, std::make_shared<HookSink>()));
  EXPECT_EQ(sink.use_count(), 1);
}

TEST_F(HookingTest, DesignModeRemovesTheHookAndSilencesTheSink) {
  // Design mode makes the object remove its hook and keep its sink from hearing events.
  FakeDesignEnvironment environment(kEbModeDesign);
  ASSERT_TRUE(thunk->Hook(user::WH_CALLWNDPROC, sink));
  const HWND hwnd = createLoggedWindow();
  theLog().clear();
  user::SendMessage(hwnd, user::WM_NULL, 0, 0);
  user::SendMessage(hwnd, user::WM_NULL, 0, 0);
  // Only the next hook logs; the 1 is the wParam the platform passes this hook type for these
  // sends.
  EXPECT_EQ(theLog(), (Log{"next 0 1", "next 0 1"})) << "the event goes on to the next hook, the sink hears nothing";
  user::DestroyWindow(hwnd);
  // Unhook still answers true because the handle was kept, and it lets go of the sink.
  EXPECT_TRUE(thunk->Unhook()) << "the handle was still stored";
  EXPECT_EQ(sink.use_count(), 1);
}

TEST_F(HookingTest, PausedDesignEnvironmentSkipsTheSink) {
  FakeDesignEnvironment environment(kEbModeBreak);
  ASSERT_TRUE(thunk->Hook(user::WH_CALLWNDPROC, sink));
  // In break mode the event goes only to the next hook, whose 105 is answered unchanged.
  EXPECT_EQ(event(0, 5), 105);
  EXPECT_EQ(theLog(), (Log{"next 0 5"}));
}

TEST_F(HookingTest, ObjectReleasedInsideItsOwnSink) {
  ASSERT_TRUE(thunk->Hook(user::WH_CALLWNDPROC, sink));
  // Address taken now because the thunk pointer is null after reset.
  const auto procedure = reinterpret_cast<user::HOOKPROC>(thunk->ThunkAddress());
  sink->onAfter = [&] { thunk.reset(); };
  // Releasing the object inside After still returns the event's result; later calls to the same
  // address run nothing and answer 0.
  EXPECT_EQ(procedure(0, 5, 0), 106);
  EXPECT_EQ(sink.use_count(), 1);
  EXPECT_EQ(procedure(0, 5, 0), 0) << "the procedure of a released object runs nothing";
}

TEST_F(HookingTest, StringAndRectangleReaders) {
  // A zero pointer reads as an empty string; RECT(0) likewise reads as an empty rectangle.
  EXPECT_EQ(thunk->STR(0), "");
  const char* name = "#32768";
  EXPECT_EQ(thunk->STR(LPARAM(name)), "#32768");
  const win::RECT r{1, 2, 3, 4};
  EXPECT_EQ(thunk->RECT(LPARAM(&r)), r);
  EXPECT_EQ(thunk->RECT(0), win::RECT{});
  user::CREATESTRUCT cs;
  cs.lpszClass = "#32768";
  cs.cx = 40;
  // A CBT_CREATEWND holds a pointer to the CREATESTRUCT and the insert-after handle, 7, so the
  // readers are chained through lpcs.
  user::CBT_CREATEWND cbt{&cs, 7};
  const user::CBT_CREATEWND readCbt = thunk->CBT_CREATEWND(LPARAM(&cbt));
  EXPECT_EQ(readCbt.hwndInsertAfter, 7u);
  EXPECT_EQ(thunk->CREATESTRUCT(LPARAM(readCbt.lpcs)).cx, 40);
  EXPECT_EQ(thunk->STR(LPARAM(thunk->CREATESTRUCT(LPARAM(readCbt.lpcs)).lpszClass)), "#32768");
  user::MSG m;
  m.message = WM_USER;
  m.pt = {5, 6};
  EXPECT_EQ(thunk->MSG(LPARAM(&m)).pt, (win::POINT{5, 6}));
}

TEST_F(HookingTest, TagAndThunkAddress) {
  EXPECT_NE(thunk->ThunkAddress(), 0u);
  thunk->Tag(std::string("hook"));
  EXPECT_EQ(std::any_cast<std::string>(thunk->Tag()), "hook");
}

}  // namespace
}  // namespace orvane::testing
