// SPDX-License-Identifier: GPL-3.0-or-later
#include <QColorDialog>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/components/dialogs/QtColor.h"
#include "platform/components/dialogs/QtDialogs.h"
#include "platform/components/dialogs/QtFontDialog.h"

namespace components {
namespace {

// "描述|*.txt;*.rtf|..." as Qt's name filters: "描述 (*.txt *.rtf)".
QStringList nameFilters(const std::string& filter) {
  // Each entry becomes its label, and Qt reads the patterns from the parentheses at its end.
  QStringList filters;
  for (const auto& entry : parseFilter(filter)) filters << QString::fromStdString(filterLabel(entry));
  return filters;
}

}  // namespace

// True when Qt lists at least one printer.
bool QtCommonDialog::systemHasPrinter() const { return !QPrinterInfo::availablePrinters().isEmpty(); }

// Open and Save share one file dialog; the final Cancel is reached only for a value outside
// DialogKind.
DialogAnswer QtCommonDialog::run(DialogKind kind) {
  switch (kind) {
    case DialogKind::Open:
    case DialogKind::Save: return runFile(kind);
    case DialogKind::Font: return runFont();
    case DialogKind::Color: return runColor();
    case DialogKind::Printer: return runPrinter();
  }
  return DialogAnswer::Cancel;
}

DialogAnswer QtCommonDialog::runFile(DialogKind kind) {
  QFileDialog dialog(parent_);
  const bool open = kind == DialogKind::Open;
  dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  // Open accepts only an existing file, Save any name.
  dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  // Overwriting is asked by the callers that want it, not by the dialog.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, (flags() & cdl::OFN_OVERWRITEPROMPT) == 0);
  const QStringList filters = nameFilters(filter());
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // filterIndex counts from 1; an index outside the list leaves Qt's own first selection.
    if (filterIndex() >= 1 && filterIndex() <= filters.size()) dialog.selectNameFilter(filters[filterIndex() - 1]);
  }
  if (!fileName().empty()) dialog.selectFile(QString::fromStdString(fileName()));
  // On Cancel, or when nothing is selected, no property is changed.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return DialogAnswer::Cancel;
  setFileName(dialog.selectedFiles().first().toStdString());
  // The chosen filter is written back counting from 1; a filter not in the list leaves filterIndex
  // as it was.
  if (const auto chosen = filters.indexOf(dialog.selectedNameFilter()); chosen >= 0) setFilterIndex(int(chosen) + 1);
  return DialogAnswer::Ok;
}

// Every font property is overwritten on OK; the colour is written only with CF_EFFECTS, as only
// then does the dialog show its colour list.
DialogAnswer QtCommonDialog::runFont() {
  FontDialogValues values{fontName(), fontBold(), fontItalic(), fontSize(), fontStrikethru(), fontUnderline(), color()};
  QtFontDialog dialog(values, flags(), parent_);
  if (dialog.exec() != QDialog::Accepted) return DialogAnswer::Cancel;
  const FontDialogValues chosen = dialog.values();
  setFontName(chosen.name);
  setFontBold(chosen.bold);
  setFontItalic(chosen.italic);
  setFontSize(chosen.size);
  setFontStrikethru(chosen.strikethru);
  setFontUnderline(chosen.underline);
  if (flags() & cdl::CF_EFFECTS) setColor(chosen.color);
  return DialogAnswer::Ok;
}

DialogAnswer QtCommonDialog::runColor() {
  QColorDialog dialog(parent_);
  // Qt's dialog always shows its custom-colour part, which is what the full form asks for.
  if (flags() & cdl::CC_RGBINIT) dialog.setCurrentColor(qColorOf(color()));
  if (dialog.exec() != QDialog::Accepted) return DialogAnswer::Cancel;
  setColor(colorRefOf(dialog.selectedColor()));
  return DialogAnswer::Ok;
}

// The printer is set up at high resolution; PD_NOSELECTION and PD_NOPAGENUMS hide those range
// choices, and PD_SELECTION preselects the selection range.
DialogAnswer QtCommonDialog::runPrinter() {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrintDialog dialog(printer.get(), parent_);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, (flags() & cdl::PD_NOSELECTION) == 0);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, (flags() & cdl::PD_NOPAGENUMS) == 0);
  dialog.setPrintRange((flags() & cdl::PD_SELECTION) ? QAbstractPrintDialog::Selection
                                                     : QAbstractPrintDialog::AllPages);
  if (dialog.exec() != QDialog::Accepted) return DialogAnswer::Cancel;
  // What gets printed is the caller's to decide; the dialog's range choice is not passed on.
  printer->setPrintRange(QPrinter::AllPages);
  // Only with PD_RETURNDC is the printer kept: the move assignment releases the previous context,
  // so an earlier hDC stops naming a printer. Otherwise the printer is destroyed on return and hDC
  // keeps its last value.
  if (flags() & cdl::PD_RETURNDC) {
    printer_ = PrinterContext(std::move(printer));
    setHDC(printer_.handle());
  }
  return DialogAnswer::Ok;
}

}  // namespace components
