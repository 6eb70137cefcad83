// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Printer contexts: the handle that the printer dialog hands out names a printer set up by the
// dialog, through which the rich text box prints. The table maps live handles to their printers.
#include <memory>

#include "platform/base/WinTypes.h"

class QPrinter;

namespace components {

// Owns one printer and its handle; the handle stops naming it when the holder lets it go.
class PrinterContext {
 public:
  PrinterContext() = default;
  explicit PrinterContext(std::unique_ptr<QPrinter> printer);
  ~PrinterContext();
  PrinterContext(PrinterContext&& other) noexcept;
  PrinterContext& operator=(PrinterContext&& other) noexcept;
  PrinterContext(const PrinterContext&) = delete;
  PrinterContext& operator=(const PrinterContext&) = delete;

  win::HDC handle() const { return handle_; }

 private:
  void release();
  win::HDC handle_ = 0;
};

// The printer a live handle names; null for 0 or a handle that was let go.
QPrinter* printerForContext(win::HDC context);

}  // namespace components
