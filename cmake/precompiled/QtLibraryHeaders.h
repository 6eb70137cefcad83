// SPDX-License-Identifier: GPL-3.0-or-later
// Precompiled for each library written against Qt (see cmake/PrecompiledHeaders.cmake): the Qt
// and standard headers such libraries include most. Each Qt part is taken only when the library links
// that Qt module.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#if __has_include(<QObject>)
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#endif
#if __has_include(<QImage>)
#include <QColor>
#include <QFont>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#endif
#if __has_include(<QWidget>)
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>
#endif
