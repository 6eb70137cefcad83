// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Puts a procedure in front of a window's own and reports chosen messages to a sink, before and after
// the window's procedure. The procedure is a SubclassingBlock in process-heap memory; this object
// keeps an image of the block's data, the two message lists and the table built from them, and
// copies the image into the block after every change.
#include "menuctl/intercept/ISubclassingSink.h"
#include "menuctl/intercept/SubclassingBlock.h"

#include <any>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace orvane {

class cSubclassingThunk {
 public:
  cSubclassingThunk() = default;
  // Runs Unsubclass.
  ~cSubclassingThunk();
  cSubclassingThunk(const cSubclassingThunk&) = delete;
  cSubclassingThunk& operator=(const cSubclassingThunk&) = delete;

  // The subclassed window; 0 when none (or when it no longer exists).
  HWND hwnd() const;
  bool AllBeforeMsgs() const { return allBefore_; }
  void AllBeforeMsgs(bool bValue);
  bool AllAfterMsgs() const { return allAfter_; }
  void AllAfterMsgs(bool bValue);
  // The block's window procedure, as it is (or would be) installed; the block is made on first use.
  // 0 when no block can be made.
  std::uintptr_t ThunkAddress();
  // A free value of any kind kept for the owner (objects as shared pointers, so by reference).
  const std::any& Tag() const { return tag_; }
  void Tag(std::any vValue) { tag_ = std::move(vValue); }

  // True only when every message was new; each new one is appended in order.
  bool AddBeforeMsgs(std::initializer_list<UINT> uMsgs) { return AddBeforeMsgs(std::span(uMsgs.begin(), uMsgs.size())); }
  bool AddBeforeMsgs(std::span<const UINT> uMsgs);
  bool RemoveBeforeMsg(UINT uMsg);
  bool HasBeforeMsgs(UINT uMsg) const;
  bool AddAfterMsgs(std::initializer_list<UINT> uMsgs) { return AddAfterMsgs(std::span(uMsgs.begin(), uMsgs.size())); }
  bool AddAfterMsgs(std::span<const UINT> uMsgs);
  bool RemoveAfterMsg(UINT uMsg);
  bool HasAfterMsgs(UINT uMsg) const;

  // False, changing nothing, when a window is subclassed already (or hwnd is not a window). With
  // WeakReference the owner keeps the sink alive; otherwise this object holds it. With DontFree the
  // block outlives Unsubclass as a pass-through until the window's last message.
  bool Subclass(HWND hWnd, const std::shared_ptr<ISubclassingSink>& Sink, bool WeakReference, bool DontFree);
  // False when no window is subclassed.
  bool Unsubclass();
  // The previous procedure's answer; empty when not subclassed.
  std::optional<LRESULT> CallOrigWndProc(UINT uMsg, WPARAM wParam, LPARAM lParam);

 private:
  bool pvAddMsg(std::vector<UINT>& aMsgs, UINT uMsg);
  bool pvRemoveMsg(std::vector<UINT>& aMsgs, UINT uMsg);
  static int pvFindMsg(const std::vector<UINT>& aMsgs, UINT uMsg);
  void pvRebuildTable();
  void pvReleaseTable();
  void pvRefreshBlock();
  void pvResolveAddresses();
  bool pvBlockAlive() const;

  SubclassingData image_;
  SubclassingBlock* block_ = nullptr;
  UINT* table_ = nullptr;
  std::vector<UINT> before_;
  std::vector<UINT> after_;
  bool allBefore_ = false;
  bool allAfter_ = false;
  std::any tag_;
  std::shared_ptr<ISubclassingSink> strongSink_;
  bool dontFree_ = false;
};

}  // namespace orvane
