// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Property pages by class name, as a design environment finds them: a control names the pages it
// offers (UserControl::propertyPages), and the environment creates each one here, lending it the
// services it has (its open-file dialog, its picture loader). Libraries register their own page
// classes; the platform's standard font page is always there.
#include "platform/ole/StdPicture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace forms {

class PropertyPage;

inline constexpr const char* kStandardFontPage = "StandardFont";

struct PictureLoadOptions {
  int iconSize = 32;                  // of the sizes an icon file holds, the nearest is taken
  std::uint32_t backdrop = 0xFFFFFF;  // 0x00RRGGBB under a bitmap's transparent pixels
};

// What the design environment lends its pages.
class DesignServices {
 public:
  virtual ~DesignServices() = default;
  // The open-file dialog with a filter such as "Pictures|*.png;*.bmp|All files (*.*)|*.*"; the
  // chosen path, or nothing when the developer cancels.
  virtual std::optional<std::string> chooseFileToOpen(const std::string& filter) = 0;
  // A picture file as a picture object; null, with the reason in `error`, when it holds none.
  virtual std::shared_ptr<ole::StdPicture> loadPicture(const std::string& path, const PictureLoadOptions& options,
                                                       std::string& error) = 0;
};

using PropertyPageFactory = std::function<std::unique_ptr<PropertyPage>(DesignServices&)>;

void registerPropertyPageClass(std::string name, PropertyPageFactory factory);
// Null when no page class has that name.
std::unique_ptr<PropertyPage> createPropertyPage(std::string_view name, DesignServices& services);

}  // namespace forms
