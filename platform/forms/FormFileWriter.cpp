// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/forms/FormFile.h"

#include "platform/forms/DesignApply.h"
#include "platform/forms/Form.h"
#include "platform/ole/PropertyValueText.h"

#include <fstream>
#include <system_error>

namespace forms {
namespace {

std::string formatDesignValue(const DesignValue& value) {
  // A scalar that formatValue cannot render is written as Empty; list items are joined by ", ",
  // giving for example List(1, 2).
  if (const auto* scalar = std::get_if<ole::PropertyValue>(&value)) return ole::formatValue(*scalar).value_or("Empty");
  std::string text = "List(";
  bool first = true;
  for (const auto& item : std::get<DesignList>(value)) {
    if (!first) text += ", ";
    text += ole::formatValue(item).value_or("Empty");
    first = false;
  }
  return text + ")";
}

class Writer {
 public:
  std::string run(const FormDesign& design) {
    // Matches the reader's header; each depth is indented by two spaces, which the reader strips
    // again.
    out_ = "FormFile 1\n";
    line(0, "Begin Form " + design.name);
    properties(1, design.properties);
    for (const ControlDesign& control : design.controls) writeControl(1, control);
    line(0, "End");
    return std::move(out_);
  }

 private:
  void line(int depth, const std::string& text) {
    out_.append(std::size_t(depth) * 2, ' ');
    out_ += text;
    out_ += '\n';
  }

  void properties(int depth, const std::vector<DesignProperty>& list) {
    for (const DesignProperty& p : list) line(depth, p.name + " = " + formatDesignValue(p.value));
  }

  void writeControl(int depth, const ControlDesign& c) {
    std::string head = "Begin " + c.kind + " " + c.name;
    if (c.index) head += "(" + std::to_string(*c.index) + ")";
    // The reader requires the class name as a quoted string, so it is quoted here.
    if (c.kind == "UserControl") head += " " + ole::quote(c.className);
    line(depth, head);
    properties(depth + 1, c.properties);
    // Saved properties sit one level inside the control, after its own properties and before its
    // children. Entries that formatValue cannot render are left out.
    if (c.savedProperties) {
      line(depth + 1, "Begin SavedProperties");
      for (const auto& entry : c.savedProperties->entries())
        if (auto text = ole::formatValue(entry.value)) line(depth + 2, entry.name + " = " + *text);
      line(depth + 1, "End");
    }
    for (const ControlDesign& child : c.children) writeControl(depth + 1, child);
    line(depth, "End");
  }

  std::string out_;
};

}  // namespace

std::string writeFormText(const FormDesign& design) { return Writer().run(design); }

std::optional<std::string> writeFormFile(const std::filesystem::path& path, const FormDesign& design) {
  // The temporary file sits beside the target: "Main.frm" is written first as "Main.frm.saving".
  std::filesystem::path temporary = path;
  temporary += ".saving";
  {
    // The inner block closes the stream before the rename below.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << writeFormText(design);
    // Flushing first lets the stream state show write errors before it is checked.
    out.flush();
    if (!out) {
      std::error_code ignored;
      // On a failed write the partial temporary file is removed and the target is left as it was.
      std::filesystem::remove(temporary, ignored);
      return "cannot write " + path.string();
    }
  }
  std::error_code ec;
  // The rename replaces the target in one step; if it fails, the temporary file is removed and the
  // old file stays.
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    return "cannot replace " + path.string();
  }
  return std::nullopt;
}

std::optional<std::string> saveFormFile(const std::filesystem::path& path, Form& form) {
  // Builds a design from the form as it stands, then writes it the same way as writeFormFile.
  return writeFormFile(path, captureFormDesign(form));
}

}  // namespace forms
