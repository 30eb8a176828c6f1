// A scroll box's windowed children and its bars as the X server shows them: what a window
// grab of the server holds, not what Qt paints into an image of its own on request.
#include "WindowManagerFixture.h"

#include "platform/controls/Application.h"
#include "platform/controls/CustomForm.h"
#include "platform/controls/Panel.h"
#include "platform/controls/ScrollBox.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>

using namespace windowtest;

namespace {

class ScrollBoxOnTheServer : public WindowManagerFixture {
protected:
    // The form's window as the X server holds it.
    static QImage ServerShot(TCustomForm* Form) {
        return QGuiApplication::primaryScreen()->grabWindow(Form->Widget()->winId()).toImage();
    }
    // The pixels of R (in the box's coordinates) in a shot of the form.
    static QImage PixelsOf(const QImage& Shot, TScrollBox* Box, TCustomForm* Form, const TRect& R) {
        const QPoint at = Box->Widget()->mapTo(Form->Widget(), QPoint(R.Left, R.Top));
        return Shot.copy(at.x(), at.y(), R.Width(), R.Height()).convertToFormat(QImage::Format_RGB32);
    }
    static QColor PixelAt(const QImage& Shot, TScrollBox* Box, TCustomForm* Form, QPoint P) {
        const QPoint at = Box->Widget()->mapTo(Form->Widget(), P);
        return QColor(Shot.pixel(at));
    }
    // A left press and release at P (in the box's coordinates), delivered to the window as
    // the window system delivers them: Qt finds the widget under the point.
    static void ClickAt(TScrollBox* Box, TCustomForm* Form, QPoint P) {
        QWindow* window = Form->Widget()->windowHandle();
        const QPointF local = Box->Widget()->mapTo(Form->Widget(), P);
        const QPointF global = Form->Widget()->mapToGlobal(local);
        QMouseEvent press(QEvent::MouseButtonPress, local, local, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(window, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, local, local, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(window, &release);
    }
};

// A panel larger than the box, reaching under both bars, and a panel with a round mask of its
// own reaching under the vertical bar: on the server both show their colour, before and after
// scrolling; the bars and the frame show above them as the box paints them; the round panel
// keeps its mask; and a press on the bar's lower arrow over the panels scrolls the box.
TEST_F(ScrollBoxOnTheServer, ChildrenShowBelowTheBarsAndKeepTheirOwnMask) {
    std::unique_ptr<TForm, Free> form(new TForm(nullptr, 0));
    form->SetPosition(poDesigned);
    form->SetBounds(60, 60, 320, 240);
    auto* box = new TScrollBox(form.get());
    box->SetParent(form.get());
    box->SetBounds(10, 10, 220, 170);
    auto* big = new TPanel(form.get());
    big->SetParentBackground(false);
    big->SetBevelOuter(bvNone);
    big->SetColor(clRed);
    big->SetBounds(0, 0, 400, 320);
    big->SetParent(box);
    auto* round = new TPanel(form.get());
    round->SetParentBackground(false);
    round->SetBevelOuter(bvNone);
    round->SetColor(clLime);
    round->SetBounds(150, 20, 80, 80);
    round->SetParent(box);
    // The round panel's mask is its own, set once its window is made, as a rounded chart sets
    // its own.
    form->HandleNeeded();
    const QRegion ownMask(0, 0, 80, 80, QRegion::Ellipse);
    round->Widget()->setMask(ownMask);
    ASSERT_TRUE(ShowFramed(form.get()));

    const TRect v = box->ScrollBarRect(sbVertical), h = box->ScrollBarRect(sbHorizontal);
    ASSERT_FALSE(v.IsEmpty());
    ASSERT_FALSE(h.IsEmpty());
    const TRect whole = Rect(0, 0, box->Width(), box->Height());
    // The bars, the square between them and the frame's four edges.
    const TRect kept[] = {v,
                          h,
                          Rect(v.Left, h.Top, v.Right, h.Bottom),
                          Rect(0, 0, whole.Right, 2),
                          Rect(0, 0, 2, whole.Bottom),
                          Rect(whole.Right - 2, 0, whole.Right, whole.Bottom),
                          Rect(0, whole.Bottom - 2, whole.Right, whole.Bottom)};
    const QPoint inBig(20, h.Top - 10), inRound(190, 60), roundCorner(152, 22);
    const auto check = [&](const char* When) {
        SCOPED_TRACE(When);
        QImage shot;
        // The server shows what was painted once the paint events ran.
        WaitFor([&] {
            shot = ServerShot(form.get());
            return PixelAt(shot, box, form.get(), inBig) == QColor(Qt::red) &&
                   PixelAt(shot, box, form.get(), inRound) == QColor(Qt::green) &&
                   PixelAt(shot, box, form.get(), roundCorner) == QColor(Qt::red);
        });
        shot.save(QStringLiteral("scrollbox-server-%1.png").arg(QString::fromLatin1(When)));
        EXPECT_EQ(PixelAt(shot, box, form.get(), inBig), QColor(Qt::red)) << "the panel does not show";
        EXPECT_EQ(PixelAt(shot, box, form.get(), inRound), QColor(Qt::green))
            << "the round panel does not show";
        // Outside its own mask the round panel shows what lies below it.
        EXPECT_EQ(PixelAt(shot, box, form.get(), roundCorner), QColor(Qt::red));
        EXPECT_EQ(round->Widget()->mask(), ownMask);
        const QImage painted = box->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (const TRect& r : kept)
            EXPECT_EQ(PixelsOf(shot, box, form.get(), r), painted.copy(r.Left, r.Top, r.Width(), r.Height()))
                << r.Left << "," << r.Top << " " << r.Width() << "x" << r.Height();
    };
    check("shown");
    // The lower arrow of the vertical bar, where the panels lie below it.
    ClickAt(box, form.get(), QPoint((v.Left + v.Right) / 2, v.Bottom - 4));
    EXPECT_GT(box->VertScrollBar()->Position(), 0) << "the arrow did not scroll";
    check("scrolled");
}

} // namespace
