// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Form files: the text format that describes a form, its controls with their designed properties,
// its menu tree, and the saved property data of its user controls (docs/form-files.md).
//
// Reading never trusts the file: a file that is not a form file, or one whose controls or values do
// not fit, is rejected with a message "FILE:LINE: reason".
#include "platform/forms/FormDesign.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace forms {

class Form;

struct FormFileResult {
  std::shared_ptr<const FormDesign> design;  // set on success
  std::string error;                         // set on failure
  explicit operator bool() const { return design != nullptr; }
};

// Files larger than this are refused before they are read.
inline constexpr std::size_t kMaxFormFileBytes = 32u * 1024 * 1024;

// `fileName` is used in messages and kept in the design.
FormFileResult readFormText(std::string_view text, std::string fileName);
FormFileResult readFormFile(const std::filesystem::path& path);

std::string writeFormText(const FormDesign& design);
// Writes atomically (a temporary file renamed over the target). Nothing on success, else the reason.
std::optional<std::string> writeFormFile(const std::filesystem::path& path, const FormDesign& design);
// Saves a form as it stands now (user controls write their properties first).
std::optional<std::string> saveFormFile(const std::filesystem::path& path, Form& form);

}  // namespace forms
