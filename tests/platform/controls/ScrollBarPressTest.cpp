// Presses on the scroll bars of the controls that paint their own rows (list, check list,
// tree, memo, grid, a combo box's dropped list), of the scroll box and of the stand-alone
// scroll bar, through Qt mouse events: a press on a bar, or on the square between two bars,
// belongs to the bars, so a click or a double click there is none of the control's while one
// on the rows (the box's own area) still is; a scroll box's bars show above its children; a dragged
// thumb follows the mouse from where it was taken; a dropped list picks nothing when its
// thumb is let go over its rows.
#include "ControlFixture.h"

#include "platform/classes/StringList.h"
#include "platform/controls/CheckLst.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Grids.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/Screen.h"
#include "platform/controls/ScrollBar.h"
#include "platform/controls/ScrollBox.h"
#include "platform/controls/TreeView.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

const QString WideRow =
    QStringLiteral("A row whose text runs well past the right edge of the control, and on");
// Rows enough that a pixel of the thumb's way is less than a row: a thumb placed from a
// position then shows within a pixel of where the mouse put it.
constexpr int ManyRows = 300;
// The few pixels a thumb is dragged by.
constexpr int DragStep = 10;

int barSize() {
    return GetSystemMetrics(SM_CXVSCROLL);
}

// A scroll bar under test: the mouse sent to the window that holds it, that window painted,
// and where the bar lies in it.
struct Bar {
    std::function<void(int Type, const TPoint& P)> Mouse;
    std::function<QImage()> Shot;
    TRect Rect;
    bool Horizontal = false;

    // The point Along pixels down (or across) the bar, in the middle of its thickness.
    TPoint at(int Along) const {
        return Horizontal ? Point(Along, (Rect.Top + Rect.Bottom) / 2)
                          : Point((Rect.Left + Rect.Right) / 2, Along);
    }
    int start() const { return Horizontal ? Rect.Left : Rect.Top; }
    int end() const { return Horizontal ? Rect.Right : Rect.Bottom; }
    // Where the painted thumb starts: the first pixel past the first arrow that is not the
    // track's colour (-1 without a thumb).
    int thumb() const {
        const QImage shot = Shot();
        const TColor c = ColorToRGB(clScrollBar);
        const QRgb track = qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
        for (int along = start() + barSize(); along < end() - barSize(); ++along) {
            const TPoint p = at(along);
            if (shot.pixel(p.X, p.Y) != track) return along;
        }
        return -1;
    }
};

// A control under test with its bars (those it has), a point on its rows and what a click
// there changes.
struct Subject {
    Subject(TControl* C, std::vector<Bar> B, TPoint R = {}) : Control(C), Bars(std::move(B)), Row(R) {}
    TControl* Control = nullptr;
    std::vector<Bar> Bars;
    TPoint Row;
    std::function<QString()> State;
    bool RowDoubleClicks = true; // a double click on the rows is the control's (a dropped list closes first)
};

Bar barOf(TWinControl* C, const TRect& R, bool Horizontal) {
    return {[C](int Type, const TPoint& P) { SendMouse(C, Type, P.X, P.Y); },
            [C] { return C->Widget()->grab().toImage(); }, R, Horizontal};
}

// The two bars of a control that keeps two pixels of border: the vertical one along the
// right edge, the horizontal one along the bottom, the square between them left out.
std::vector<Bar> twoBars(TWinControl* C) {
    const int w = C->ClientWidth(), h = C->ClientHeight(), s = barSize();
    return {barOf(C, Rect(w - 2 - s, 2, w - 2, h - 2 - s), false),
            barOf(C, Rect(2, h - 2 - s, w - 2 - s, h - 2), true)};
}

// Mouse events to the combo box's dropped list, the popup window on the screen.
void mouseOnPopup(int Type, const TPoint& P) {
    QWidget* p = QApplication::activePopupWidget();
    if (!p) {
        ADD_FAILURE() << "no dropped list";
        return;
    }
    const QPointF local(P.X, P.Y);
    QMouseEvent e(QEvent::Type(Type), local, local, p->mapToGlobal(local), Qt::LeftButton,
                  Type == QEvent::MouseButtonRelease || Type == QEvent::MouseMove ? Qt::NoButton
                                                                                  : Qt::LeftButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(p, &e);
}

void clickOn(const Bar& B, const TPoint& P) {
    B.Mouse(QEvent::MouseButtonPress, P);
    B.Mouse(QEvent::MouseButtonRelease, P);
}
void doubleClickOn(const Bar& B, const TPoint& P) {
    clickOn(B, P);
    B.Mouse(QEvent::MouseButtonDblClick, P);
    B.Mouse(QEvent::MouseButtonRelease, P);
}

struct ScrollBarPress : ShownFormTest<400, 300> {
    struct Maker {
        const char* Name;
        std::function<Subject()> Make;
    };

    TNotifyEvent logged(const char* What) {
        return TNotifyEvent([this, What](TObject*) { log << QString::fromLatin1(What); });
    }

    template <class L> Subject list() {
        auto* l = make<L>(10, 10, 150, 120);
        for (int i = 0; i < ManyRows; ++i)
            l->Items()->Add(QStringLiteral("Row %1").arg(i));
        l->Items()->Insert(1, WideRow);
        l->OnClick = logged("Click");
        l->OnDblClick = logged("DblClick");
        const TRect r = l->ItemRect(3);
        Subject s{l, twoBars(l), Point(r.Left + 30, (r.Top + r.Bottom) / 2)};
        s.State = [l] {
            QString state = QString::number(l->ItemIndex());
            if (auto* c = dynamic_cast<TCheckListBox*>(l))
                for (int i = 0; i < c->Count(); ++i)
                    state += c->Checked(i) ? QLatin1Char('x') : QLatin1Char('-');
            return state;
        };
        return s;
    }

    Subject tree() {
        auto* t = make<TTreeView>(10, 10, 150, 120);
        TTreeNode* axis = t->Items()->Add(nullptr, QStringLiteral("Axis"));
        for (int i = 0; i < ManyRows; ++i)
            t->Items()->AddChild(axis, QStringLiteral("Axis %1").arg(i));
        t->Items()->AddChild(axis, WideRow);
        axis->Expand(false);
        t->SetSelected(axis); // a double click would collapse it
        t->OnClick = logged("Click");
        t->OnDblClick = logged("DblClick");
        const auto expanding = [this](const char* What) {
            return TTVExpandingEvent(
                [this, What](TObject*, TTreeNode*, bool&) { log << QString::fromLatin1(What); });
        };
        t->OnExpanding = expanding("Expanding");
        t->OnCollapsing = expanding("Collapsing");
        // The text of the first child.
        const TRect r = t->NodeRect(axis->Item(0));
        Subject s{t, twoBars(t), Point(r.Left + 2 * t->Indent() + 10, (r.Top + r.Bottom) / 2)};
        s.State = [t, axis] {
            return (t->Selected() ? t->Selected()->Text() : QStringLiteral("none")) +
                   (axis->Expanded() ? QStringLiteral(" expanded") : QStringLiteral(" collapsed"));
        };
        return s;
    }

    Subject memo() {
        auto* m = make<TMemo>(10, 10, 200, 120);
        m->SetScrollBars(ssBoth);
        m->Lines()->Add(WideRow + WideRow);
        for (int i = 1; i < ManyRows; ++i)
            m->Lines()->Add(QStringLiteral("Line %1 of the memo").arg(i));
        m->SetSelStart(0);
        m->OnClick = logged("Click");
        m->OnDblClick = logged("DblClick");
        const TRect fr = m->FormattingRect();
        Subject s{m, twoBars(m), Point(fr.Left + 20, fr.Top + 20)}; // on a word of a line below the first
        s.State = [m] { return QStringLiteral("%1+%2").arg(m->SelStart()).arg(m->SelLength()); };
        return s;
    }

    Subject grid() {
        auto* g = make<TStringGrid>(10, 10, 300, 200);
        g->SetRowCount(ManyRows);
        g->SetColCount(ManyRows);
        g->OnClick = logged("Click");
        g->OnDblClick = logged("DblClick");
        const TRect r = g->CellRect(2, 2);
        Subject s{g, twoBars(g), Point((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2)};
        s.State = [g] { return QStringLiteral("%1,%2").arg(g->Col()).arg(g->Row()); };
        return s;
    }

    // The dropped list of a combo box that shows 14 of its rows.
    Subject droppedList() {
        auto* c = make<TComboBox>(10, 10, 150, 21);
        c->SetStyle(csDropDownList);
        for (int i = 0; i < ManyRows; ++i)
            c->Items()->Add(QStringLiteral("Font %1").arg(i));
        c->SetDropDownCount(14);
        c->SetItemIndex(0);
        c->OnClick = logged("Click");
        c->OnChange = logged("Change");
        c->OnCloseUp = logged("CloseUp");
        // The shown form settles first: its activation, still pending, would close the list.
        Application->ProcessMessages();
        c->SetDroppedDown(true);
        QWidget* popup = QApplication::activePopupWidget();
        const int w = popup ? popup->width() : 0, h = popup ? popup->height() : 0;
        const Bar bar{mouseOnPopup,
                      [] {
                          QWidget* p = QApplication::activePopupWidget();
                          return p ? p->grab().toImage() : QImage();
                      },
                      Rect(w - 1 - barSize(), 1, w - 1, h - 1), false};
        const int rowHeight = c->ItemHeight();
        Subject s{c, {bar}, Point(5, 1 + 2 * rowHeight + rowHeight / 2)};
        s.State = [c] {
            return QStringLiteral("%1 %2").arg(c->ItemIndex()).arg(c->DroppedDown() ? "down" : "up");
        };
        s.RowDoubleClicks = false;
        return s;
    }

    Subject scrollBar(TScrollBarKind Kind) {
        auto* b = make<TScrollBar>(10, 10, 200, barSize());
        b->SetKind(Kind);
        b->SetMax(ManyRows * 4);
        return {b, {barOf(b, b->ClientRect(), Kind == sbHorizontal)}};
    }

    Subject scrollBox() {
        auto* box = make<TScrollBox>(10, 10, 150, 120);
        // A child far beyond the corner: the box scrolls, and nothing covers its bars.
        make<TTestBox>(780, 580, 20, 20, box);
        // The box has no rows: its state is the clicks it had.
        auto clicks = std::make_shared<int>(0);
        box->OnClick = TNotifyEvent([this, clicks](TObject*) {
            ++*clicks;
            log << QStringLiteral("Click");
        });
        box->OnDblClick = logged("DblClick");
        Subject s{box,
                  {barOf(box, box->ScrollBarRect(sbVertical), false),
                   barOf(box, box->ScrollBarRect(sbHorizontal), true)},
                  Point(30, 30)};
        s.State = [clicks] { return QString::number(*clicks); };
        return s;
    }

    // The controls whose rows take clicks.
    std::vector<Maker> withRows() {
        return {
            {"list", [this] { return list<TListBox>(); }},
            {"check list", [this] { return list<TCheckListBox>(); }},
            {"tree", [this] { return tree(); }},
            {"memo", [this] { return memo(); }},
            {"grid", [this] { return grid(); }},
            {"dropped list", [this] { return droppedList(); }},
            {"scroll box", [this] { return scrollBox(); }},
        };
    }

    void TearDown() override {
        // A list left dropped goes with its combo box.
        if (QWidget* p = QApplication::activePopupWidget()) p->close();
    }
};

} // namespace

// A single and a double click on an arrow, the thumb or the track of each bar scroll (the
// arrow and the track) and are no click of the control: no OnClick or OnDblClick, nothing
// selected, checked, expanded, collapsed, picked or closed. A click and a double click on
// the rows still are the control's.
TEST_F(ScrollBarPress, APressOnABarIsNoClickOfTheControl) {
    for (const Maker& m : withRows()) {
        for (const char* part : {"arrow", "thumb", "track"}) {
            for (std::size_t b = 0; b < 2; ++b) {
                const Subject s = m.Make();
                if (b >= s.Bars.size()) {
                    FreeObject(s.Control);
                    continue;
                }
                const Bar& bar = s.Bars[b];
                SCOPED_TRACE(std::string(m.Name) + (bar.Horizontal ? " horizontal " : " vertical ") + part);
                const int rest = bar.thumb();
                ASSERT_GT(rest, 0);
                const std::string name = part;
                const TPoint at = bar.at(name == "arrow"   ? bar.end() - barSize() / 2
                                         : name == "thumb" ? rest + 3
                                                           : bar.end() - barSize() - 3);
                const QString before = s.State();
                const QImage shown = bar.Shot();
                log.clear();
                clickOn(bar, at);
                doubleClickOn(bar, at);
                EXPECT_EQ(log, QStringList());
                EXPECT_EQ(s.State(), before);
                // The arrow and the track scrolled what is shown; the thumb stayed.
                if (name == "thumb") {
                    EXPECT_EQ(bar.thumb(), rest);
                } else {
                    EXPECT_NE(bar.Shot(), shown) << "the bar did not scroll";
                }
                FreeObject(s.Control);
            }
        }
        SCOPED_TRACE(std::string(m.Name) + " rows");
        const Subject s = m.Make();
        const QString before = s.State();
        log.clear();
        clickOn(s.Bars[0], s.Row);
        EXPECT_NE(s.State(), before) << "a click on the rows did nothing";
        if (s.RowDoubleClicks) {
            doubleClickOn(s.Bars[0], s.Row);
            EXPECT_TRUE(log.contains(QStringLiteral("DblClick"))) << log.join(QLatin1Char(' ')).toStdString();
        }
        FreeObject(s.Control);
    }
}

// A thumb taken anywhere along it and moved by a few pixels moves by those pixels: it does
// not first jump to put its leading edge under the mouse.
TEST_F(ScrollBarPress, ADraggedThumbMovesByTheStepOfTheMouse) {
    std::vector<Maker> makers = withRows();
    makers.push_back({"scroll bar", [this] { return scrollBar(sbHorizontal); }});
    makers.push_back({"scroll bar", [this] { return scrollBar(sbVertical); }});
    for (const Maker& m : makers) {
        for (std::size_t b = 0; b < 2; ++b) {
            for (const int grab : {1, 6}) {
                const Subject s = m.Make();
                if (b >= s.Bars.size()) {
                    FreeObject(s.Control);
                    continue;
                }
                const Bar& bar = s.Bars[b];
                SCOPED_TRACE(std::string(m.Name) + (bar.Horizontal ? " horizontal" : " vertical") +
                             ", taken " + std::to_string(grab) + " pixels in");
                const int rest = bar.thumb();
                ASSERT_GT(rest, 0);
                bar.Mouse(QEvent::MouseButtonPress, bar.at(rest + grab));
                for (const int moved : {0, DragStep, 2 * DragStep}) {
                    bar.Mouse(QEvent::MouseMove, bar.at(rest + grab + moved));
                    EXPECT_NEAR(bar.thumb(), rest + moved, 1) << "moved by " << moved;
                }
                bar.Mouse(QEvent::MouseButtonRelease, bar.at(rest + grab + 2 * DragStep));
                EXPECT_NEAR(bar.thumb(), rest + 2 * DragStep, 1) << "let go";
                FreeObject(s.Control);
            }
        }
    }
}

// A dropped list's thumb dragged and let go over the rows leaves the list down with its
// pick as it was; a release on a row afterwards picks the row shown there.
TEST_F(ScrollBarPress, ADroppedListsThumbLetGoOverTheRowsPicksNothing) {
    const Subject s = droppedList();
    auto* combo = static_cast<TComboBox*>(s.Control);
    const Bar& bar = s.Bars[0];
    const int rest = bar.thumb();
    ASSERT_GT(rest, 0);
    log.clear();
    bar.Mouse(QEvent::MouseButtonPress, bar.at(rest + 2));
    bar.Mouse(QEvent::MouseMove, bar.at(rest + 2 + DragStep));
    // Across onto the rows, then let go there.
    bar.Mouse(QEvent::MouseMove, Point(s.Row.X, rest + 2 + DragStep));
    bar.Mouse(QEvent::MouseButtonRelease, Point(s.Row.X, rest + 2 + DragStep));
    EXPECT_TRUE(combo->DroppedDown());
    EXPECT_EQ(combo->ItemIndex(), 0);
    EXPECT_EQ(log, QStringList());
    EXPECT_NEAR(bar.thumb(), rest + DragStep, 1);
    // The list was scrolled: a release on its first row picks a row further down.
    bar.Mouse(QEvent::MouseMove, Point(s.Row.X, 1 + combo->ItemHeight() / 2));
    bar.Mouse(QEvent::MouseButtonRelease, Point(s.Row.X, 1 + combo->ItemHeight() / 2));
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_GT(combo->ItemIndex(), 0);
    EXPECT_TRUE(log.contains(QStringLiteral("Click")));
}

// A click and a double click on the square between two bars are none of the control's either,
// and leave what it shows as it was.
TEST_F(ScrollBarPress, APressBetweenTheBarsIsNoClickOfTheControl) {
    for (const Maker& m : withRows()) {
        const Subject s = m.Make();
        if (s.Bars.size() < 2) {
            FreeObject(s.Control);
            continue;
        }
        SCOPED_TRACE(m.Name);
        const Bar& vert = s.Bars[0];
        const Bar& horz = s.Bars[1];
        const TPoint corner =
            Point((vert.Rect.Left + vert.Rect.Right) / 2, (horz.Rect.Top + horz.Rect.Bottom) / 2);
        const QString before = s.State();
        const QImage shown = vert.Shot();
        log.clear();
        clickOn(vert, corner);
        doubleClickOn(vert, corner);
        EXPECT_EQ(log, QStringList());
        EXPECT_EQ(s.State(), before);
        EXPECT_EQ(vert.Shot(), shown);
        FreeObject(s.Control);
    }
}

namespace {
// The pixels of Shot within R.
QImage pixelsIn(const QImage& Shot, const TRect& R) {
    return Shot.copy(R.Left, R.Top, R.Width(), R.Height());
}
} // namespace

// A child larger than the scroll box, windowed or not, shows only inside the box's frame and
// clear of its bars: the frame, both bars and the square between them look as they do with
// no child there, and a press on a bar through the window reaches the bar, not the child.
TEST_F(ScrollBarPress, AScrollBoxsBarsShowAboveAChildThatSpansIt) {
    struct Case {
        const char* Name;
        TBorderStyle Border;
        std::function<TControl*(TScrollBox*)> Child;
    };
    const std::vector<Case> cases = {
        {"windowed child", bsSingle, [this](TScrollBox* b) { return make<TTestBox>(0, 0, 400, 300, b); }},
        {"windowed child, no frame", bsNone,
         [this](TScrollBox* b) { return make<TTestBox>(0, 0, 400, 300, b); }},
        {"window-less child", bsSingle, [this](TScrollBox* b) { return make<TTestSpot>(0, 0, 400, 300, b); }},
        {"windowed child placed before it has a parent", bsSingle,
         [this](TScrollBox* b) {
             auto* c = new TTestBox(form.get());
             c->SetBounds(-20, -20, 400, 300);
             c->SetParent(b);
             return c;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const Subject s = scrollBox();
        auto* box = static_cast<TScrollBox*>(s.Control);
        box->SetBorderStyle(c.Border);
        Application->ProcessMessages();
        const QImage bare = box->Widget()->grab().toImage();
        TControl* child = c.Child(box);
        child->SetColor(clRed);
        Application->ProcessMessages();
        const TRect v = box->ScrollBarRect(sbVertical), h = box->ScrollBarRect(sbHorizontal);
        ASSERT_FALSE(v.IsEmpty());
        ASSERT_FALSE(h.IsEmpty());
        const QImage shot = box->Widget()->grab().toImage();
        const TRect whole = Rect(0, 0, box->Width(), box->Height());
        const TPoint inView = Point(v.Left - 4, h.Top - 4); // near the corner of the view
        // The bars and the square between them, and the frame on all four sides.
        std::vector<TRect> kept = {v, h, Rect(v.Left, h.Top, v.Right, h.Bottom)};
        if (c.Border == bsSingle)
            kept.insert(kept.end(), {Rect(0, 0, whole.Right, 2), Rect(0, 0, 2, whole.Bottom),
                                     Rect(whole.Right - 2, 0, whole.Right, whole.Bottom),
                                     Rect(0, whole.Bottom - 2, whole.Right, whole.Bottom)});
        for (const TRect& r : kept)
            EXPECT_EQ(pixelsIn(shot, r), pixelsIn(bare, r))
                << r.Left << "," << r.Top << " " << r.Width() << "x" << r.Height();
        EXPECT_EQ(QColor(shot.pixel(inView.X, inView.Y)), QColor(Qt::red)) << "the child does not show";
        // Through the window, a press on the vertical bar's lower arrow scrolls the box.
        if (Is<TWinControl>(child)) {
            QWidget* w = box->Widget();
            const QPoint arrow((v.Left + v.Right) / 2, v.Bottom - barSize() / 2);
            QTest::mouseClick(w->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              w->mapTo(w->window(), arrow));
            EXPECT_GT(box->VertScrollBar()->Position(), 0) << "the arrow did not scroll";
        }
        FreeObject(box);
    }
}
