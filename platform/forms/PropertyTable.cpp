// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/forms/PropertyTable.h"

#include "platform/forms/ComponentHost.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/ListControls.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/PropertyConvert.h"
#include "platform/forms/Timer.h"

#include <functional>
#include <vector>

namespace forms {
namespace convert {
// The largest underlying value of each designed enum type: Alignment, for one, runs Left 0, Right
// 1, Center 2, so its limit is 2.
template <> struct EnumLimit<Alignment> { static constexpr int max = 2; };
template <> struct EnumLimit<BackStyle> { static constexpr int max = 1; };
template <> struct EnumLimit<CheckState> { static constexpr int max = 2; };
template <> struct EnumLimit<ComboStyle> { static constexpr int max = 2; };
template <> struct EnumLimit<WindowState> { static constexpr int max = 2; };
template <> struct EnumLimit<BorderStyle> { static constexpr int max = 5; };
template <> struct EnumLimit<StartUpPosition> { static constexpr int max = 3; };
}  // namespace convert

namespace {

// Strips const and reference from a getter's result, so a getter returning const std::string&
// selects Convert<std::string> rather than a reference specialization.
template <class T>
using Plain = std::remove_cvref_t<T>;

// A property read by `Getter` and written by `Setter` on objects of class C (a Control subclass or
// Form). A setter that returns false refused the value.
template <class Target, class C, auto Getter, auto Setter>
PropertyEntry<Target> prop(std::string_view name) {
  using Value = Plain<decltype(std::invoke(Getter, std::declval<const C&>()))>;
  using Conv = convert::Convert<Value>;
  // Both lambdas capture nothing (Getter and Setter are template arguments), which lets them
  // convert to the plain function pointers PropertyEntry holds. The static_cast from Target to C
  // is a downcast for controls: an entry must only ever be applied to objects that really are a C,
  // which holds because controlProperties hands out each table by the control's own kind.
  return {
      name,
      [](const Target& t) { return Conv::to(std::invoke(Getter, static_cast<const C&>(t))); },
      [](Target& t, const DesignValue& v) -> std::optional<std::string> {
        // An empty result means the designed value has the wrong shape for this property's type;
        // the reason names the kind the converter expects.
        auto value = Conv::from(v);
        if (!value) return std::string("expects ") + Conv::kind;
        // Decided at compile time from the setter's return type, and decltype does not call it. A
        // bool setter may refuse a converted value (false becomes "value refused"); a setter
        // returning anything else is taken to accept every value.
        if constexpr (std::is_same_v<decltype(std::invoke(Setter, static_cast<C&>(t), std::move(*value))), bool>) {
          if (!std::invoke(Setter, static_cast<C&>(t), std::move(*value))) return std::string("value refused");
        } else {
          std::invoke(Setter, static_cast<C&>(t), std::move(*value));
        }
        // Nothing means the property was set.
        return std::nullopt;
      },
  };
}

// The control form of prop: C may be Control itself or any subclass whose getter and setter the
// entry uses.
template <class C, auto Getter, auto Setter>
ControlPropertyEntry cprop(std::string_view name) { return prop<Control, C, Getter, Setter>(name); }

using Entries = std::vector<ControlPropertyEntry>;

// Appends a copy of `more` and returns the first vector, so a case can end with return
// append(...). Class-specific entries therefore come first, then the visual ones, then placement.
Entries& append(Entries& entries, const Entries& more) {
  entries.insert(entries.end(), more.begin(), more.end());
  return entries;
}

// Position, size, visibility, enabled state and Tag: shared by every kind that has a rectangle,
// and the whole table for kinds with no designed properties of their own.
Entries placement() {
  return {cprop<Control, &Control::left, &Control::setLeft>("Left"),
          cprop<Control, &Control::top, &Control::setTop>("Top"),
          cprop<Control, &Control::width, &Control::setWidth>("Width"),
          cprop<Control, &Control::height, &Control::setHeight>("Height"),
          cprop<Control, &Control::visible, &Control::setVisible>("Visible"),
          cprop<Control, &Control::enabled, &Control::setEnabled>("Enabled"),
          cprop<Control, &Control::tag, &Control::setTag>("Tag")};
}

// Font, colours and tool tip, followed by placement; ToolTipText is read through Control, not
// VisualControl.
Entries visual() {
  Entries entries = {cprop<VisualControl, &VisualControl::font, &VisualControl::setFont>("Font"),
                 cprop<VisualControl, &VisualControl::backColor, &VisualControl::setBackColor>("BackColor"),
                 cprop<VisualControl, &VisualControl::foreColor, &VisualControl::setForeColor>("ForeColor"),
                 cprop<Control, &Control::toolTipText, &Control::setToolTipText>("ToolTipText")};
  return append(entries, placement());
}

// Shared by ComboBox and ListBox, the only tables that use it, so the cast to ListControl holds.
ControlPropertyEntry listItems() {
  return {"List",
          [](const Control& c) { return convert::Convert<std::vector<std::string>>::to(static_cast<const ListControl&>(c).items()); },
          [](Control& c, const DesignValue& v) -> std::optional<std::string> {
            auto items = convert::Convert<std::vector<std::string>>::from(v);
            if (!items) return std::string("expects a List(...) of Strings");
            auto& list = static_cast<ListControl&>(c);
            // setItems takes the item data alongside the items; the list's current ItemData is
            // passed back in so setting List alone keeps the existing data.
            list.setItems(std::move(*items), list.itemDataList());
            return std::nullopt;
          }};
}

// Comes after List in both list tables, so when a form file is applied in order the items exist
// before their data is checked against listCount.
ControlPropertyEntry listItemData() {
  return {"ItemData",
          [](const Control& c) { return convert::Convert<std::vector<std::int32_t>>::to(static_cast<const ListControl&>(c).itemDataList()); },
          [](Control& c, const DesignValue& v) -> std::optional<std::string> {
            auto data = convert::Convert<std::vector<std::int32_t>>::from(v);
            auto& list = static_cast<ListControl&>(c);
            // Fewer values than items is allowed. Example: with 3 items, {5, 7} sets items 0 and 1
            // and leaves item 2 as it was; 4 values are refused; an empty list of values is
            // accepted and changes nothing.
            if (!data || int(data->size()) > list.listCount()) return std::string("expects a List(...) of whole numbers, one per item");
            for (std::size_t i = 0; i < data->size(); ++i) list.setItemData(int(i), (*data)[i]);
            return std::nullopt;
          }};
}

// Builds one kind's table. Each case returns, so the table is built fresh per call;
// controlProperties calls it once per kind.
Entries buildTable(ControlKind kind) {
  Entries entries;
  switch (kind) {
    case ControlKind::Label:
      entries = {cprop<Label, &Label::caption, &Label::setCaption>("Caption"),
               cprop<Label, &Label::alignment, &Label::setAlignment>("Alignment"),
               cprop<Label, &Label::backStyle, &Label::setBackStyle>("BackStyle"),
               cprop<Label, &Label::borderStyle, &Label::setBorderStyle>("BorderStyle"),
               cprop<Label, &Label::wordWrap, &Label::setWordWrap>("WordWrap"),
               cprop<Label, &Label::autoSize, &Label::setAutoSize>("AutoSize")};
      return append(entries, visual());
    case ControlKind::Image:
      entries = {cprop<Image, &Image::stretch, &Image::setStretch>("Stretch"),
               cprop<Image, &Image::picture, &Image::setPicture>("Picture"),
               cprop<Image, &Image::borderStyle, &Image::setBorderStyle>("BorderStyle")};
      return append(entries, visual());
    case ControlKind::PictureBox:
      entries = {cprop<PictureBox, &PictureBox::picture, &PictureBox::setPicture>("Picture"),
               cprop<PictureBox, &PictureBox::borderStyle, &PictureBox::setBorderStyle>("BorderStyle")};
      return append(entries, visual());
    case ControlKind::CommandButton:
      entries = {cprop<CommandButton, &CommandButton::caption, &CommandButton::setCaption>("Caption"),
               cprop<CommandButton, &CommandButton::picture, &CommandButton::setPicture>("Picture"),
               cprop<CommandButton, &CommandButton::isDefault, &CommandButton::setDefault>("Default"),
               cprop<CommandButton, &CommandButton::isCancel, &CommandButton::setCancel>("Cancel")};
      return append(entries, visual());
    case ControlKind::CheckBox:
      entries = {cprop<CheckBox, &CheckBox::caption, &CheckBox::setCaption>("Caption"),
               cprop<CheckBox, &CheckBox::value, &CheckBox::setValue>("Value")};
      return append(entries, visual());
    case ControlKind::OptionButton:
      entries = {cprop<OptionButton, &OptionButton::caption, &OptionButton::setCaption>("Caption"),
               cprop<OptionButton, &OptionButton::value, &OptionButton::setValue>("Value")};
      return append(entries, visual());
    case ControlKind::TextBox:
      entries = {cprop<TextBox, &TextBox::multiLine, &TextBox::setMultiLine>("MultiLine"),
               cprop<TextBox, &TextBox::text, &TextBox::setText>("Text"),
               cprop<TextBox, &TextBox::locked, &TextBox::setLocked>("Locked"),
               cprop<TextBox, &TextBox::borderStyle, &TextBox::setBorderStyle>("BorderStyle"),
               cprop<TextBox, &TextBox::alignment, &TextBox::setAlignment>("Alignment")};
      return append(entries, visual());
    case ControlKind::ComboBox:
      entries = {cprop<ComboBox, &ComboBox::style, &ComboBox::setStyle>("Style"), listItems(), listItemData(),
               cprop<ComboBox, &ComboBox::text, &ComboBox::setText>("Text")};
      return append(entries, visual());
    case ControlKind::ListBox:
      entries = {listItems(), listItemData(), cprop<ListBox, &ListBox::tabStops, &ListBox::setTabStops>("TabStops")};
      return append(entries, visual());
    case ControlKind::Frame:
      entries = {cprop<Frame, &Frame::caption, &Frame::setCaption>("Caption"),
               cprop<Frame, &Frame::borderStyle, &Frame::setBorderStyle>("BorderStyle")};
      return append(entries, visual());
    case ControlKind::FileListBox:
      entries = {cprop<FileListBox, &FileListBox::pattern, &FileListBox::setPattern>("Pattern")};
      return append(entries, visual());
    // A timer has no size, visibility or font, so it gets no placement block, yet keeps Left and
    // Top for where it sits on the design surface.
    case ControlKind::Timer:
      return {cprop<Timer, &Timer::interval, &Timer::setInterval>("Interval"),
              cprop<Control, &Control::enabled, &Control::setEnabled>("Enabled"),
              cprop<Control, &Control::left, &Control::setLeft>("Left"),
              cprop<Control, &Control::top, &Control::setTop>("Top"),
              cprop<Control, &Control::tag, &Control::setTag>("Tag")};
    // Menu items have no rectangle: only caption, shortcut, checked state, enabled, visible and
    // Tag.
    case ControlKind::Menu:
      return {cprop<MenuItem, &MenuItem::caption, &MenuItem::setCaption>("Caption"),
              cprop<MenuItem, &MenuItem::shortcut, &MenuItem::setShortcut>("Shortcut"),
              cprop<MenuItem, &MenuItem::checked, &MenuItem::setChecked>("Checked"),
              cprop<Control, &Control::enabled, &Control::setEnabled>("Enabled"),
              cprop<Control, &Control::visible, &Control::setVisible>("Visible"),
              cprop<Control, &Control::tag, &Control::setTag>("Tag")};
    // These kinds expose only placement through this table.
    case ControlKind::MediaPlayer:
    case ControlKind::RichTextBox:
    case ControlKind::CommonDialog:
    case ControlKind::UserControl:
      return placement();
  }
  // Reached only for a kind value that is none of the listed enumerators; the table is then empty.
  return entries;
}

std::vector<FormPropertyEntry> buildFormTable() {
  return {prop<Form, Form, &Form::caption, &Form::setCaption>("Caption"),
          prop<Form, Form, &Form::borderStyle, &Form::setBorderStyle>("BorderStyle"),
          prop<Form, Form, &Form::controlBox, &Form::setControlBox>("ControlBox"),
          prop<Form, Form, &Form::minButton, &Form::setMinButton>("MinButton"),
          prop<Form, Form, &Form::maxButton, &Form::setMaxButton>("MaxButton"),
          prop<Form, Form, &Form::showInTaskbar, &Form::setShowInTaskbar>("ShowInTaskbar"),
          prop<Form, Form, &Form::topmost, &Form::setTopmost>("Topmost"),
          prop<Form, Form, &Form::backColor, &Form::setBackColor>("BackColor"),
          prop<Form, Form, &Form::font, &Form::setFont>("Font"),
          prop<Form, Form, &Form::picture, &Form::setPicture>("Picture"),
          prop<Form, Form, &Form::startUpPosition, &Form::setStartUpPosition>("StartUpPosition"),
          prop<Form, Form, &Form::left, &Form::setLeft>("Left"),
          prop<Form, Form, &Form::top, &Form::setTop>("Top"),
          prop<Form, Form, &Form::width, &Form::setWidth>("Width"),
          prop<Form, Form, &Form::height, &Form::setHeight>("Height"),
          prop<Form, Form, &Form::windowState, &Form::setWindowState>("WindowState")};
}

// One table per kind value from 0 through UserControl's value; controlProperties indexes the
// vector by the kind's integer value.
constexpr int kKindCount = int(ControlKind::UserControl) + 1;

}  // namespace

std::span<const ControlPropertyEntry> controlProperties(ControlKind kind) {
  // Built once on first use (a function-local static, initialised once even with several threads).
  // The returned spans point into this vector and stay valid for the rest of the run.
  static const std::vector<Entries> tables = [] {
    std::vector<Entries> all;
    for (int k = 0; k < kKindCount; ++k) all.push_back(buildTable(ControlKind(k)));
    return all;
  }();
  // No bounds check: kind must be one of the enumerators counted by kKindCount.
  return tables[std::size_t(kind)];
}

std::span<const FormPropertyEntry> formProperties() {
  // Built once on first call; the span stays valid for the rest of the run.
  static const std::vector<FormPropertyEntry> table = buildFormTable();
  return table;
}

// Linear search over a short table; the first entry whose name matches regardless of case wins.
// The returned pointer points into the static table, so it never dangles; null when the kind has
// no such property.
const ControlPropertyEntry* findControlProperty(ControlKind kind, std::string_view name) {
  for (const auto& entry : controlProperties(kind))
    if (ole::equalsIgnoringCase(entry.name, name)) return &entry;
  return nullptr;
}

// As findControlProperty, over the form table.
const FormPropertyEntry* findFormProperty(std::string_view name) {
  for (const auto& entry : formProperties())
    if (ole::equalsIgnoringCase(entry.name, name)) return &entry;
  return nullptr;
}

}  // namespace forms
