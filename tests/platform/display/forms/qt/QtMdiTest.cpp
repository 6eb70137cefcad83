// SPDX-License-Identifier: GPL-3.0-or-later
// Closing an MDI document on Qt through its sub-window (the close button, the window's close event,
// QMdiSubWindow::close): the document's form decides, and when it goes, its window and sub-window
// go and the MDI form's bar shows the next active document's menus, or the MDI form's own.
#include "platform/display/forms/qt/FormWindow.h"
#include "platform/display/forms/qt/QtDisplay.h"
#include "platform/forms/Form.h"
#include "platform/forms/MdiForm.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/PlatformWindow.h"
#include "platform/user/Mdi.h"
#include "platform/user/Menu.h"
#include "platform/user/Message.h"
#include "platform/user/Window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace {

using forms::qt::FormWindow;

// The ways a person or a program closes a sub-window.
struct CloseWay {
  const char* name;
  std::function<void(QMdiSubWindow&)> close;
};

// Builds the same title-bar style option the sub-window itself would use (its flags, state, full
// width and the style's title-bar height), so the close button rectangle found here matches the
// one the sub-window hit-tests against.
void clickCloseButton(QMdiSubWindow& sub) {
  QStyleOptionTitleBar option;
  option.initFrom(&sub);
  option.subControls = QStyle::SC_TitleBarCloseButton;
  // Flags and state decide which title-bar buttons exist and where they sit; leaving them out
  // could move the close button's rectangle away from where the sub-window draws it.
  option.titleBarFlags = sub.windowFlags();
  option.titleBarState = int(sub.windowState());
  option.rect = QRect(0, 0, sub.width(), sub.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &sub));
  const QRect button = sub.style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, &sub);
  // ASSERT_TRUE in a void helper returns from this helper only; an invalid rectangle means the
  // style gives this sub-window no close button.
  ASSERT_TRUE(button.isValid());
  // The sub-window knows which button is under the pointer from the moves before the press. The
  // events go straight to it: QTest's own clicks may merge with an earlier test's into a double click.
  const QPointF at = button.center();
  const QPointF global = sub.mapToGlobal(at);
  QMouseEvent move(QEvent::MouseMove, at, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  // The release carries Qt::NoButton as the held buttons because the left button is no longer down
  // once it is released.
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&sub, &move);
  QApplication::sendEvent(&sub, &press);
  QApplication::sendEvent(&sub, &release);
}

// Each entry becomes one test parameter, so every TEST_P below runs once per way of closing.
const std::vector<CloseWay> kCloseWays = {
    {"close button", clickCloseButton},
    {"close event", [](QMdiSubWindow& sub) {
       // Sent straight to the sub-window rather than through close(), so this path reaches the
       // sub-window only through its close-event handling.
       QCloseEvent event;
       QApplication::sendEvent(&sub, &event);
     }},
    {"QMdiSubWindow::close", [](QMdiSubWindow& sub) { sub.close(); }},
};

class QtMdiTest : public ::testing::TestWithParam<CloseWay> {
 protected:
  // Builds an MDI form with its own File menu and two documents, each with its own menu. It
  // records QueryUnload and Unload in order and shows B before A, so A ends up active and on top.
  QtMdiTest() {
    frame.move({600, 600, 10500, 7500});
    fileMenu.setCaption("&File");
    editMenu.setCaption("&Edit");
    viewMenu.setCaption("&View");
    docA.move({0, 0, 6000, 3900});
    docB.move({1200, 900, 6000, 3900});
    docA.setMdiParent(&frame);
    docB.setMdiParent(&frame);
    for (forms::Form* doc : {&docA, &docB}) {
      const std::string name = doc->name();
      // The name is captured by value, so the recorded text stays fixed whatever later happens to
      // the form.
      doc->onQueryUnload.connect([this, name](bool& cancel, forms::UnloadMode) {
        events.push_back(name + " QueryUnload");
        // The flag is read each time QueryUnload fires, so a test sets it before closing and can
        // change it afterwards.
        cancel = refuse;
      });
      doc->onUnload.connect([this, name](bool&) { events.push_back(name + " Unload"); });
    }
    frame.show();
    docB.show();
    docA.show();  // active, on top
    // Lets activation and the menu-bar switch settle before any test checks the active document or
    // the bar.
    QApplication::processEvents();
  }
  ~QtMdiTest() override {
    frame.unload();
    // Flushes the deleteLater deletions the unload posted, before the display member is destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  QMdiSubWindow* subWindowOf(forms::Form& doc) {
    FormWindow* window = display.windowFor(doc);
    // A document's FormWindow sits inside its QMdiSubWindow; qobject_cast gives null for any other
    // parent.
    return window ? qobject_cast<QMdiSubWindow*>(window->parentWidget()) : nullptr;
  }
  win::HWND frameHwnd() { return frame.platformWindow()->hwnd(); }
  win::HMENU barOf(forms::Form& form) { return form.platformWindow()->menuBar(); }
  win::HWND activeHwnd() {
    // WM_MDIGETACTIVE sent to the MDI client returns the active child's handle as the result, and
    // 0 when there is none (checked at the end of the first test).
    return win::HWND(user::SendMessage(frame.clientHwnd(), user::WM_MDIGETACTIVE, 0, 0));
  }
  // Closes the document's sub-window the way under test and lets Qt finish (deferred deletes).
  void closeThroughSubWindow(forms::Form& doc) {
    QMdiSubWindow* sub = subWindowOf(doc);
    ASSERT_NE(sub, nullptr);
    GetParam().close(*sub);
    // The sub-window goes by deferred deletion; without this flush the QPointer checks would still
    // see it alive. processEvents then delivers the activation change.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }

  QApplication& app = *static_cast<QApplication*>(QCoreApplication::instance());
  forms::qt::QtDisplay display;
  // Declared after display, so the display is built first and destroyed last among these members.
  forms::DisplayScope scope{display};
  forms::MdiForm frame{"MDIForm1"};
  forms::MenuItem& fileMenu = frame.add<forms::MenuItem>("mnuFile");
  forms::Form docA{"frmDocA"};
  forms::MenuItem& editMenu = docA.add<forms::MenuItem>("mnuEdit");
  forms::Form docB{"frmDocB"};
  forms::MenuItem& viewMenu = docB.add<forms::MenuItem>("mnuView");
  std::vector<std::string> events;
  bool refuse = false;
};

TEST_P(QtMdiTest, ClosingTheActiveDocumentUnloadsItAndTheBarShowsTheNextOnesMenus) {
  ASSERT_EQ(activeHwnd(), docA.hwnd());
  ASSERT_EQ(user::GetMenu(frameHwnd()), barOf(docA));
  const int windowsBefore = user::CountLiveWindows();
  const win::HWND hwndA = docA.hwnd();
  // QPointer turns null when the QObject is deleted, so the test can see the deletion without
  // holding a dangling pointer.
  QPointer<QMdiSubWindow> subA = subWindowOf(docA);

  closeThroughSubWindow(docA);

  EXPECT_EQ(events, (std::vector<std::string>{"frmDocA QueryUnload", "frmDocA Unload"}));
  EXPECT_FALSE(docA.loaded());
  EXPECT_EQ(display.windowFor(docA), nullptr);
  EXPECT_TRUE(subA.isNull()) << "the sub-window went with the document";
  // The single sub-window left is docB's.
  EXPECT_EQ(display.windowFor(frame)->mdiArea()->subWindowList().size(), 1);
  EXPECT_FALSE(user::IsWindow(hwndA));
  EXPECT_EQ(user::CountLiveWindows(), windowsBefore - 1);
  EXPECT_EQ(activeHwnd(), docB.hwnd());
  EXPECT_EQ(user::GetMenu(frameHwnd()), barOf(docB));

  // Cleared so the next check sees only docB's events.
  events.clear();
  closeThroughSubWindow(docB);
  EXPECT_EQ(events, (std::vector<std::string>{"frmDocB QueryUnload", "frmDocB Unload"}));
  EXPECT_FALSE(docB.loaded());
  EXPECT_EQ(user::CountLiveWindows(), windowsBefore - 2);
  EXPECT_EQ(activeHwnd(), win::HWND(0));
  EXPECT_EQ(user::GetMenu(frameHwnd()), barOf(frame)) << "the MDI form's own bar comes back";
  EXPECT_TRUE(frame.loaded());
}

TEST_P(QtMdiTest, ClosingAnInactiveDocumentLeavesTheActiveOneAndItsBar) {
  const int windowsBefore = user::CountLiveWindows();
  closeThroughSubWindow(docB);
  EXPECT_FALSE(docB.loaded());
  EXPECT_EQ(user::CountLiveWindows(), windowsBefore - 1);
  EXPECT_EQ(activeHwnd(), docA.hwnd());
  EXPECT_EQ(user::GetMenu(frameHwnd()), barOf(docA));
}

TEST_P(QtMdiTest, ADocumentThatRefusesStaysOpen) {
  refuse = true;
  const int windowsBefore = user::CountLiveWindows();
  QPointer<QMdiSubWindow> subA = subWindowOf(docA);
  closeThroughSubWindow(docA);
  EXPECT_EQ(events, (std::vector<std::string>{"frmDocA QueryUnload"}));
  EXPECT_TRUE(docA.loaded());
  ASSERT_FALSE(subA.isNull());
  EXPECT_TRUE(subA->isVisible());
  EXPECT_EQ(user::CountLiveWindows(), windowsBefore);
  EXPECT_EQ(activeHwnd(), docA.hwnd());
  EXPECT_EQ(user::GetMenu(frameHwnd()), barOf(docA));
  // Cleared before teardown, so any QueryUnload raised by the fixture's frame.unload is not
  // cancelled.
  refuse = false;
}

INSTANTIATE_TEST_SUITE_P(EveryWay, QtMdiTest, ::testing::ValuesIn(kCloseWays),
                         [](const ::testing::TestParamInfo<CloseWay>& info) {
                           // Test names may hold only letters, digits and underscores: "close
                           // button" becomes "close_button" and "QMdiSubWindow::close" becomes
                           // "QMdiSubWindow__close". The cast keeps isalnum defined for negative
                           // char values.
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
