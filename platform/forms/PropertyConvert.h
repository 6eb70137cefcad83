// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Conversions between the model's property types and designed values, used by the property tables.
#include "platform/forms/FormDesign.h"
#include "platform/forms/Shortcut.h"
#include "platform/forms/Types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace forms::convert {

// Enumerations are saved as Long; each names its largest value so out-of-range numbers are refused.
template <class E>
struct EnumLimit;

// The primary template is left undefined, so only types with a specialization below can be
// converted; any other type fails to compile.
template <class T>
struct Convert;

template <class T>
const T* scalar(const DesignValue& v) {
  // A list value, or a scalar of another type, gives null: no conversion between types is tried,
  // so a stored Long never reads back as a Boolean.
  const auto* value = std::get_if<ole::PropertyValue>(&v);
  return value ? std::get_if<T>(value) : nullptr;
}

template <>
struct Convert<std::string> {
  static DesignValue to(const std::string& s) { return ole::PropertyValue(s); }
  static std::optional<std::string> from(const DesignValue& v) {
    if (auto* s = scalar<std::string>(v)) return *s;
    return std::nullopt;
  }
  // Each specialization's kind describes, in words, the value that from() accepts.
  static constexpr const char* kind = "a String";
};

template <>
struct Convert<bool> {
  static DesignValue to(bool b) { return ole::PropertyValue(b); }
  static std::optional<bool> from(const DesignValue& v) {
    if (auto* b = scalar<bool>(v)) return *b;
    return std::nullopt;
  }
  static constexpr const char* kind = "True or False";
};

template <>
struct Convert<int> {
  static DesignValue to(int i) { return ole::PropertyValue(std::int32_t(i)); }
  static std::optional<int> from(const DesignValue& v) {
    if (auto* l = scalar<std::int32_t>(v)) return *l;
    return std::nullopt;
  }
  static constexpr const char* kind = "a whole number";
};

template <>
struct Convert<std::uint32_t> {
  // Colours travel as a signed Long with their bits kept, so 0xFFFFFFFF is saved as -1 and read
  // back as 0xFFFFFFFF.
  static DesignValue to(std::uint32_t c) { return ole::PropertyValue(static_cast<std::int32_t>(c)); }
  static std::optional<std::uint32_t> from(const DesignValue& v) {
    if (auto* l = scalar<std::int32_t>(v)) return static_cast<std::uint32_t>(*l);
    return std::nullopt;
  }
  static constexpr const char* kind = "a colour number";
};

template <>
struct Convert<Font> {
  static DesignValue to(const Font& f) { return ole::PropertyValue(f); }
  static std::optional<Font> from(const DesignValue& v) {
    if (auto* f = scalar<Font>(v)) return *f;
    return std::nullopt;
  }
  static constexpr const char* kind = "a Font(...)";
};

template <>
struct Convert<Picture> {
  static DesignValue to(const Picture& p) { return ole::PropertyValue(p); }
  static std::optional<Picture> from(const DesignValue& v) {
    if (auto* p = scalar<Picture>(v)) return *p;
    return std::nullopt;
  }
  static constexpr const char* kind = "a Picture(...)";
};

template <>
struct Convert<Shortcut> {
  // A shortcut is saved as its text, so a round trip depends on Shortcut::parse accepting what
  // text() writes.
  static DesignValue to(const Shortcut& s) { return ole::PropertyValue(s.text()); }
  static std::optional<Shortcut> from(const DesignValue& v) {
    if (auto* s = scalar<std::string>(v)) return Shortcut::parse(*s);
    return std::nullopt;
  }
  static constexpr const char* kind = "a shortcut such as \"Ctrl+O\" or \"F7\"";
};

template <>
struct Convert<std::vector<std::string>> {
  static DesignValue to(const std::vector<std::string>& items) { return DesignList(items.begin(), items.end()); }
  static std::optional<std::vector<std::string>> from(const DesignValue& v) {
    // One element that is not a String refuses the whole list rather than being skipped.
    const auto* list = std::get_if<DesignList>(&v);
    if (!list) return std::nullopt;
    std::vector<std::string> out;
    for (const auto& item : *list) {
      const auto* s = std::get_if<std::string>(&item);
      if (!s) return std::nullopt;
      out.push_back(*s);
    }
    return out;
  }
  static constexpr const char* kind = "a List(...) of Strings";
};

template <class N>
  requires std::is_integral_v<N>
struct Convert<std::vector<N>> {
  static DesignValue to(const std::vector<N>& items) {
    DesignList list(items.size());
    // Each element is stored as a 32-bit Long through static_cast.
    for (std::size_t i = 0; i < items.size(); ++i) list[i].template emplace<std::int32_t>(static_cast<std::int32_t>(items[i]));
    return list;
  }
  static std::optional<std::vector<N>> from(const DesignValue& v) {
    const auto* list = std::get_if<DesignList>(&v);
    if (!list) return std::nullopt;
    std::vector<N> out;
    for (const auto& item : *list) {
      const auto* l = std::get_if<std::int32_t>(&item);
      if (!l) return std::nullopt;
      out.push_back(static_cast<N>(*l));
    }
    return out;
  }
  static constexpr const char* kind = "a List(...) of whole numbers";
};

// The requires clause limits this partial specialization to enumerations, so it never competes
// with the vector or scalar ones.
template <class E>
  requires std::is_enum_v<E>
struct Convert<E> {
  static DesignValue to(E e) { return ole::PropertyValue(static_cast<std::int32_t>(e)); }
  static std::optional<E> from(const DesignValue& v) {
    auto* l = scalar<std::int32_t>(v);
    // With EnumLimit<E>::max equal to 3, the Longs 0 to 3 are accepted and -1 or 4 give nothing;
    // the range always starts at 0.
    if (!l || *l < 0 || *l > EnumLimit<E>::max) return std::nullopt;
    return static_cast<E>(*l);
  }
  static constexpr const char* kind = "a whole number in range";
};

}  // namespace forms::convert
