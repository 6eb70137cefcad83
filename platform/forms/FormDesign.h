// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A form as designed: what a form file holds and what a form re-applies each time it is loaded.
#include "platform/ole/PropertyBag.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace forms {

// A designed value: a single value, or a list (the items of a list control).
using DesignList = std::vector<ole::PropertyValue>;
using DesignValue = std::variant<ole::PropertyValue, DesignList>;

struct DesignProperty {
  std::string name;
  DesignValue value;
  int line = 0;  // where a form file gave it; 0 when built in code
  friend bool operator==(const DesignProperty& a, const DesignProperty& b) { return a.name == b.name && a.value == b.value; }
};

struct ControlDesign {
  std::string kind;  // "Label", "Menu", ...
  std::string name;
  std::optional<int> index;
  std::string className;  // user controls: the registered class ("Orvane.Velomenu")
  std::vector<DesignProperty> properties;
  std::optional<ole::PropertyBag> savedProperties;  // user controls
  std::vector<ControlDesign> children;             // contained controls, or a menu's items
  int line = 0;
  friend bool operator==(const ControlDesign& a, const ControlDesign& b) {
    return a.kind == b.kind && a.name == b.name && a.index == b.index && a.className == b.className &&
           a.properties == b.properties && a.savedProperties == b.savedProperties && a.children == b.children;
  }
};

struct FormDesign {
  std::string name;
  std::vector<DesignProperty> properties;
  std::vector<ControlDesign> controls;
  std::string fileName;  // for messages
  friend bool operator==(const FormDesign& a, const FormDesign& b) {
    return a.name == b.name && a.properties == b.properties && a.controls == b.controls;
  }
};

}  // namespace forms
