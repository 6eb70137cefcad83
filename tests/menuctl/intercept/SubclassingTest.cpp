// SPDX-License-Identifier: GPL-3.0-or-later
#include "InterceptFixture.h"

#include "menuctl/intercept/cSubclassingThunk.h"

#include "platform/user/Process.h"

#include <gtest/gtest.h>

namespace orvane::testing {
namespace {

using user::WM_USER;

class SubclassingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    theLog().clear();
    hwnd = createLoggedWindow();
    // dontFree is true here, and TearDown releases the object before destroying the window.
    ASSERT_TRUE(thunk->Subclass(hwnd, sink, false, true));
  }
  void TearDown() override {
    thunk.reset();
    user::DestroyWindow(hwnd);
    EXPECT_EQ(user::HeapLiveBlocks(user::GetProcessHeap()), heapAtStart);
  }
  LRESULT send(UINT msg, WPARAM wParam) { return user::SendMessage(hwnd, msg, wParam, 0); }

  // Members initialise in declaration order, so this count is taken before the window and thunk
  // exist.
  std::size_t heapAtStart = user::HeapLiveBlocks(user::GetProcessHeap());
  HWND hwnd = 0;
  std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
  std::unique_ptr<cSubclassingThunk> thunk = std::make_unique<cSubclassingThunk>();
};

TEST_F(SubclassingTest, MessageInNeitherListGoesStraightThrough) {
  thunk->AddBeforeMsgs({WM_USER + 1});
  thunk->AddAfterMsgs({WM_USER + 2});
  // WM_USER is in neither list, so the sink sees nothing and the window's 1005 comes back as is.
  EXPECT_EQ(send(WM_USER, 5), 1005);
  EXPECT_EQ(theLog(), (Log{"proc U0 5"}));
}

TEST_F(SubclassingTest, BeforeAndAfterSurroundTheWindowsProcedure) {
  thunk->AddBeforeMsgs({WM_USER});
  thunk->AddAfterMsgs({WM_USER});
  // The window answers 1005 and After adds one.
  EXPECT_EQ(send(WM_USER, 5), 1006) << "After added one";
  EXPECT_EQ(theLog(), (Log{"before U0 5", "proc U0 5", "after U0 5 -> 1005"}));
}

TEST_F(SubclassingTest, HandledInBeforeSkipsProcedureAndAfter) {
  thunk->AddBeforeMsgs({WM_USER});
  thunk->AddAfterMsgs({WM_USER});
  sink->handleMsg = WM_USER;
  // Handled in Before with the default handledResult of 1; the window procedure and After are
  // skipped.
  EXPECT_EQ(send(WM_USER, 5), 1);
  EXPECT_EQ(theLog(), (Log{"before U0 5"}));
}

TEST_F(SubclassingTest, ParametersChangedInBeforeReachProcedureAndAfter) {
  thunk->AddBeforeMsgs({WM_USER});
  thunk->AddAfterMsgs({WM_USER});
  sink->changeMsg = WM_USER;
  sink->changedWParam = 9;
  // wParam 9 reaches the window (1009) and After, which adds one: 1010.
  EXPECT_EQ(send(WM_USER, 5), 1010);
  EXPECT_EQ(theLog(), (Log{"before U0 5", "proc U0 9", "after U0 9 -> 1009"}));
}

struct FilterCase {
  const char* name;
  bool allBefore;
  bool allAfter;
  std::vector<UINT> before;
  std::vector<UINT> after;
  // Log expected after sending WM_USER with 0 and then WM_USER + 1 with 1.
  Log expected;  // for WM_USER 0 then WM_USER 1
};

class SubclassingFilterTest : public SubclassingTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(SubclassingFilterTest, FilterDecidesWhatTheSinkSees) {
  const FilterCase& c = GetParam();
  thunk->AddBeforeMsgs(c.before);
  thunk->AddAfterMsgs(c.after);
  thunk->AllBeforeMsgs(c.allBefore);
  thunk->AllAfterMsgs(c.allAfter);
  send(WM_USER, 0);
  send(WM_USER + 1, 1);
  EXPECT_EQ(theLog(), c.expected);
}

// AllBefore sends every message to Before whatever the list holds, while After still follows only
// its own list or flag.
INSTANTIATE_TEST_SUITE_P(
    Lists, SubclassingFilterTest,
    ::testing::Values(
        FilterCase{"BeforeListOnly", false, false, {WM_USER + 1}, {}, {"proc U0 0", "before U1 1", "proc U1 1"}},
        FilterCase{"AllBefore", true, false, {WM_USER + 7}, {}, {"before U0 0", "proc U0 0", "before U1 1", "proc U1 1"}},
        FilterCase{"AllAfter", false, true, {}, {}, {"proc U0 0", "after U0 0 -> 1000", "proc U1 1", "after U1 1 -> 1001"}},
        FilterCase{"AllBeforeWithOneAfter", true, false, {}, {WM_USER + 1},
                   {"before U0 0", "proc U0 0", "before U1 1", "proc U1 1", "after U1 1 -> 1001"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SubclassingTest, ListsRejectDuplicatesAndKeepOrder) {
  // A duplicate makes AddBeforeMsgs answer false, yet 20 and 131 are both in the list.
  EXPECT_FALSE(thunk->AddBeforeMsgs({20, 131, 20}));
  EXPECT_TRUE(thunk->HasBeforeMsgs(20));
  EXPECT_TRUE(thunk->HasBeforeMsgs(131));
  EXPECT_FALSE(thunk->RemoveBeforeMsg(5));
  EXPECT_TRUE(thunk->RemoveBeforeMsg(20));
  EXPECT_FALSE(thunk->HasBeforeMsgs(20));
  // The before and after lists are separate: 7 is only in the after list.
  EXPECT_TRUE(thunk->AddAfterMsgs({7}));
  EXPECT_FALSE(thunk->HasBeforeMsgs(7));
  EXPECT_TRUE(thunk->HasAfterMsgs(7));
}

TEST_F(SubclassingTest, AllFlagKeepsTheListForLater) {
  thunk->AddBeforeMsgs({WM_USER + 1});
  thunk->AllBeforeMsgs(true);
  // Clearing the All flag falls back to the list kept from before.
  thunk->AllBeforeMsgs(false);
  send(WM_USER, 0);
  send(WM_USER + 1, 1);
  EXPECT_EQ(theLog(), (Log{"proc U0 0", "before U1 1", "proc U1 1"}));
}

TEST_F(SubclassingTest, SecondSubclassIsRefused) {
  EXPECT_EQ(thunk->hwnd(), hwnd);
  // A second Subclass while attached is refused, as is a handle that is not a window; the other
  // object stays unattached.
  EXPECT_FALSE(thunk->Subclass(hwnd, sink, false, true));
  cSubclassingThunk other;
  EXPECT_FALSE(other.Subclass(0x7777, sink, false, true)) << "not a window";
  EXPECT_EQ(other.hwnd(), 0u);
}

TEST_F(SubclassingTest, CallOrigWndProcReachesThePreviousProcedure) {
  thunk->AddBeforeMsgs({WM_USER});
  std::optional<LRESULT> inside;
  // CallOrigWndProc reaches the window's previous procedure: WM_USER + 3 with 4 answers 1004.
  sink->onBefore = [&](UINT) { inside = thunk->CallOrigWndProc(WM_USER + 3, 4, 0); };
  sink->handleMsg = WM_USER;
  send(WM_USER, 1);
  EXPECT_EQ(inside, 1004);
  EXPECT_EQ(theLog(), (Log{"before U0 1", "proc U3 4"}));
  thunk->Unsubclass();
  // After Unsubclass there is no previous procedure to call, so the optional is empty.
  EXPECT_FALSE(thunk->CallOrigWndProc(WM_USER, 0, 0).has_value());
}

TEST_F(SubclassingTest, PausedDesignEnvironmentBypassesTheSink) {
  // The fixture's subclass is removed first, so only the paused object sits on the window.
  thunk->Unsubclass();
  FakeDesignEnvironment environment(kEbModeBreak);
  cSubclassingThunk paused;
  ASSERT_TRUE(paused.Subclass(hwnd, sink, false, true));
  paused.AllBeforeMsgs(true);
  paused.AllAfterMsgs(true);
  // In break mode both sink steps are skipped and the window's 1002 comes back as is.
  EXPECT_EQ(send(WM_USER, 2), 1002);
  // The new mode applies from the next message, which goes through Before, the window and After.
  FakeDesignEnvironment::setMode(kEbModeRun);
  send(WM_USER, 3);
  EXPECT_EQ(theLog(), (Log{"proc U0 2", "before U0 3", "proc U0 3", "after U0 3 -> 1003"}));
  paused.Unsubclass();
}

TEST_F(SubclassingTest, TagHoldsAnyValue) {
  thunk->Tag(42);
  EXPECT_EQ(std::any_cast<int>(thunk->Tag()), 42);
  thunk->Tag(std::string("text"));
  EXPECT_EQ(std::any_cast<std::string>(thunk->Tag()), "text");
  thunk->Tag(std::vector<long>{0x10000000, 0x80});
  EXPECT_EQ(std::any_cast<std::vector<long>>(thunk->Tag())[1], 0x80);
  auto object = std::make_shared<int>(7);
  // A shared_ptr is stored as is, so a change through the object shows in the tag.
  thunk->Tag(object);
  *object = 8;
  EXPECT_EQ(*std::any_cast<std::shared_ptr<int>>(thunk->Tag()), 8) << "objects by reference";
}

TEST_F(SubclassingTest, ProcedureInstalledInFrontStaysAfterUnsubclass) {
  static user::WNDPROC behind = nullptr;
  struct Front {
    static LRESULT proc(HWND h, UINT m, WPARAM w, LPARAM l) {
      if (m >= WM_USER) theLog().push_back("front");
      return user::CallWindowProc(behind, h, m, w, l);
    }
  };
  thunk->AllBeforeMsgs(true);
  behind = reinterpret_cast<user::WNDPROC>(
      user::SetWindowLongPtr(hwnd, user::GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Front::proc)));
  // Unsubclass answers true but leaves the front procedure in place rather than overwriting it.
  EXPECT_TRUE(thunk->Unsubclass());
  EXPECT_EQ(user::GetWindowLongPtr(hwnd, user::GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&Front::proc));
  // The block still passes the message on without calling the sink, so the log has no Before
  // entry.
  EXPECT_EQ(send(WM_USER, 1), 1001) << "the block passes the message on";
  EXPECT_EQ(theLog(), (Log{"front", "proc U0 1"}));
}

}  // namespace
}  // namespace orvane::testing
