// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ole/StdFont.h"

#include <algorithm>
#include <cmath>

namespace ole {

// Held by the font through a shared pointer and by each subscription through a weak one, so a
// subscription that outlives its font finds nothing to disconnect.
struct StdFont::Listeners {
  std::vector<std::pair<int, ChangeHandler>> handlers;
  // Ids start at 1 and only grow, so no id is reused within one font's listener set.
  int nextId = 1;
};

// The source is emptied, so it can no longer remove the handler this subscription now owns.
StdFont::Subscription::Subscription(Subscription&& other) noexcept
    : listeners_(std::move(other.listeners_)), id_(other.id_) {
  other.listeners_.reset();
}

// Drops this subscription's own handler before taking over the other's.
StdFont::Subscription& StdFont::Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    disconnect();
    listeners_ = std::move(other.listeners_);
    id_ = other.id_;
    other.listeners_.reset();
  }
  return *this;
}

// Removes only the handler with this id. It does nothing once the font's listener set is gone or
// after an earlier disconnect.
void StdFont::Subscription::disconnect() {
  if (const auto listeners = listeners_.lock())
    std::erase_if(listeners->handlers, [this](const auto& entry) { return entry.first == id_; });
  listeners_.reset();
}

// Listeners are not copied, so a copy starts with none and its changes tell no one.
StdFont::StdFont(const StdFont& other)
    : name_(other.name_),
      sizeTenThousandths_(other.sizeTenThousandths_),
      weight_(other.weight_),
      charset_(other.charset_),
      italic_(other.italic_),
      underline_(other.underline_),
      strikethrough_(other.strikethrough_) {}

StdFont& StdFont::operator=(const StdFont& other) {
  name_ = other.name_;
  sizeTenThousandths_ = other.sizeTenThousandths_;
  weight_ = other.weight_;
  charset_ = other.charset_;
  italic_ = other.italic_;
  underline_ = other.underline_;
  strikethrough_ = other.strikethrough_;
  return *this;  // the listeners stay those of this object
}

StdFont::Subscription StdFont::onChanged(ChangeHandler handler) {
  // The listener set is created on the first subscription, so a font nobody watches carries none.
  if (!listeners_) listeners_ = std::make_shared<Listeners>();
  const int id = listeners_->nextId++;
  listeners_->handlers.emplace_back(id, std::move(handler));
  return Subscription(listeners_, id);
}

void StdFont::notifyChanged(std::string_view property) {
  if (!listeners_) return;
  // A handler may subscribe or unsubscribe while being told, so it works on a copy.
  const auto listeners = listeners_;
  const auto handlers = listeners->handlers;
  for (const auto& entry : handlers) {
    const int id = entry.first;
    // A handler removed by an earlier handler in this round is skipped. Handlers added during the
    // round are not in the copy and wait for the next change.
    const bool stillListening = std::ranges::any_of(listeners->handlers, [id](const auto& e) { return e.first == id; });
    if (stillListening) entry.second(property);
  }
}

void StdFont::setSize(double points) {
  if (!std::isfinite(points) || points < 0) return;  // the platform refuses such sizes
  // Stored as whole ten-thousandths of a point: 10.5 becomes 105000 and 9.00004 rounds to 90000.
  // Zero is accepted.
  change(sizeTenThousandths_, std::int64_t(std::llround(points * 10000.0)), "Size");
}

FontDescription StdFont::description() const {
  FontDescription d;
  d.name = name_;
  d.size = Size();
  d.bold = Bold();
  d.italic = italic_;
  d.underline = underline_;
  d.strikethrough = strikethrough_;
  d.weight = weight_;
  d.charset = charset_;
  return d;
}

// Every field goes through its setter, so setSize's refusals apply: a negative or non-finite size
// leaves whatever size create() gave. Weight and charset are narrowed to 16 bits.
std::shared_ptr<StdFont> StdFont::fromDescription(const FontDescription& d) {
  auto font = create();
  font->setName(d.name);
  font->setSize(d.size);
  font->setBold(d.bold);  // Bold first, so the exact weight decides
  font->setWeight(std::int16_t(d.weight));
  font->setItalic(d.italic);
  font->setUnderline(d.underline);
  font->setStrikethrough(d.strikethrough);
  font->setCharset(std::int16_t(d.charset));
  return font;
}

}  // namespace ole
