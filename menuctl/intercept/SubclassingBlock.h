// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The block that stands in front of a subclassed window's procedure. It lives in process-heap memory
// of its own and is self-contained: it holds copies of the addresses it calls, the filter counts, the
// message table's address and a non-owning reference to the sink, so that a message never goes
// through the cSubclassingThunk object, which may be gone. The object writes the data words between
// messages; the block only reads them, and gives itself back to the heap after the window's
// WM_NCDESTROY.
#include "menuctl/intercept/DesignEnvironment.h"
#include "menuctl/intercept/ISubclassingSink.h"

#include <memory>

namespace orvane {

using CallWindowProcFn = LRESULT (*)(user::WNDPROC, HWND, UINT, WPARAM, LPARAM);
using SetWindowLongPtrFn = LONG_PTR (*)(HWND, int, LONG_PTR);
using HeapFreeFn = BOOL (*)(HANDLE, DWORD, void*);

// The data words, in the order the object keeps them in its image.
struct SubclassingData {
  HWND hwnd = 0;                    // 0 once let go, or the window is gone
  user::WNDPROC previous = nullptr;  // the procedure replaced
  std::weak_ptr<ISubclassingSink> sink;  // not counted; an expired sink is not called
  const UINT* table = nullptr;      // Before messages, then After messages
  int beforeCount = 0;              // 0 none, -1 every message, n the first n table entries
  int afterCount = 0;               // 0 none, -1 every message, n the n entries after the Before ones
  CallWindowProcFn callWindowProc = nullptr;
  SetWindowLongPtrFn setWindowLong = nullptr;  // kept for completeness; no message calls it
  EbModeProc ebMode = nullptr;
  HeapFreeFn heapFree = nullptr;
  HANDLE heap = 0;  // 0: the block never gives itself back
};

class SubclassingBlock {
 public:
  // A block in `heap` with its own window procedure; null when the heap or the procedure pool is
  // exhausted.
  static SubclassingBlock* create(HANDLE heap);
  // Gives the block back at once (it must not be running a message).
  static void destroy(SubclassingBlock* block);

  user::WNDPROC procedure() const { return entry_; }
  void write(const SubclassingData& data) { data_ = data; }
  const SubclassingData& data() const { return data_; }
  bool running() const { return depth_ > 0; }
  // Gives the block back once the message it is running is finished.
  void releaseWhenIdle() { releaseWhenIdle_ = true; }

 private:
  SubclassingBlock() = default;
  ~SubclassingBlock();
  static LRESULT procedure(void* self, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT run(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, bool& releaseNow);
  bool inBefore(UINT msg) const;
  bool inAfter(UINT msg) const;
  bool paused() const { return data_.ebMode && data_.ebMode() == kEbModeBreak; }

  SubclassingData data_;
  user::WNDPROC entry_ = nullptr;
  int depth_ = 0;  // messages of this block in progress (a window's messages nest)
  bool releaseWhenIdle_ = false;
};

}  // namespace orvane
