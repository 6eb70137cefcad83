// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/designhost/PageServices.h"

#include "platform/components/pictures/PictureFile.h"

namespace designhost {

// The host shares this dialog for form files, so the filter, name and flags are set on every call.
// Returns an empty optional when the dialog fails or gives no name.
std::optional<std::string> PageServices::chooseFileToOpen(const std::string& filter) {
  dialog_.setCancelError(true);
  dialog_.setFilter(filter);
  dialog_.setFileName("");
  dialog_.setFlags(components::cdl::OFN_FILEMUSTEXIST);
  if (!dialog_.showOpen() || dialog_.fileName().empty()) return std::nullopt;
  return dialog_.fileName();
}

// Copies the page's icon size and backdrop into the picture-file options. On every call, error is
// overwritten with the loader's error text, and the loader's picture is returned as is.
std::shared_ptr<ole::StdPicture> PageServices::loadPicture(const std::string& path,
                                                           const forms::PictureLoadOptions& options,
                                                           std::string& error) {
  components::PictureFileOptions fileOptions;
  fileOptions.iconSize = options.iconSize;
  fileOptions.backdrop = options.backdrop;
  components::PictureFileResult result = components::LoadPicture(path, fileOptions);
  error = result.error;
  return result.picture;
}

}  // namespace designhost
