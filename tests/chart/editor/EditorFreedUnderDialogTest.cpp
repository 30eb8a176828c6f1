// The chart editor shown by a program without its modal loop (made as EditChart makes it, then
// shown), or the page of it that holds a button, freed by the program's own code (a timer, a
// device event) while a dialog that button opened shows: the dialog ends as cancelled at once,
// the handler that opened it does nothing more, and the chart is left as it was. The user may
// still try to leave the dialog by any way out. Each dialog runs its own modal loop. Each button
// is reached as the user or a program reaches it: a mouse click, its accelerator typed while
// the keyboard is on another control, and a direct call of its Click().
#include "EditorBaseTestSupport.h"
#include "EditorFreedTestSupport.h"
#include "EditorPagesTestSupport.h"

#include "chart/editor/ChartListBox.h"
#include "chart/editor/EditChartForm.h"
#include "chart/editor/FiltersEditor.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/export/ChartFiles.h"
#include "chart/series/LineSeries.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/classes/Streams.h"
#include "platform/controls/ControlFreed.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/Menus.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/SpeedButton.h"
#include "platform/win/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QtTest/QTest>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// Named, so that in a unity build its helpers do not meet those of other files.
namespace editorfreedunderdialog {
using namespace editortest;

// Each control under Root, windowed or not.
void ForEachControl(TWinControl* Root, const std::function<void(TControl*)>& F) {
    for (int i = 0; i < Root->ControlCount(); ++i) {
        TControl* c = Root->Controls(i);
        F(c);
        if (auto* w = dynamic_cast<TWinControl*>(c)) ForEachControl(w, F);
    }
}

// The innermost form C sits on.
TCustomForm* FormOf(TControl* C) {
    for (TWinControl* p = C->Parent(); p; p = p->Parent())
        if (auto* f = dynamic_cast<TCustomForm*>(p)) return f;
    return nullptr;
}

// The page of Editor that C sits on: the form embedded in the editor itself (C's form may be
// embedded in that page in turn); the editor when C is on no page.
TCustomForm* PageOf(TControl* C, TCustomForm* Editor) {
    TCustomForm* page = Editor;
    for (TWinControl* p = C->Parent(); p && p != Editor; p = p->Parent())
        if (auto* f = dynamic_cast<TCustomForm*>(p)) page = f;
    return page;
}

// The control named Name under Root whose form is of class FormClass.
TControl* FindOn(TWinControl* Root, const char* FormClass, const char* Name) {
    TControl* found = nullptr;
    ForEachControl(Root, [&](TControl* c) {
        if (!found && c->Name() == QLatin1String(Name))
            if (TCustomForm* f = FormOf(c); f && f->ClassName() == QLatin1String(FormClass)) found = c;
    });
    return found;
}

// Shows each tab sheet on C's way up, so that C can be pressed.
void Reveal(TControl* C) {
    for (TWinControl* p = C->Parent(); p; p = p->Parent())
        if (auto* tab = dynamic_cast<TTabSheet*>(p); tab && tab->PageControl())
            tab->PageControl()->SetActivePage(tab);
    Application->ProcessMessages();
}

// Clicks Tab's tab, as the user chooses it.
void ChooseTab(TTabSheet* Tab) {
    const TRect r = Tab->PageControl()->TabRect(Tab->TabIndex());
    editortest::Click(Tab->PageControl(), (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    Application->ProcessMessages();
}

// The chart as it would be stored.
QByteArray Stored(TChart* Chart) {
    TMemoryStream m;
    SaveChartToStream(Chart, &m, true, true);
    return QByteArray(static_cast<const char*>(m.Memory()), int(m.Size()));
}

// Leaves the dialog Top (a form or one of Qt's own dialogs) as the user does by Way.
void Leave(QWidget* Top, TWayOut Way) {
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (TCustomForm* f = Screen->Forms(i); f->HandleAllocated() && f->Widget() == Top) {
            // A dialog without a Cancel button for Escape is left by its close box instead.
            const bool noCancel = !ResultButton(f, mrCancel);
            LeaveBy(f, Way == TWayOut::Escape && noCancel ? TWayOut::CloseBox : Way);
            return;
        }
    auto* d = qobject_cast<QDialog*>(Top);
    if (!d) return;
    switch (Way) {
    case TWayOut::Ok:
        if (auto* box = qobject_cast<QMessageBox*>(d))
            for (QAbstractButton* b : box->buttons())
                if (const auto role = box->buttonRole(b);
                    role == QMessageBox::AcceptRole || role == QMessageBox::YesRole) {
                    b->click();
                    return;
                }
        d->accept();
        break;
    case TWayOut::Cancel:
        d->reject();
        break;
    case TWayOut::CloseBox:
        d->close();
        break;
    case TWayOut::Escape: {
        QWidget* to = d->focusWidget() ? d->focusWidget() : d;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(to, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(to, &release);
        break;
    }
    }
}

// In the filters dialog, the user adds a filter before the editor goes.
void AddFilter(QWidget* Top) {
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (auto* f = dynamic_cast<TFiltersEditor*>(Screen->Forms(i)); f && f->Widget() == Top) {
            ASSERT_GT(f->MenuFilters->Items()->Count(), 0);
            f->MenuFilters->Items()->Items(0)->Click();
            ASSERT_TRUE(f->Modified);
            return;
        }
    ADD_FAILURE() << "the filters dialog is not up";
}

// For its life, a click and what it opens must return within Seconds: a handler that hangs
// (in a loop on a freed form, or in one of its own) ends the test program with What.
class THangWatch {
public:
    THangWatch(int Seconds, std::string What)
        : FThread([this, Seconds, What = std::move(What)] {
              std::unique_lock lock(FLock);
              if (FDone.wait_for(lock, std::chrono::seconds(Seconds), [this] { return FReturned; })) return;
              std::fprintf(stderr, "hung: %s\n", What.c_str());
              std::fflush(stderr);
              std::abort();
          }) {}
    ~THangWatch() {
        {
            const std::lock_guard lock(FLock);
            FReturned = true;
        }
        FDone.notify_one();
        FThread.join();
    }

private:
    std::mutex FLock;
    std::condition_variable FDone;
    bool FReturned = false;
    std::thread FThread;
};

struct EditorFreedUnderDialog : ::testing::Test {
    QTemporaryDir dir;
    std::optional<EditorEnvironment> environment;
    TForm* form = nullptr;
    TChart* chart = nullptr;
    TLineSeries* series = nullptr;

    void SetUp() override {
        environment.emplace(dir);
        TeeSaveBoolOption(QStringLiteral("TreeMode"), false);
        chart = NewChartOnForm(form);
        for (const char* name : {"Series1", "Series2"}) {
            auto* s = new TLineSeries(form);
            s->SetName(QString::fromLatin1(name));
            s->SetParentChart(chart);
            s->FillSampleValues(5);
            if (!series) series = s;
        }
        form->Show();
    }
    void TearDown() override {
        FreeObject(form);
        environment.reset();
    }
    // The chart editor as EditChart makes it, shown without its modal loop.
    TChartEditForm* ShowEditor(int Page, bool SeriesPage) {
        auto* editor = new TChartEditForm(Application);
        editor->AfterConstruction();
        editor->SetChart(chart);
        editor->CheckHelpFile();
        TControl* exclude[] = {editor->LBSeries};
        TeeTranslateControl(editor, exclude, 0);
        if (SeriesPage)
            editor->TheEditSeries = series;
        else
            editor->TheActivePageIndex = Page;
        editor->Show();
        Application->ProcessMessages();
        return editor;
    }
};

// How the button's click is reached.
enum class TInput { Mouse, Accelerator, Direct };

const char* InputName(TInput Input) {
    switch (Input) {
    case TInput::Mouse:
        return "mouse";
    case TInput::Accelerator:
        return "accelerator";
    case TInput::Direct:
        return "direct Click()";
    }
    return "";
}

// The accelerator of a caption ("&Add..." gives 'A'), or 0.
char16_t Accelerator(const String& Caption) {
    for (qsizetype i = 0; i + 1 < Caption.size(); ++i)
        if (Caption[i] == QLatin1Char('&')) {
            if (Caption[i + 1] == QLatin1Char('&')) {
                ++i;
                continue;
            }
            const char16_t key = Caption[i + 1].toUpper().unicode();
            return key >= u'A' && key <= u'Z' ? key : 0;
        }
    return 0;
}

// One button of the editor, the dialog it opens, and what the user did first.
struct ButtonCase {
    const char* name;
    int page;              // the editor's page shown (-1: the first series' page)
    const char* formClass; // the form the button is on
    const char* button;
    std::function<void(TChartEditForm&)> before = nullptr; // what the user did first
    std::function<void(QWidget*)> inDialog = nullptr;      // and in the dialog
};

void ChooseFormat(TChartEditForm& E, const char* Name) {
    auto* list = dynamic_cast<TListBox*>(FindOn(&E, "TTeeExportForm", "LBFormat"));
    ASSERT_NE(list, nullptr);
    Reveal(list);
    int row = -1;
    for (int i = 0; i < list->Items()->Count() && row < 0; ++i)
        if (TObject* format = list->Items()->Objects(i); format && format->ClassName() == QLatin1String(Name))
            row = i;
    ASSERT_GE(row, 0) << Name;
    const TRect r = list->ItemRect(row);
    Click(list, r.Left + 20, (r.Top + r.Bottom) / 2);
    Application->ProcessMessages();
}

const ButtonCase kButtons[] = {
    {"series Add...", cetMain, "TChartEditForm", "BAddSeries"},
    {"series Change...", cetMain, "TChartEditForm", "BChangeTypeSeries"},
    {"series Delete", cetMain, "TChartEditForm", "BDeleteSeries"},
    {"series Title...", cetMain, "TChartEditForm", "BRenameSeries"},
    {"tools Add...", cetTools, "TFormTeeTools", "BAdd"},
    {"axis Minimum Change...", cetAxis, "TFormTeeAxis", "BAxisMin"},
    {"axis Maximum Change...", cetAxis, "TFormTeeAxis", "BAxisMax"},
    {"axis Increment Change...", cetAxis, "TFormTeeAxis", "BIncre"},
    {"axis labels format", cetAxis, "TFormTeeAxis", "Button1"},
    {"series values format", -1, "TFormTeeSeries", "Button1"},
    {"series percent format", -1, "TFormTeeSeries", "Button2"},
    {"data export format", cetExport, "TTeeExportForm", "BFormat"},
    {"picture export Save...", cetExport, "TTeeExportForm", "BSave",
     [](TChartEditForm& E) { ChooseFormat(E, "TBMPExportFormat"); }},
    {"bitmap Filters..., list changed", cetExport, "TBMPOptions", "Button1",
     [](TChartEditForm& E) { ChooseFormat(E, "TBMPExportFormat"); }, AddFilter},
};

struct EditorButtonFreedUnderDialog : EditorFreedUnderDialog, ::testing::WithParamInterface<std::size_t> {};

TEST_P(EditorButtonFreedUnderDialog, TheDialogEndsCancelledAndItsHandlerGoesNoFurther) {
    const std::size_t index = GetParam();
    const ButtonCase& c = kButtons[index];
    // The dialogs run their own modal loops.
    const ModalHook modal{TShowModalHook()};
    const MessageHook messages{TMessageDlgHook()};
    const DialogHook common{TCommonDialogHook()};
    struct QtQuestions {
        TInputQueryHook query = SetInputQueryHook(nullptr);
        TMessageBoxHook box = SetMessageBoxHook(nullptr);
        QtQuestions() { InstallDialogMessageBox(); }
        ~QtQuestions() {
            SetInputQueryHook(query);
            SetMessageBoxHook(box);
        }
    } const questions;
    // The dialog should end by itself: the way the user then tries to leave one still up
    // matters only when it did not, and turns with the button, the input and what is freed,
    // so that the table meets each way with each input.
    const TWayOut ways[] = {TWayOut::Ok, TWayOut::Cancel, TWayOut::CloseBox, TWayOut::Escape};
    int turn = int(index);
    for (TInput input : {TInput::Mouse, TInput::Accelerator, TInput::Direct})
        for (bool pageOnly : {false, true}) {
            const TWayOut out = ways[turn++ % 4];
            SCOPED_TRACE(testing::Message() << c.name << ", " << InputName(input)
                                            << (pageOnly ? ", page freed, " : ", editor freed, ")
                                            << WayOutName(out));
            TChartEditForm* editor = ShowEditor(c.page, c.page < 0);
            const TComponentWatch editorWatch{editor};
            if (c.before) c.before(*editor);
            TControl* button = FindOn(editor, c.formClass, c.button);
            ASSERT_NE(button, nullptr) << c.button;
            Reveal(button);
            ASSERT_TRUE(button->Showing() && button->Enabled()) << c.button;
            TCustomForm* page = PageOf(button, editor);
            const char16_t key = Accelerator(button->Caption());
            // The accelerator reaches the first control shown that has it, in the order the form
            // asks its controls.
            TControl* taker = nullptr;
            ForEachControl(editor, [&](TControl* o) {
                if (key && !taker && o->Showing() && Accelerator(o->Caption()) == key) taker = o;
            });
            if ((pageOnly && page == editor) || (input == TInput::Accelerator && taker != button)) {
                // The button is on the editor itself: no page of its own to free; or no
                // accelerator of its own reaches it.
                FreeObject(editor);
                continue;
            }
            // The tab the freed page was on: chosen again once the page is gone.
            TTabSheet* tab = nullptr;
            if (pageOnly)
                for (TWinControl* p = page->Parent(); p && !tab; p = p->Parent())
                    if (auto* t = dynamic_cast<TTabSheet*>(p); t && t->PageControl()) tab = t;
            // The input reached this button (an accelerator might have reached another).
            bool reached = false;
            button->OnClick = [&reached, handler = button->OnClick](TObject* Sender) {
                reached = true;
                handler.FireOrStop(nullptr, Sender);
            };
            const QByteArray before = Stored(chart);
            // Waits from Qt's loop, inside the dialog's, for the dialog; frees under it; then
            // leaves whatever dialog is still up by Out. Each wait is bounded.
            QObject context;
            bool freed = false, stayedUp = false, gaveUp = false;
            int waits = 0;
            std::function<void()> poll = [&] {
                QWidget* top = QApplication::activeModalWidget();
                if (++waits > 5000) {
                    gaveUp = true;
                    if (top) Leave(top, TWayOut::Cancel);
                    return;
                }
                if (!freed) {
                    if (!top) {
                        QTimer::singleShot(1, &context, poll);
                        return;
                    }
                    if (c.inDialog) c.inDialog(top);
                    freed = true;
                    FreeObject(pageOnly ? static_cast<TObject*>(page) : editor);
                    QTimer::singleShot(1, &context, poll);
                    return;
                }
                if (top) {
                    stayedUp = true;
                    Leave(top, out);
                    QTimer::singleShot(1, &context, poll);
                }
            };
            QTimer::singleShot(1, &context, poll);
            {
                const THangWatch watch(30, std::string(c.name) + ", " + InputName(input) +
                                               (pageOnly ? ", page freed, " : ", editor freed, ") +
                                               WayOutName(out));
                switch (input) {
                case TInput::Mouse:
                    Click(button);
                    break;
                case TInput::Accelerator: {
                    // Typed while the keyboard is on the editor's page control; Alt is let go
                    // on the chart's form, which stays.
                    editor->MainPage->SetFocus();
                    QTest::keyPress(editor->Widget()->windowHandle(), Qt::Key(Qt::Key_A + (key - u'A')),
                                    Qt::AltModifier);
                    QTest::keyRelease(form->Widget()->windowHandle(), Qt::Key_Alt, Qt::NoModifier);
                    break;
                }
                case TInput::Direct:
                    // As a program calls it: the handler that opened the dialog unwinds (a
                    // silent abort) when its button went.
                    try {
                        button->Click();
                    } catch (const platform::detail::EControlFreed&) {
                    }
                    break;
                }
                Application->ProcessMessages();
            }
            EXPECT_TRUE(reached) << "the input did not reach the button";
            EXPECT_TRUE(freed) << "the dialog did not show";
            EXPECT_FALSE(gaveUp) << "a dialog stayed up";
            EXPECT_FALSE(stayedUp) << "the dialog did not end as its opener went";
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            EXPECT_EQ(Stored(chart), before) << "the dialog's answer reached the chart";
            EXPECT_EQ(editorWatch.Alive(editor), pageOnly);
            if (editorWatch.Alive(editor)) {
                // The editor left still paints, and the freed page's tab, chosen again,
                // shows the button on a page made anew.
                (void)editor->Widget()->grab();
                if (tab) {
                    for (int i = 0; i < tab->PageControl()->PageCount(); ++i)
                        if (TTabSheet* other = tab->PageControl()->Pages(i);
                            other != tab && other->TabVisible()) {
                            ChooseTab(other);
                            break;
                        }
                    ChooseTab(tab);
                    TControl* again = FindOn(editor, c.formClass, c.button);
                    ASSERT_NE(again, nullptr) << "the freed page was not made anew";
                    Reveal(again);
                    EXPECT_TRUE(again->Showing());
                    (void)editor->Widget()->grab();
                }
                FreeObject(editor);
            }
        }
}

INSTANTIATE_TEST_SUITE_P(EachButton, EditorButtonFreedUnderDialog,
                         ::testing::Range(std::size_t(0), std::size(kButtons)));

// ---- every button of a page

// Whether C is a button a user presses (Help is left out: it would ask the desktop for a
// browser).
bool SweptButton(TControl* C) {
    if (!dynamic_cast<TButton*>(C) && !dynamic_cast<TSpeedButton*>(C)) return false;
    if (C->Name().isEmpty()) return false;
    String caption = C->Caption();
    caption.remove(QLatin1Char('&'));
    return !caption.contains(QLatin1String("Help"), Qt::CaseInsensitive);
}

// Every button under Root, on any of its tabs, as (form class, name): the same button is found
// again on another editor by FindOn.
void CollectButtons(TWinControl* Root, std::vector<std::pair<String, String>>& Found) {
    ForEachControl(Root, [&](TControl* c) {
        if (!SweptButton(c)) return;
        TCustomForm* f = FormOf(c);
        if (!f) return;
        const std::pair<String, String> key{f->ClassName(), c->Name()};
        if (std::find(Found.begin(), Found.end(), key) == Found.end()) Found.push_back(key);
    });
}

// Each page of the editor (-1: the first series' page), every button on it clicked as a
// program calls Click(), the editor or the button's page (in turn) freed under whatever
// dialog or menu the click opens. The table is one test per page, so that the test program's
// shards can split it.
struct EditorPageSweep : EditorFreedUnderDialog, ::testing::WithParamInterface<int> {};

TEST_P(EditorPageSweep, EveryButtonsDialogEndsWhenThePageOrEditorGoes) {
    const int pageIndex = GetParam();
    const ModalHook modal{TShowModalHook()};
    const MessageHook messages{TMessageDlgHook()};
    const DialogHook common{TCommonDialogHook()};
    struct QtQuestions {
        TInputQueryHook query = SetInputQueryHook(nullptr);
        TMessageBoxHook box = SetMessageBoxHook(nullptr);
        TPopupMenuHook menu = SetPopupMenuHook(nullptr);
        QtQuestions() { InstallDialogMessageBox(); }
        ~QtQuestions() {
            SetInputQueryHook(query);
            SetMessageBoxHook(box);
            SetPopupMenuHook(menu);
        }
    } const questions;
    std::vector<std::pair<String, String>> buttons;
    {
        TChartEditForm* editor = ShowEditor(pageIndex, pageIndex < 0);
        if (TTabSheet* sheet = editor->MainPage->ActivePage()) CollectButtons(sheet, buttons);
        FreeObject(editor);
    }
    ASSERT_FALSE(buttons.empty());
    const auto up = [] {
        if (QWidget* w = QApplication::activeModalWidget()) return w;
        return QApplication::activePopupWidget();
    };
    int opened = 0;
    for (std::size_t k = 0; k < buttons.size(); ++k) {
        const bool pageOnly = k % 2 == 1;
        const std::string name = buttons[k].first.toStdString() + "/" + buttons[k].second.toStdString() +
                                 (pageOnly ? ", page freed" : ", editor freed");
        SCOPED_TRACE(name);
        TChartEditForm* editor = ShowEditor(pageIndex, pageIndex < 0);
        const TComponentWatch editorWatch{editor};
        TControl* button =
            FindOn(editor, buttons[k].first.toLatin1().constData(), buttons[k].second.toLatin1().constData());
        if (!button) {
            FreeObject(editor);
            continue;
        }
        Reveal(button);
        if (!button->Showing() || !button->Enabled()) {
            FreeObject(editor);
            continue;
        }
        TCustomForm* page = PageOf(button, editor);
        QObject context;
        bool freed = false, stayedUp = false, gaveUp = false, returned = false;
        int waits = 0;
        std::function<void()> poll = [&] {
            QWidget* top = up();
            const auto leave = [](QWidget* Top) {
                if (Top == QApplication::activePopupWidget())
                    Top->close();
                else
                    Leave(Top, TWayOut::Cancel);
            };
            if (++waits > 5000) {
                gaveUp = true;
                if (top) leave(top);
                return;
            }
            if (!freed) {
                if (returned) return;
                if (top) {
                    freed = true;
                    FreeObject(pageOnly ? static_cast<TObject*>(page) : editor);
                }
                QTimer::singleShot(1, &context, poll);
                return;
            }
            if (top) {
                stayedUp = true;
                leave(top);
                QTimer::singleShot(1, &context, poll);
            }
        };
        QTimer::singleShot(1, &context, poll);
        {
            const THangWatch watch(30, name);
            try {
                button->Click();
            } catch (const platform::detail::EControlFreed&) {
            } catch (const std::exception&) {
                // What the button reports in its own run (no printer, say) is its business.
            }
            returned = true;
            Application->ProcessMessages();
        }
        if (freed) ++opened;
        EXPECT_FALSE(gaveUp) << "a dialog stayed up";
        EXPECT_FALSE(stayedUp) << "the dialog did not end as its opener went";
        EXPECT_EQ(up(), nullptr);
        if (editorWatch.Alive(editor)) {
            (void)editor->Widget()->grab();
            FreeObject(editor);
        }
    }
    RecordProperty("dialogs", opened);
}

INSTANTIATE_TEST_SUITE_P(EachPage, EditorPageSweep,
                         ::testing::Values(-1, int(cetMain), int(cetGeneral), int(cetAxis), int(cetTitles),
                                           int(cetLegend), int(cetPanel), int(cetPaging), int(cetWalls),
                                           int(cet3D), int(cetExport), int(cetTools), int(cetPrintPreview)));

} // namespace editorfreedunderdialog
