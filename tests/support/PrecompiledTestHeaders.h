// SPDX-License-Identifier: GPL-3.0-or-later
// Precompiled once for every test program with the same compile settings (see
// cmake/PrecompiledHeaders.cmake): GoogleTest, the standard headers most tests include and, for the
// tests that link Qt, the Qt headers they use most. QtTest stays out: its headers change with the Qt
// modules a program links, which differ from test to test.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#if __has_include(<QCoreApplication>)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#endif
#if __has_include(<QImage>)
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#endif
#if __has_include(<QWidget>)
#include <QApplication>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>
#endif
