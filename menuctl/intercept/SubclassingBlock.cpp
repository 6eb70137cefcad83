// SPDX-License-Identifier: GPL-3.0-or-later
#include "menuctl/intercept/SubclassingBlock.h"

#include "platform/user/Messages.h"
#include "platform/user/ProcInstance.h"
#include "platform/user/Process.h"

#include <algorithm>
#include <new>

namespace orvane {
namespace {

bool listed(const UINT* first, int count, UINT msg) {
  if (count < 0) return true;
  return first && std::find(first, first + count, msg) != first + count;
}

}  // namespace

SubclassingBlock* SubclassingBlock::create(HANDLE heap) {
  void* memory = user::HeapAlloc(heap, 0, sizeof(SubclassingBlock));
  if (!memory) return nullptr;
  auto* block = new (memory) SubclassingBlock();
  block->entry_ = user::MakeWndProcInstance(&SubclassingBlock::procedure, block);
  if (!block->entry_) {
    block->~SubclassingBlock();
    user::HeapFree(heap, 0, memory);
    return nullptr;
  }
  return block;
}

void SubclassingBlock::destroy(SubclassingBlock* block) {
  if (!block) return;
  const HeapFreeFn heapFree = block->data_.heapFree ? block->data_.heapFree : &user::HeapFree;
  const HANDLE heap = user::GetProcessHeap();
  block->~SubclassingBlock();
  heapFree(heap, 0, block);
}

SubclassingBlock::~SubclassingBlock() {
  if (entry_) user::FreeWndProcInstance(entry_);
}

bool SubclassingBlock::inBefore(UINT msg) const {
  return data_.beforeCount != 0 && listed(data_.table, data_.beforeCount, msg);
}

bool SubclassingBlock::inAfter(UINT msg) const {
  if (data_.afterCount == 0) return false;
  const UINT* afterEntries = data_.table ? data_.table + std::max(data_.beforeCount, 0) : nullptr;
  return listed(afterEntries, data_.afterCount, msg);
}

// One message: Before (unless paused at a breakpoint), the previous procedure, After.
LRESULT SubclassingBlock::run(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, bool& releaseNow) {
  bool handled = false;
  LRESULT result = 0;
  UINT message = msg;
  bool afterAllowed = true;
  if (inBefore(msg)) {
    if (paused()) {
      afterAllowed = false;
    } else if (auto sink = data_.sink.lock()) {
      sink->Before(handled, result, hwnd, message, wParam, lParam);
    }
  }
  if (!handled) {
    result = data_.callWindowProc ? data_.callWindowProc(data_.previous, hwnd, message, wParam, lParam) : 0;
    if (afterAllowed && inAfter(message) && !paused()) {
      if (auto sink = data_.sink.lock()) sink->After(result, hwnd, message, wParam, lParam);
    }
  }
  // The window's last message: the block lets go of it and gives itself back, unless its heap word
  // says it must stay.
  if (msg == user::WM_NCDESTROY) {
    data_.hwnd = 0;
    if (data_.heap) releaseNow = true;
  }
  return result;
}

LRESULT SubclassingBlock::procedure(void* self, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* block = static_cast<SubclassingBlock*>(self);
  bool release = false;
  ++block->depth_;
  const LRESULT result = block->run(hwnd, msg, wParam, lParam, release);
  --block->depth_;
  if (release) block->releaseWhenIdle_ = true;
  // A window destroyed from inside one of its own messages gets WM_NCDESTROY nested in that message:
  // the block goes back only when the outermost message is done with it.
  if (block->releaseWhenIdle_ && block->depth_ == 0) {
    const HeapFreeFn heapFree = block->data_.heapFree ? block->data_.heapFree : &user::HeapFree;
    const HANDLE heap = block->data_.heap ? block->data_.heap : user::GetProcessHeap();
    block->~SubclassingBlock();
    heapFree(heap, 0, block);
  }
  return result;
}

}  // namespace orvane
