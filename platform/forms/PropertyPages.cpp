// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/forms/PropertyPages.h"

#include "platform/forms/FontPage.h"

#include <map>

namespace forms {
namespace {

// The platform's table of page classes, by name, like its table of control classes.
std::map<std::string, PropertyPageFactory, std::less<>>& pageTable() {
  static std::map<std::string, PropertyPageFactory, std::less<>> table = [] {
    std::map<std::string, PropertyPageFactory, std::less<>> standard;
    standard[kStandardFontPage] = [](DesignServices&) { return std::make_unique<StandardFontPage>(); };
    return standard;
  }();
  return table;
}

}  // namespace

void registerPropertyPageClass(std::string name, PropertyPageFactory factory) {
  pageTable()[std::move(name)] = std::move(factory);
}

std::unique_ptr<PropertyPage> createPropertyPage(std::string_view name, DesignServices& services) {
  auto it = pageTable().find(name);
  return it == pageTable().end() ? nullptr : it->second(services);
}

}  // namespace forms
