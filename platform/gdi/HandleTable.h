// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The table behind every GDI handle: a 32-bit handle names a slot (low 20 bits) and the generation of
// that slot (high 12 bits, never 0), so a stale handle to a reused slot is refused, not confused.
//
// Objects are shared: a device context keeps what is selected into it alive, so deleting a pen that is
// still selected postpones the delete until it is deselected, as the platform does.
#include "platform/gdi/GdiTypes.h"

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace gdi {

// Kinds of object the table holds. The first values are the platform's object types; icons live in
// the same table but report type 0, as on the platform.
enum class ObjectKind : std::uint8_t {
  Pen = 1,
  Brush = 2,
  Dc = 3,
  MetaDc = 4,
  Palette = 5,
  Font = 6,
  Bitmap = 7,
  Region = 8,
  MetaFile = 9,
  MemDc = 10,
  EnhMetaDc = 12,
  EnhMetaFile = 13,
  Icon = 14,
};
inline constexpr std::size_t kObjectKindCount = 15;

class GdiObject {
 public:
  explicit GdiObject(ObjectKind kind) : kind_(kind) {}
  virtual ~GdiObject() = default;
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  ObjectKind kind() const { return kind_; }
  HGDIOBJ handle() const { return handle_; }
  bool isStock() const { return stock_; }
  int selections() const { return selections_; }

 private:
  friend class HandleTable;
  friend void noteSelected(GdiObject&);
  friend void noteDeselected(GdiObject&);
  ObjectKind kind_;
  HGDIOBJ handle_ = 0;
  bool stock_ = false;
  int selections_ = 0;        // device contexts that hold it selected
  bool deletePending_ = false;  // DeleteObject while selected: freed when the last DC lets go
};

// Live objects per kind (stock objects excluded); tests compare two snapshots to find leaks.
struct LiveObjects {
  std::array<int, kObjectKindCount> byKind{};
  int operator[](ObjectKind k) const { return byKind[std::size_t(k)]; }
  int total() const;
  friend bool operator==(const LiveObjects&, const LiveObjects&) = default;
};
LiveObjects liveObjects();

class HandleTable {
 public:
  static HandleTable& instance();

  HGDIOBJ add(std::shared_ptr<GdiObject> object, bool stock = false);
  std::shared_ptr<GdiObject> find(HGDIOBJ handle) const;
  // Removes the handle; the object lives on while someone still holds it.
  void remove(HGDIOBJ handle);
  // DeleteObject's rule: stock objects stay, selected objects go when deselected.
  BOOL deleteObject(HGDIOBJ handle);
  LiveObjects live() const { return live_; }

 private:
  struct Slot {
    std::shared_ptr<GdiObject> object;
    std::uint32_t generation = 1;
  };
  Slot* slotOf(HGDIOBJ handle);
  const Slot* slotOf(HGDIOBJ handle) const;

  std::vector<Slot> slots_{Slot{}};  // slot 0 is never used: handle 0 means "none"
  std::vector<std::uint32_t> free_;
  LiveObjects live_;
};

// Selection bookkeeping for device contexts.
void noteSelected(GdiObject& object);
void noteDeselected(GdiObject& object);

template <class T>
std::shared_ptr<T> findObject(HGDIOBJ handle) {
  auto object = HandleTable::instance().find(handle);
  if (!object || !T::accepts(object->kind())) return nullptr;
  return std::static_pointer_cast<T>(object);
}

}  // namespace gdi
