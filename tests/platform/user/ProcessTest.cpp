// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user/Message.h"
#include "platform/user/Modules.h"
#include "platform/user/ProcInstance.h"
#include "platform/user/Process.h"
#include "platform/user/Version.h"

#include <gtest/gtest.h>

namespace user {
namespace {

// Covers process-level services. These are the process heap's block count and its refusal of
// double frees and unknown heaps, built-in and host-registered modules whose exports are found by
// name, and the reported OS version. They also include registered window message numbers, and
// instances that bind a context pointer to a window or hook procedure. The tests share no fixture;
// the reported version, the host module and the taken instances are restored before each test
// returns.
TEST(HeapTest, LiveBlocksAreCountedAndDoubleFreesRefused) {
  const HANDLE heap = GetProcessHeap();
  const std::size_t before = HeapLiveBlocks(heap);
  void* a = HeapAlloc(heap, HEAP_ZERO_MEMORY, 444);
  ASSERT_NE(a, nullptr);
  // HEAP_ZERO_MEMORY clears the whole block; the last of the 444 bytes, index 443, is checked.
  EXPECT_EQ(static_cast<unsigned char*>(a)[443], 0);
  EXPECT_EQ(HeapLiveBlocks(heap), before + 1);
  EXPECT_TRUE(HeapFree(heap, 0, a));
  EXPECT_FALSE(HeapFree(heap, 0, a));
  EXPECT_EQ(HeapLiveBlocks(heap), before);
  // A handle one past the process heap is no heap, so allocation fails.
  EXPECT_EQ(HeapAlloc(heap + 1, 0, 8), nullptr);
}

TEST(ModuleTest, BuiltInExportsAreFoundByName) {
  const HMODULE user32 = GetModuleHandle("USER32.dll");
  ASSERT_NE(user32, 0u);
  // Module names match without regard to case and without the .dll suffix.
  EXPECT_EQ(GetModuleHandle("user32"), user32);
  using CallProc = LRESULT (*)(WNDPROC, HWND, UINT, WPARAM, LPARAM);
  auto call = reinterpret_cast<CallProc>(GetProcAddress(user32, "CallWindowProcA"));
  ASSERT_NE(call, nullptr);
  struct Echo {
    static LRESULT proc(HWND, UINT msg, WPARAM, LPARAM) { return msg; }
  };
  // The looked-up CallWindowProcA calls the given procedure, which returns the message number it
  // was passed.
  EXPECT_EQ(call(&Echo::proc, 0, 42, 0, 0), 42);
  EXPECT_NE(GetProcAddress(GetModuleHandle("kernel32"), "HeapFree"), nullptr);
  EXPECT_EQ(GetProcAddress(user32, "NoSuchExport"), nullptr);
  EXPECT_EQ(GetModuleHandle("designer"), 0u) << "no host registered it";
}

TEST(ModuleTest, HostsRegisterTheirOwnModules) {
  struct Mode {
    static int query() { return 1; }
  };
  const HMODULE m = RegisterModule("designhost.dll");
  ASSERT_NE(m, 0u);
  // The registered name is found again with different case and no extension.
  EXPECT_EQ(GetModuleHandle("DesignHost"), m);
  EXPECT_TRUE(RegisterExport(m, "EbMode", AsFarProc(&Mode::query)));
  EXPECT_EQ(GetProcAddress(m, "EbMode"), AsFarProc(&Mode::query));
  // Exports can be added only to host-registered modules, and only those modules can be
  // unregistered.
  EXPECT_FALSE(RegisterExport(GetModuleHandle("user32"), "EbMode", AsFarProc(&Mode::query)));
  EXPECT_FALSE(UnregisterModule(GetModuleHandle("user32")));
  EXPECT_TRUE(UnregisterModule(m));
  EXPECT_EQ(GetModuleHandle("designhost"), 0u);
}

TEST(VersionTest, NtByDefaultAndSettable) {
  OSVERSIONINFO info;
  ASSERT_TRUE(GetVersionEx(&info));
  EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_NT);
  // Major 5 and minor 1 encode as 5 × 256 + 1 = 0x501.
  EXPECT_EQ(info.dwMajorVersion * 256 + info.dwMinorVersion, 0x501u);
  SetReportedVersion(4, 0, 950, VER_PLATFORM_WIN32_WINDOWS);
  ASSERT_TRUE(GetVersionEx(&info));
  EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_WINDOWS);
  EXPECT_EQ(info.dwMajorVersion, 4u);
  ResetReportedVersion();
  // A size field of 12 matches no version structure, so the call is refused.
  info.dwOSVersionInfoSize = 12;
  EXPECT_FALSE(GetVersionEx(&info));
}

TEST(RegisteredMessageTest, SameNameSameNumber) {
  const UINT a = RegisterWindowMessage("InitMenuMsg");
  EXPECT_GE(a, 0xC000u);
  // Names are compared without regard to case, so the same name gives the same number.
  EXPECT_EQ(RegisterWindowMessage("initmenumsg"), a);
  EXPECT_NE(RegisterWindowMessage("OtherMsg"), a);
  // Empty and null names get no number.
  EXPECT_EQ(RegisterWindowMessage(""), 0u);
  EXPECT_EQ(RegisterWindowMessage(nullptr), 0u);
}

TEST(ProcInstanceTest, InstancesCarryTheirContextUntilFreed) {
  struct Counter {
    static LRESULT handle(void* context, HWND, UINT msg, WPARAM, LPARAM) {
      return LRESULT(*static_cast<int*>(context) + int(msg));
    }
  };
  int a = 100, b = 200;
  const std::size_t live = LiveWndProcInstances();
  const WNDPROC pa = MakeWndProcInstance(&Counter::handle, &a);
  const WNDPROC pb = MakeWndProcInstance(&Counter::handle, &b);
  ASSERT_NE(pa, nullptr);
  ASSERT_NE(pa, pb);
  // Each instance passes its own context: 100 + 1 = 101 for a, and 200 + 2 = 202 for b through
  // CallWindowProc.
  EXPECT_EQ(pa(0, 1, 0, 0), 101);
  EXPECT_EQ(CallWindowProc(pb, 0, 2, 0, 0), 202);
  EXPECT_EQ(LiveWndProcInstances(), live + 2);
  EXPECT_TRUE(FreeWndProcInstance(pa));
  EXPECT_FALSE(FreeWndProcInstance(pa));
  // A freed instance returns 0 without calling the handler.
  EXPECT_EQ(pa(0, 1, 0, 0), 0) << "a freed instance runs nothing";
  EXPECT_TRUE(FreeWndProcInstance(pb));
  EXPECT_EQ(LiveWndProcInstances(), live);
}

TEST(ProcInstanceTest, PoolExhaustionIsReportedNotFatal) {
  struct Nothing {
    static LRESULT handle(void*, int, WPARAM, LPARAM) { return 1; }
  };
  std::vector<HOOKPROC> taken;
  while (HOOKPROC p = MakeHookProcInstance(&Nothing::handle, nullptr)) taken.push_back(p);
  EXPECT_EQ(LiveHookProcInstances(), kHookProcInstanceCount);
  // Once the pool is exhausted, further requests fail with null instead of aborting.
  EXPECT_EQ(MakeHookProcInstance(nullptr, nullptr), nullptr);
  for (HOOKPROC p : taken) FreeHookProcInstance(p);
}

}  // namespace
}  // namespace user
