// SPDX-License-Identifier: GPL-3.0-or-later
#include "InterceptFixture.h"

#include "menuctl/intercept/cSubclassingThunk.h"

#include "platform/user/Process.h"
#include "platform/user/ProcInstance.h"
#include "platform/user/Version.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Atomic so a count taken on one thread sees allocations made on any other.
std::atomic<long> g_allocations{0};
}  // namespace

// Counts every allocation of the program, so a test can show that a stretch of code makes none.
void* operator new(std::size_t size) {
  ++g_allocations;
  // A zero-byte request still gets a distinct non-null block, as operator new must return.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Blocks come from malloc, so both delete forms give them back with free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace orvane::testing {
namespace {

using user::WM_USER;

// Counts live blocks on the process heap, where the tests expect each thunk block and message
// table to show.
std::size_t liveBlocks() { return user::HeapLiveBlocks(user::GetProcessHeap()); }

class SubclassingLifetimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    theLog().clear();
    hwnd = createLoggedWindow();
  }
  void TearDown() override {
    user::DestroyWindow(hwnd);
    user::ResetReportedVersion();
    EXPECT_EQ(user::LiveWndProcInstances(), instancesAtStart);
  }
  // Taken before SetUp creates the window and before any thunk exists.
  std::size_t heapAtStart = liveBlocks();
  std::size_t instancesAtStart = user::LiveWndProcInstances();
  HWND hwnd = 0;
};

TEST_F(SubclassingLifetimeTest, WindowDestroyedWhileSubclassedGivesTheBlockBack) {
  auto sink = std::make_shared<RecordingSink>();
  cSubclassingThunk thunk;
  ASSERT_TRUE(thunk.Subclass(hwnd, sink, false, false));
  thunk.AddBeforeMsgs({user::WM_NCDESTROY});
  // One block for the thunk and one for its before-message table.
  EXPECT_EQ(liveBlocks(), heapAtStart + 2) << "the block and its message table";
  sink->logSystemMessages = true;
  user::DestroyWindow(hwnd);
  // Only WM_NCDESTROY is in the before list, and logSystemMessages lets it through the log filter.
  EXPECT_EQ(theLog(), (Log{"before 0x82 0"}));
  // The block is freed at WM_NCDESTROY and the window handle cleared; the table stays with the
  // object.
  EXPECT_EQ(liveBlocks(), heapAtStart + 1) << "the block went; the table is the object's";
  EXPECT_EQ(thunk.hwnd(), 0u);
  thunk.AddBeforeMsgs({WM_USER});
  EXPECT_EQ(liveBlocks(), heapAtStart + 1) << "a list change after the window went touches no block";
  // The first Unsubclass after the window is gone answers true and frees the table; a second has
  // nothing to do and answers false.
  EXPECT_TRUE(thunk.Unsubclass()) << "answers true and touches nothing";
  EXPECT_FALSE(thunk.Unsubclass());
  EXPECT_EQ(liveBlocks(), heapAtStart);
}

TEST_F(SubclassingLifetimeTest, UnsubclassWithoutDontFreeReleasesTheBlockAtOnce) {
  const LONG_PTR original = user::GetWindowLongPtr(hwnd, user::GWLP_WNDPROC);
  {
    cSubclassingThunk thunk;
    ASSERT_TRUE(thunk.Subclass(hwnd, std::make_shared<RecordingSink>(), false, false));
    EXPECT_NE(user::GetWindowLongPtr(hwnd, user::GWLP_WNDPROC), original);
    // Without dontFree, Unsubclass puts back the original procedure and frees the block at once.
    EXPECT_TRUE(thunk.Unsubclass());
    EXPECT_EQ(user::GetWindowLongPtr(hwnd, user::GWLP_WNDPROC), original);
    EXPECT_EQ(liveBlocks(), heapAtStart);
    EXPECT_TRUE(thunk.Subclass(hwnd, std::make_shared<RecordingSink>(), false, false)) << "a new block";
  }
  // Releasing the object unsubclasses a window it is still attached to.
  EXPECT_EQ(user::GetWindowLongPtr(hwnd, user::GWLP_WNDPROC), original) << "release of the object unsubclasses";
  EXPECT_EQ(liveBlocks(), heapAtStart);
}

TEST_F(SubclassingLifetimeTest, DontFreeBlockGoesOnceNothingRunsIt) {
  cSubclassingThunk thunk;
  ASSERT_TRUE(thunk.Subclass(hwnd, std::make_shared<RecordingSink>(), false, true));
  // With dontFree the window procedure is the block's own address.
  const LONG_PTR block = LONG_PTR(thunk.ThunkAddress());
  EXPECT_EQ(user::GetWindowLongPtr(hwnd, user::GWLP_WNDPROC), block);
  EXPECT_TRUE(thunk.Unsubclass());
  EXPECT_NE(user::GetWindowLongPtr(hwnd, user::GWLP_WNDPROC), block) << "the previous procedure is back";
  // Nothing else calls the block, so it is freed even with dontFree.
  EXPECT_EQ(liveBlocks(), heapAtStart);
  // Calling the freed address through the platform runs nothing and answers 0.
  EXPECT_EQ(user::CallWindowProc(reinterpret_cast<user::WNDPROC>(block), hwnd, WM_USER, 4, 0), 0)
      << "a stale address runs nothing";
}

TEST_F(SubclassingLifetimeTest, DontFreeBlockBehindAnotherProcedureGoesWithTheWindow) {
  static user::WNDPROC behind = nullptr;
  struct Front {
    static LRESULT proc(HWND h, UINT m, WPARAM w, LPARAM l) { return user::CallWindowProc(behind, h, m, w, l); }
  };
  cSubclassingThunk thunk;
  ASSERT_TRUE(thunk.Subclass(hwnd, std::make_shared<RecordingSink>(), false, true));
  // A procedure installed in front of the block means Unsubclass cannot put back the previous
  // procedure.
  behind = reinterpret_cast<user::WNDPROC>(
      user::SetWindowLongPtr(hwnd, user::GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Front::proc)));
  thunk.Unsubclass();
  // The block stays because the front procedure still calls it.
  EXPECT_EQ(liveBlocks(), heapAtStart + 1);
  user::DestroyWindow(hwnd);
  EXPECT_EQ(liveBlocks(), heapAtStart) << "released itself at WM_NCDESTROY";
}

TEST_F(SubclassingLifetimeTest, ObjectReleasedInsideItsOwnCallback) {
  auto sink = std::make_shared<RecordingSink>();
  auto thunk = std::make_unique<cSubclassingThunk>();
  ASSERT_TRUE(thunk->Subclass(hwnd, sink, false, true));
  thunk->AddBeforeMsgs({WM_USER});
  thunk->AddAfterMsgs({WM_USER});
  // Releasing the object inside Before: the message still reaches the window as 1001, but After
  // never runs.
  sink->onBefore = [&](UINT) { thunk.reset(); };
  EXPECT_EQ(user::SendMessage(hwnd, WM_USER, 1, 0), 1001) << "the message still reaches the window";
  EXPECT_EQ(theLog(), (Log{"before U0 1", "proc U0 1"}));
  sink->onBefore = nullptr;
  // The next message passes straight through the block to the window.
  EXPECT_EQ(user::SendMessage(hwnd, WM_USER, 2, 0), 1002);
  EXPECT_EQ(sink.use_count(), 1) << "the object's reference went with it";
  user::DestroyWindow(hwnd);
  EXPECT_EQ(liveBlocks(), heapAtStart);
}

TEST_F(SubclassingLifetimeTest, UnsubclassWithoutDontFreeInsideACallbackWaitsForTheMessageToEnd) {
  auto sink = std::make_shared<RecordingSink>();
  cSubclassingThunk thunk;
  ASSERT_TRUE(thunk.Subclass(hwnd, sink, false, false));
  thunk.AddBeforeMsgs({WM_USER});
  // Unsubclass inside Before with dontFree off: the block is kept until the message returns, then
  // freed.
  sink->onBefore = [&](UINT) { thunk.Unsubclass(); };
  EXPECT_EQ(user::SendMessage(hwnd, WM_USER, 1, 0), 1001);
  EXPECT_EQ(liveBlocks(), heapAtStart);
}

// How the menu control lets go of its host: from inside Before of the window's last message.
TEST_F(SubclassingLifetimeTest, UnsubclassInsideTheLastMessageWithDontFree) {
  auto sink = std::make_shared<RecordingSink>();
  cSubclassingThunk thunk;
  ASSERT_TRUE(thunk.Subclass(hwnd, sink, false, true));
  thunk.AddBeforeMsgs({user::WM_NCDESTROY});
  bool unsubclassed = false;
  sink->onBefore = [&](UINT msg) {
    // Unsubclass inside WM_NCDESTROY answers true, lets go of the sink and leaves no block.
    if (msg == user::WM_NCDESTROY) unsubclassed = thunk.Unsubclass();
  };
  user::DestroyWindow(hwnd);
  EXPECT_TRUE(unsubclassed);
  EXPECT_EQ(sink.use_count(), 1);
  EXPECT_EQ(liveBlocks(), heapAtStart);
}

TEST_F(SubclassingLifetimeTest, WindowDestroyedFromInsideItsOwnMessage) {
  auto sink = std::make_shared<RecordingSink>();
  cSubclassingThunk thunk;
  ASSERT_TRUE(thunk.Subclass(hwnd, sink, false, true));
  thunk.AddBeforeMsgs({user::WM_CLOSE});
  thunk.AddAfterMsgs({user::WM_CLOSE});
  sink->logSystemMessages = true;
  // The default procedure destroys the window while handling WM_CLOSE; After still runs and logs a
  // result of 0.
  user::SendMessage(hwnd, user::WM_CLOSE, 0, 0);
  EXPECT_FALSE(user::IsWindow(hwnd));
  EXPECT_EQ(theLog(), (Log{"before 0x10 0", "after 0x10 0 -> 0"}));
  // The list changes after Unsubclass leave the heap back at its start.
  thunk.Unsubclass();
  thunk.RemoveBeforeMsg(user::WM_CLOSE);
  thunk.RemoveAfterMsg(user::WM_CLOSE);
  EXPECT_EQ(liveBlocks(), heapAtStart);
}

TEST_F(SubclassingLifetimeTest, WeakSinkThatIsGoneIsNotCalled) {
  auto sink = std::make_shared<RecordingSink>();
  cSubclassingThunk thunk;
  // The third argument true holds the sink weakly, so its count stays 1.
  ASSERT_TRUE(thunk.Subclass(hwnd, sink, true, false));
  EXPECT_EQ(sink.use_count(), 1) << "not counted";
  thunk.AllBeforeMsgs(true);
  sink.reset();
  // Once the sink is gone its Before is skipped and the message goes straight to the window.
  EXPECT_EQ(user::SendMessage(hwnd, WM_USER, 1, 0), 1001);
  EXPECT_EQ(theLog(), (Log{"proc U0 1"}));
}

TEST_F(SubclassingLifetimeTest, StrongSinkLivesAsLongAsTheSubclassing) {
  auto sink = std::make_shared<RecordingSink>();
  cSubclassingThunk thunk;
  ASSERT_TRUE(thunk.Subclass(hwnd, sink, false, false));
  // Held strongly until Unsubclass, which drops it to 1.
  EXPECT_EQ(sink.use_count(), 2);
  thunk.Unsubclass();
  EXPECT_EQ(sink.use_count(), 1);
}

TEST_F(SubclassingLifetimeTest, OlderPlatformKeepsThePassThroughForever) {
  // Reports an older platform version of the 95-family, where a dontFree block never frees itself.
  user::SetReportedVersion(4, 10, 1998, user::VER_PLATFORM_WIN32_WINDOWS);
  cSubclassingThunk thunk;
  ASSERT_TRUE(thunk.Subclass(hwnd, std::make_shared<RecordingSink>(), false, true));
  const auto block = reinterpret_cast<user::WNDPROC>(thunk.ThunkAddress());
  thunk.Unsubclass();
  user::DestroyWindow(hwnd);
  // Even a direct WM_NCDESTROY to the block leaves it in place.
  user::CallWindowProc(block, 0, user::WM_NCDESTROY, 0, 0);
  EXPECT_EQ(liveBlocks(), heapAtStart + 1) << "its heap word is 0: it never gives itself back";
  EXPECT_EQ(user::LiveWndProcInstances(), instancesAtStart + 1);
  // Raised so TearDown expects the one instance that stays.
  ++instancesAtStart;  // by design, for the life of the process
}

class CountingSink : public ISubclassingSink {
 public:
  void After(LRESULT& lReturn, HWND, UINT, WPARAM, LPARAM) override { lReturn += 1; }
  void Before(bool&, LRESULT&, HWND&, UINT&, WPARAM& wParam, LPARAM&) override { wParam += 1; }
};

TEST_F(SubclassingLifetimeTest, PerMessagePathAllocatesNothing) {
  cSubclassingThunk thunk;
  ASSERT_TRUE(thunk.Subclass(hwnd, std::make_shared<CountingSink>(), false, true));
  // WM_NULL is not in the before list and passes through; 0x2B, the WM_DRAWITEM code, is in both
  // lists.
  thunk.AddBeforeMsgs({0x117, 0x2C, 0x2B, 0x230, 0x83, 0x11F, 0x15, 0x82, WM_USER + 9, 0x211, 0x212});
  thunk.AddAfterMsgs({0x2B});
  // Counted after the lists are set, so only the per-message path is measured.
  const long before = g_allocations.load();
  LRESULT total = 0;
  for (int i = 0; i < 1000; ++i) {
    total += user::SendMessage(hwnd, user::WM_NULL, 0, 0) + user::SendMessage(hwnd, user::WM_DRAWITEM, 0, 0);
  }
  EXPECT_EQ(g_allocations.load(), before);
  // Both messages answer 0 from the default procedure, and After adds one to WM_DRAWITEM: 1000
  // iterations × 1 = 1000.
  EXPECT_EQ(total, 1000) << "After added one to each WM_DRAWITEM";
}

}  // namespace
}  // namespace orvane::testing
