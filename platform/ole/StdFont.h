// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The platform's standard font object: a font descriptor with Name, Size (points), Bold, Italic,
// Underline, Strikethrough, Weight and Charset. Bold and Weight are two views of one value: setting
// Bold sets the weight to 700 or 400, and a weight above 550 reads as bold.
//
// Whoever holds the object can listen for its change notification (the platform's FontChanged): a
// setter that changes a value tells every listener the property's name, so a control that handed its
// font out by reference learns of changes made through it.
#include "platform/gdi/GdiTypes.h"
#include "platform/ole/PropertyBagValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ole {

class StdFont {
  struct Listeners;

 public:
  using ChangeHandler = std::function<void(std::string_view property)>;

  // Listening ends when this goes (or the font does).
  class Subscription {
   public:
    Subscription() = default;
    ~Subscription() { disconnect(); }
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    void disconnect();
    bool connected() const { return !listeners_.expired(); }

   private:
    friend class StdFont;
    Subscription(std::weak_ptr<Listeners> listeners, int id) : listeners_(std::move(listeners)), id_(id) {}
    std::weak_ptr<Listeners> listeners_;
    int id_ = 0;
  };

  StdFont() = default;
  // A copy has the values, not the listeners.
  StdFont(const StdFont& other);
  StdFont& operator=(const StdFont& other);
  static std::shared_ptr<StdFont> create() { return std::make_shared<StdFont>(); }

  const std::string& Name() const { return name_; }
  void setName(std::string name) { change(name_, std::move(name), "Name"); }
  // Points, kept to the four decimals of the platform's currency type.
  double Size() const { return double(sizeTenThousandths_) / 10000.0; }
  void setSize(double points);
  bool Bold() const { return weight_ > 550; }
  void setBold(bool bold) { change(weight_, std::int16_t(bold ? 700 : 400), "Bold"); }
  bool Italic() const { return italic_; }
  void setItalic(bool v) { change(italic_, v, "Italic"); }
  bool Underline() const { return underline_; }
  void setUnderline(bool v) { change(underline_, v, "Underline"); }
  bool Strikethrough() const { return strikethrough_; }
  void setStrikethrough(bool v) { change(strikethrough_, v, "Strikethrough"); }
  std::int16_t Weight() const { return weight_; }
  void setWeight(std::int16_t weight) { change(weight_, weight, "Weight"); }
  std::int16_t Charset() const { return charset_; }
  void setCharset(std::int16_t charset) { change(charset_, charset, "Charset"); }

  // `handler` runs after every change until the subscription goes.
  [[nodiscard]] Subscription onChanged(ChangeHandler handler);

  std::shared_ptr<StdFont> clone() const { return std::make_shared<StdFont>(*this); }
  // The same font as saved data, and back.
  FontDescription description() const;
  static std::shared_ptr<StdFont> fromDescription(const FontDescription& description);

 private:
  template <class T>
  void change(T& field, T value, std::string_view property) {
    if (field == value) return;
    field = std::move(value);
    notifyChanged(property);
  }
  void notifyChanged(std::string_view property);

  std::shared_ptr<Listeners> listeners_;  // made by the first subscription
  std::string name_ = "宋体";
  std::int64_t sizeTenThousandths_ = 90000;  // 9 points
  std::int16_t weight_ = 400;
  std::int16_t charset_ = 134;
  bool italic_ = false;
  bool underline_ = false;
  bool strikethrough_ = false;
};

}  // namespace ole
