// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/dialogs/WorkWithProgress.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <exception>
#include <memory>
#include <thread>

namespace components {

void WorkWithProgress::run(const ProgressText& text, const std::function<void()>& work) {
  showedProgress_ = false;
  QEventLoop loop;
  std::exception_ptr failure;
  std::thread worker([&] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });

  // Made only when the work is slow: a busy bar without a cancel button, as the work cannot be
  // stopped halfway.
  std::unique_ptr<QProgressDialog> progress;
  QTimer showLater;
  showLater.setSingleShot(true);
  QObject::connect(&showLater, &QTimer::timeout, &loop, [&] {
    progress = std::make_unique<QProgressDialog>(QString::fromStdString(text.label), QString(), 0, 0,
                                                 QApplication::activeWindow());
    progress->setWindowTitle(QString::fromStdString(text.title));
    progress->setWindowModality(Qt::ApplicationModal);
    progress->show();
    showedProgress_ = true;
  });
  showLater.start(kShowAfterMs);

  // Input stays queued: no command may start while this one is half done.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  worker.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace components
