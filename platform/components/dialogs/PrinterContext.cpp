// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/dialogs/PrinterContext.h"

#include <QPrinter>
#include <map>

namespace components {
namespace {

// Handles live on the user-interface thread only, as the printers they name do.
struct ContextTable {
  std::map<win::HDC, std::unique_ptr<QPrinter>> printers;
  win::HDC nextHandle = 0x00D10001;  // apart from the handles of the drawing stand-in
};

ContextTable& table() {
  static ContextTable contexts;
  return contexts;
}

}  // namespace

PrinterContext::PrinterContext(std::unique_ptr<QPrinter> printer) {
  if (!printer) return;
  auto& contexts = table();
  handle_ = contexts.nextHandle++;
  contexts.printers.emplace(handle_, std::move(printer));
}

PrinterContext::~PrinterContext() { release(); }

PrinterContext::PrinterContext(PrinterContext&& other) noexcept : handle_(other.handle_) { other.handle_ = 0; }

PrinterContext& PrinterContext::operator=(PrinterContext&& other) noexcept {
  if (this != &other) {
    release();
    handle_ = other.handle_;
    other.handle_ = 0;
  }
  return *this;
}

void PrinterContext::release() {
  if (handle_ != 0) table().printers.erase(handle_);
  handle_ = 0;
}

QPrinter* printerForContext(win::HDC context) {
  const auto found = table().printers.find(context);
  return found == table().printers.end() ? nullptr : found->second.get();
}

}  // namespace components
