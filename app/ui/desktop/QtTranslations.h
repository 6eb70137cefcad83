// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's own texts (the buttons of message boxes, the file, font, colour and print dialogs) in
// simplified Chinese, like the rest of the interface, whatever the machine's language.
class QCoreApplication;

namespace loopora {

// Installs Qt's Chinese translations from Qt's translations folder into `app`; false, and nothing
// changes, when they are not installed (Qt then shows its English texts).
bool useChineseQtTranslations(QCoreApplication& app);

}  // namespace loopora
