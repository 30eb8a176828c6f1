// Window placement under a real X server with a window manager that decorates the windows
// (openbox, started by the test): what the offscreen platform cannot show, since there a
// window has no frame.
#include "platform/controls/Application.h"
#include "platform/controls/CustomForm.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

struct Free {
    void operator()(TObject* O) const { FreeObject(O); }
};

class WindowManagerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "needs an X server";
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        ASSERT_FALSE(openbox.isEmpty()) << "openbox is installed by scripts/setup";
        wm.start(openbox, {QStringLiteral("--sm-disable")});
        ASSERT_TRUE(wm.waitForStarted());
        ASSERT_TRUE(WaitForManager()) << "openbox does not frame windows";
    }
    void TearDown() override {
        if (wm.state() == QProcess::NotRunning) return;
        wm.terminate();
        wm.waitForFinished();
    }
    // A window mapped before the manager took the display stays unframed: a probe window is
    // shown again until the manager frames it (for a few seconds at most).
    static bool WaitForManager() {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 10000) {
            QWidget probe;
            probe.setGeometry(10, 10, 50, 50);
            probe.show();
            for (int i = 0; i < 50; ++i) {
                QCoreApplication::processEvents();
                QThread::msleep(10);
                if (probe.frameGeometry() != probe.geometry()) return true;
            }
        }
        return false;
    }
    // Shows the form and waits until the window manager has framed it and its place no
    // longer changes (at most a few seconds: a manager that does not come fails the test).
    static bool ShowFramed(TCustomForm* Form) {
        Form->Show();
        QWidget* w = Form->Widget();
        QElapsedTimer clock;
        clock.start();
        QRect last;
        int steady = 0;
        while (clock.elapsed() < 5000) {
            Application->ProcessMessages();
            QThread::msleep(10);
            const bool framed = w->frameGeometry() != w->geometry();
            steady = (framed && w->geometry() == last) ? steady + 1 : 0;
            last = w->geometry();
            if (steady >= 20) return true;
        }
        return false;
    }
    QProcess wm;
};

// A window placed where an earlier one reported itself opens at that same place: saving a
// form's Left and Top and opening it there again does not move it by the frame.
TEST_F(WindowManagerFixture, PositionReadBackPlacesTheWindowAgainAtTheSamePlace) {
    int left = 100, top = 70;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::unique_ptr<TForm, Free> form(new TForm(nullptr, 0));
        form->SetPosition(poDesigned);
        // The window exists before it is placed, as a form's does once its controls are made.
        form->HandleNeeded();
        form->SetBounds(left, top, 300, 200);
        ASSERT_TRUE(ShowFramed(form.get()));
        EXPECT_EQ(form->Left(), left);
        EXPECT_EQ(form->Top(), top);
        EXPECT_EQ(form->Widget()->geometry().topLeft(), QPoint(left, top));
        left = form->Left();
        top = form->Top();
        form->Hide();
    }
}

} // namespace
