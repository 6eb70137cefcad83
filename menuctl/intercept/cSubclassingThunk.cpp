// SPDX-License-Identifier: GPL-3.0-or-later
#include "menuctl/intercept/cSubclassingThunk.h"

#include "platform/user/Message.h"
#include "platform/user/Process.h"
#include "platform/user/Window.h"
#include "platform/user/WindowTypes.h"

#include <algorithm>
#include <cstring>

namespace orvane {

cSubclassingThunk::~cSubclassingThunk() {
  Unsubclass();
  pvReleaseTable();
  // A block prepared by ThunkAddress but never installed goes with the object.
  if (block_ && !image_.hwnd) SubclassingBlock::destroy(block_);
}

HWND cSubclassingThunk::hwnd() const { return user::IsWindow(image_.hwnd) ? image_.hwnd : 0; }

void cSubclassingThunk::AllBeforeMsgs(bool bValue) {
  allBefore_ = bValue;
  pvRebuildTable();
}

void cSubclassingThunk::AllAfterMsgs(bool bValue) {
  allAfter_ = bValue;
  pvRebuildTable();
}

std::uintptr_t cSubclassingThunk::ThunkAddress() {
  if (block_ && !pvBlockAlive()) block_ = nullptr;
  if (!block_) {
    block_ = SubclassingBlock::create(user::GetProcessHeap());
    if (!block_) return 0;
    block_->write(image_);
  }
  return reinterpret_cast<std::uintptr_t>(block_->procedure());
}

bool cSubclassingThunk::AddBeforeMsgs(std::span<const UINT> uMsgs) {
  bool allNew = true;
  for (UINT msg : uMsgs) allNew = pvAddMsg(before_, msg) && allNew;
  return allNew;
}

bool cSubclassingThunk::RemoveBeforeMsg(UINT uMsg) { return pvRemoveMsg(before_, uMsg); }
bool cSubclassingThunk::HasBeforeMsgs(UINT uMsg) const { return pvFindMsg(before_, uMsg) >= 0; }

bool cSubclassingThunk::AddAfterMsgs(std::span<const UINT> uMsgs) {
  bool allNew = true;
  for (UINT msg : uMsgs) allNew = pvAddMsg(after_, msg) && allNew;
  return allNew;
}

bool cSubclassingThunk::RemoveAfterMsg(UINT uMsg) { return pvRemoveMsg(after_, uMsg); }
bool cSubclassingThunk::HasAfterMsgs(UINT uMsg) const { return pvFindMsg(after_, uMsg) >= 0; }

bool cSubclassingThunk::Subclass(HWND hWnd, const std::shared_ptr<ISubclassingSink>& Sink, bool WeakReference,
                                 bool DontFree) {
  // A window that does not exist would never receive the block, nor give it back.
  if (image_.hwnd || !user::IsWindow(hWnd)) return false;
  if (!ThunkAddress()) return false;
  dontFree_ = DontFree;
  image_.hwnd = hWnd;
  strongSink_ = WeakReference ? nullptr : Sink;
  image_.sink = Sink;
  pvResolveAddresses();
  image_.heap = user::GetProcessHeap();
  // All on the window's own thread: no message reaches the block before its data is in place.
  image_.previous = reinterpret_cast<user::WNDPROC>(
      user::SetWindowLongPtr(hWnd, user::GWLP_WNDPROC, LONG_PTR(block_->procedure())));
  pvRefreshBlock();
  pvRebuildTable();
  return true;
}

bool cSubclassingThunk::Unsubclass() {
  if (!image_.hwnd) return false;
  const HWND window = image_.hwnd;
  strongSink_.reset();
  image_.sink.reset();
  pvReleaseTable();
  image_.beforeCount = 0;
  image_.afterCount = 0;
  image_.hwnd = 0;
  if (!user::IsWindow(window)) {
    // The block gave itself back at the window's last message; it must not be touched.
    block_ = nullptr;
    return true;
  }
  if (!block_) return true;
  // From here on the block passes every message straight on.
  pvRefreshBlock();
  const bool keepForever = dontFree_ && !isNtPlatform();
  if (LONG_PTR(block_->procedure()) == user::GetWindowLongPtr(window, user::GWLP_WNDPROC)) {
    user::SetWindowLongPtr(window, user::GWLP_WNDPROC, LONG_PTR(image_.previous));
    if (!keepForever) {
      // Nothing calls the block any more once the message it may be running is finished (which is
      // what DontFree protects): it goes back then, instead of staying for the life of the process.
      if (block_->running()) block_->releaseWhenIdle();
      else SubclassingBlock::destroy(block_);
      block_ = nullptr;
      return true;
    }
  }
  // Left behind as a pass-through for a procedure installed in front of it; it gives itself back at
  // the window's last message, except on the older platform family, where it must never go.
  if (keepForever) {
    image_.heap = 0;
    pvRefreshBlock();
  }
  block_ = nullptr;
  return true;
}

std::optional<LRESULT> cSubclassingThunk::CallOrigWndProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  const HWND window = hwnd();
  if (!window) return std::nullopt;
  return user::CallWindowProc(image_.previous, window, uMsg, wParam, lParam);
}

bool cSubclassingThunk::pvAddMsg(std::vector<UINT>& aMsgs, UINT uMsg) {
  if (pvFindMsg(aMsgs, uMsg) >= 0) return false;
  aMsgs.push_back(uMsg);
  pvRebuildTable();
  return true;
}

bool cSubclassingThunk::pvRemoveMsg(std::vector<UINT>& aMsgs, UINT uMsg) {
  const int at = pvFindMsg(aMsgs, uMsg);
  if (at < 0) return false;
  aMsgs.erase(aMsgs.begin() + at);
  pvRebuildTable();
  return true;
}

int cSubclassingThunk::pvFindMsg(const std::vector<UINT>& aMsgs, UINT uMsg) {
  const auto it = std::find(aMsgs.begin(), aMsgs.end(), uMsg);
  return it == aMsgs.end() ? -1 : int(it - aMsgs.begin());
}

void cSubclassingThunk::pvReleaseTable() {
  if (table_) user::HeapFree(user::GetProcessHeap(), 0, table_);
  table_ = nullptr;
  image_.table = nullptr;
}

// The lists keep their contents while an "all messages" flag is set; they count again when it is
// cleared.
void cSubclassingThunk::pvRebuildTable() {
  // The block reads the table while it runs a message; the new table is in place before the old one
  // goes.
  UINT* old = table_;
  table_ = nullptr;
  const std::size_t total = before_.size() + after_.size();
  if (total > 0) {
    table_ = static_cast<UINT*>(user::HeapAlloc(user::GetProcessHeap(), 0, total * sizeof(UINT)));
  }
  if (table_) {
    std::copy(before_.begin(), before_.end(), table_);
    std::copy(after_.begin(), after_.end(), table_ + before_.size());
  }
  image_.table = table_;
  image_.beforeCount = allBefore_ ? -1 : table_ ? int(before_.size()) : 0;
  image_.afterCount = allAfter_ ? -1 : table_ ? int(after_.size()) : 0;
  pvRefreshBlock();
  if (old) user::HeapFree(user::GetProcessHeap(), 0, old);
}

void cSubclassingThunk::pvRefreshBlock() {
  if (block_ && pvBlockAlive()) block_->write(image_);
}

// After the subclassed window's last message the block is gone; the object forgets it.
bool cSubclassingThunk::pvBlockAlive() const { return !image_.hwnd || user::IsWindow(image_.hwnd); }

void cSubclassingThunk::pvResolveAddresses() {
  image_.callWindowProc = resolveExportAs<CallWindowProcFn>("user32", "CallWindowProcA");
  image_.setWindowLong = resolveExportAs<SetWindowLongPtrFn>("user32", "SetWindowLongPtrA");
  image_.ebMode = resolveEbMode();
  image_.heapFree = resolveExportAs<HeapFreeFn>("kernel32", "HeapFree");
}

}  // namespace orvane
