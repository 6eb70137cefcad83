// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/HandleTable.h"

#include <numeric>

namespace gdi {
namespace {

// Handles are built as index | (generation << 20); for example slot 5 at generation 3 gives 5 |
// 3145728 = 3145733.
constexpr std::uint32_t kIndexBits = 20;
// This is 0xFFFFF, so indices run from 0 to 1048575 and the table holds at most 1048576 slots,
// with slot 0 reserved.
constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;
constexpr std::uint32_t kGenerationMask = 0xFFF;

// The index has to fit in 20 bits and the generation in 12. remove keeps generations at or below
// 4095, so the shift never leaves the 32-bit value.
HGDIOBJ makeHandle(std::uint32_t index, std::uint32_t generation) { return index | (generation << kIndexBits); }

}  // namespace

// Sums the counts for every kind. Entries 0 and 11 match no ObjectKind value, so add never raises
// them.
int LiveObjects::total() const { return std::accumulate(byKind.begin(), byKind.end(), 0); }

// Returns a copy, so a snapshot taken before a test does not change as objects come and go.
LiveObjects liveObjects() { return HandleTable::instance().live(); }

// A function-local static gives one table for the whole process, built on first use.
HandleTable& HandleTable::instance() {
  static HandleTable table;
  return table;
}

// Takes the most recently freed index first and appends a new slot otherwise. A reused slot keeps
// the generation that remove bumped, so its new handle differs from any stale one. Returns 0 for a
// null object or a full table. Stock objects are never counted as live.
HGDIOBJ HandleTable::add(std::shared_ptr<GdiObject> object, bool stock) {
  if (!object) return 0;
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    // A size above kIndexMask means the next index would need 21 bits; at size 1048576, add
    // refuses.
    if (slots_.size() > kIndexMask) return 0;
    index = std::uint32_t(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  object->handle_ = makeHandle(index, slot.generation);
  object->stock_ = stock;
  if (!stock) ++live_.byKind[std::size_t(object->kind())];
  slot.object = std::move(object);
  // The object has been moved into the slot, so the handle is read back through the slot.
  return slot.object->handle_;
}

// The non-const overload forwards to the const one, so the lookup rules live in one place.
HandleTable::Slot* HandleTable::slotOf(HGDIOBJ handle) {
  return const_cast<Slot*>(static_cast<const HandleTable*>(this)->slotOf(handle));
}

const HandleTable::Slot* HandleTable::slotOf(HGDIOBJ handle) const {
  const std::uint32_t index = handle & kIndexMask;
  // Index 0 is refused, so handle 0 never resolves.
  if (index == 0 || index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[index];
  // A freed slot, or a handle whose high bits differ from the slot's generation, is refused. For
  // example, a handle made at generation 1 fails once remove has bumped the slot to 2.
  if (!slot.object || slot.generation != (handle >> kIndexBits)) return nullptr;
  return &slot;
}

// The caller gets its own shared_ptr, so the object outlives a later remove for as long as the
// caller holds it.
std::shared_ptr<GdiObject> HandleTable::find(HGDIOBJ handle) const {
  const Slot* slot = slotOf(handle);
  return slot ? slot->object : nullptr;
}

void HandleTable::remove(HGDIOBJ handle) {
  Slot* slot = slotOf(handle);
  if (!slot) return;
  // The object may free others as it goes (a DC lets go of what it selected), so the slot is settled
  // before the object is released.
  std::shared_ptr<GdiObject> object = std::move(slot->object);
  // The live count drops here, so an object that is removed but still held elsewhere no longer
  // shows as live.
  if (!object->stock_) --live_.byKind[std::size_t(object->kind())];
  object->handle_ = 0;
  // For example, 3 becomes 4, and 4095 % 4095 + 1 wraps round to 1.
  slot->generation = (slot->generation % kGenerationMask) + 1;  // 1..4095, never 0
  free_.push_back(handle & kIndexMask);
}

// Returns FALSE for an unknown or stale handle and for a selected bitmap. Returns TRUE, doing
// nothing, for a stock object.
BOOL HandleTable::deleteObject(HGDIOBJ handle) {
  Slot* slot = slotOf(handle);
  if (!slot) return FALSE;
  GdiObject& object = *slot->object;
  if (object.stock_) return TRUE;
  if (object.selections_ > 0) {
    // A selected bitmap cannot be deleted; other objects go when their DC lets go of them.
    if (object.kind() == ObjectKind::Bitmap) return FALSE;
    // noteDeselected carries out the postponed remove when the count reaches zero.
    object.deletePending_ = true;
    return TRUE;
  }
  remove(handle);
  return TRUE;
}

void noteSelected(GdiObject& object) { ++object.selections_; }

void noteDeselected(GdiObject& object) {
  // The guard stops an unmatched deselect from driving the count below zero.
  if (object.selections_ > 0) --object.selections_;
  // If the handle was already removed, handle_ is 0 and remove does nothing.
  if (object.selections_ == 0 && object.deletePending_) HandleTable::instance().remove(object.handle_);
}

}  // namespace gdi
