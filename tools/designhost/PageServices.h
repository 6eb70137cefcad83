// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the design host lends the property pages: its common dialog for choosing a picture file, and
// the picture-file component to load it.
#include "platform/components/dialogs/CommonDialog.h"
#include "platform/forms/PropertyPages.h"

namespace designhost {

class PageServices : public forms::DesignServices {
 public:
  explicit PageServices(components::CommonDialog& dialog) : dialog_(dialog) {}
  std::optional<std::string> chooseFileToOpen(const std::string& filter) override;
  std::shared_ptr<ole::StdPicture> loadPicture(const std::string& path, const forms::PictureLoadOptions& options,
                                               std::string& error) override;

 private:
  components::CommonDialog& dialog_;
};

}  // namespace designhost
