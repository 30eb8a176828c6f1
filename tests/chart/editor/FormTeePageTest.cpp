// The Paging page and the page navigator: the page label, the navigator's buttons on the
// first and last page, the "No pages" box, and printing one page without a dialog.
#include "EditorPagesTestSupport.h"

#include "chart/editor/FormTeePage.h"
#include "chart/engine/chart/ChartRegistries.h"
#include "chart/engine/chart/TeeTools.h"
#include "chart/export/ChartPreview.h"
#include "chart/export/TeePreviewPanel.h"
#include "chart/series/LineSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/CommonDialogs.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Label.h"
#include "platform/controls/Printer.h"
#include "platform/controls/UpDown.h"

#include <QFile>
#include <QTemporaryDir>

namespace {
// A page-number tool and its editor, a form that needs no resource.
class TTestPageNumToolEditor : public TForm {
    ORVO_CLASS(TTestPageNumToolEditor, TForm)
public:
    explicit TTestPageNumToolEditor(TComponent* AOwner) : TForm(AOwner, 0) {}
};

// The editor is named only as a string. It is found just while TTestPageNumToolEditor is
// registered, which the last test does for its own length.
class TTestPageNumTool : public TTeeCustomTool {
    ORVO_CLASS(TTestPageNumTool, TTeeCustomTool)
public:
    explicit TTestPageNumTool(TComponent* AOwner) : TTeeCustomTool(AOwner) {}
    String GetEditorClass() override { return QStringLiteral("TTestPageNumToolEditor"); }
};
} // namespace

ORVO_IMPLEMENT_CLASS(TTestPageNumToolEditor, TForm)
ORVO_PUBLISHED(TTestPageNumToolEditor) {}
ORVO_IMPLEMENT_CLASS(TTestPageNumTool, TTeeCustomTool)
ORVO_PUBLISHED(TTestPageNumTool) {}

// Thirty points with y = i % 7; at 10 points per page they give 3 pages. Unlike the legend
// fixture, the page is built and shown in SetUp, before any test changes the chart.
class PagingPage : public EditorPageFixture {
protected:
    void SetUp() override {
        EditorPageFixture::SetUp();
        auto* series = new TLineSeries(form);
        series->SetParentChart(chart);
        for (int i = 0; i < 30; ++i)
            series->AddXY(i, i % 7);
        page = new TFormTeePage(form, chart);
        page->AfterConstruction();
        page->SetParent(form);
        page->SetBounds(300, 0, 400, 220);
        page->Show();
    }
    // Reads whether one navigator button is enabled, so tests can check each button in turn.
    bool Enabled(TTeeNavigateBtn B) { return page->ChartPageNavigator1->Button(B)->Enabled(); }

    TFormTeePage* page = nullptr;
};

// With no paging, the label reads "Page 1 of 1" and the No-pages box is checked but locked. The
// page-number controls stay hidden because TeePageNumToolClass is not set.
TEST_F(PagingPage, NoPagingShowsPageOneOfOneAndLocksTheBox) {
    EXPECT_EQ(page->LabelPages->Caption(), QStringLiteral("Page 1 of 1"));
    EXPECT_TRUE(page->CBNoPages->Checked());
    EXPECT_FALSE(page->CBNoPages->Enabled());
    EXPECT_FALSE(page->CBPageNum->Visible()) << "no page-number tool class is registered";
    EXPECT_FALSE(page->BEditTool->Visible());
    EditorScreenshot(page, "paging-page");
}

TEST_F(PagingPage, NavigatorButtonsFollowTheCurrentPage) {
    // 30 points at 10 per page give 3 pages, numbered from 1. On page 1, First and Prior are off
    // and Next and Last are on.
    page->SEPointsPerPage->SetText(QStringLiteral("10"));
    EXPECT_EQ(chart->Pages()->PointsPerPage(), 10);
    EXPECT_EQ(page->LabelPages->Caption(), QStringLiteral("Page 1 of 3"));
    EXPECT_FALSE(page->CBNoPages->Checked());
    EXPECT_TRUE(page->CBNoPages->Enabled());
    EXPECT_FALSE(Enabled(nbFirst));
    EXPECT_FALSE(Enabled(nbPrior));
    EXPECT_TRUE(Enabled(nbNext));
    EXPECT_TRUE(Enabled(nbLast));

    // Last jumps to page 3, which reverses every button's state. Prior then steps back to page 2.
    page->ChartPageNavigator1->BtnClick(nbLast);
    EXPECT_EQ(chart->Pages()->Current(), 3);
    EXPECT_EQ(page->LabelPages->Caption(), QStringLiteral("Page 3 of 3"));
    EXPECT_TRUE(Enabled(nbFirst));
    EXPECT_TRUE(Enabled(nbPrior));
    EXPECT_FALSE(Enabled(nbNext));
    EXPECT_FALSE(Enabled(nbLast));

    page->ChartPageNavigator1->BtnClick(nbPrior);
    EXPECT_EQ(page->LabelPages->Caption(), QStringLiteral("Page 2 of 3"));

    // The flags go straight into the chart.
    page->CBAutoScale->SetChecked(true);
    EXPECT_TRUE(chart->Pages()->AutoScale());
    page->CBScaleLast->SetChecked(false);
    EXPECT_FALSE(chart->Pages()->ScaleLastPage());
    page->CBPageLegend->SetChecked(false);
    EXPECT_FALSE(chart->Legend()->CurrentPage());

    // Checking No pages writes 0 points per page, which turns paging off, so the label falls back
    // to one page.
    page->CBNoPages->SetChecked(true);
    EXPECT_EQ(chart->Pages()->PointsPerPage(), 0);
    EXPECT_EQ(page->LabelPages->Caption(), QStringLiteral("Page 1 of 1"));
}

TEST_F(PagingPage, OnePagePrintsWithoutADialog) {
    int dialogs = 0;
    // The hook counts dialogs and answers each one as cancelled. The printer source offers one PDF
    // target at a temporary path, so the test can count the printed pages.
    const TCommonDialogHook old = SetCommonDialogHook([&](TCommonDialog*) {
        ++dialogs;
        return false;
    });
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("pages.pdf"));
    const TPrinterSource oldSource = SetPrinterSource([&] {
        return std::vector<TPrinterTarget>{{QStringLiteral("PDF"), pdf}};
    });
    page->ChartPageNavigator1->Print();
    EXPECT_EQ(dialogs, 0);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the page was printed";
    const QByteArray bytes = f.readAll();
    // The three patterns each need a newline, ">>" or a space after "/Type /Page". So a "/Type
    // /Pages" tree node is not counted; only page objects are.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page>>") + bytes.count("/Type /Page "), 1)
        << "one page";

    // With 10 per page there are 3 pages, so the navigator asks for the range through one dialog.
    // The hook cancels it.
    chart->Pages()->SetPointsPerPage(10);
    page->ChartPageNavigator1->Print();
    EXPECT_EQ(dialogs, 1) << "three pages ask for the range";
    // Both hooks are put back so later tests get the earlier ones.
    SetCommonDialogHook(old);
    SetPrinterSource(oldSource);
}

// Other code may free the chart while the print dialog asks for the range: OK then prints
// nothing.
TEST_F(PagingPage, ChartFreedWhileThePrintDialogShowsIsNotPrinted) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("pages.pdf"));
    const TPrinterSource oldSource = SetPrinterSource([&] {
        return std::vector<TPrinterTarget>{{QStringLiteral("PDF"), pdf}};
    });
    chart->Pages()->SetPointsPerPage(10);
    bool asked = false;
    // The hook frees the chart and clears the fixture's pointer while the dialog is up. It then
    // answers OK, and the test expects that no PDF file is written.
    const TCommonDialogHook old = SetCommonDialogHook([&](TCommonDialog*) {
        asked = true;
        FreeObject(chart);
        chart = nullptr;
        return true;
    });
    page->ChartPageNavigator1->Print();
    SetCommonDialogHook(old);
    SetPrinterSource(oldSource);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PagingPage, PrintPreviewStepsThroughPagesWithThePageNavigator) {
    // TDialogsAnswered routes each modal form to OnModal. The form is shown non-modally there so
    // its navigator can be checked and clicked. Cancel is then returned.
    TDialogsAnswered dialogs;
    bool shown = false;
    dialogs.OnModal = [&](TCustomForm* f) {
        auto* preview = dynamic_cast<TChartPreview*>(f);
        EXPECT_NE(preview, nullptr);
        // These early returns stop the lambda before a null pointer is used if the EXPECT above it
        // has already failed.
        if (!preview) return int(mrCancel);
        f->Show();
        shown = true;
        EXPECT_NE(dynamic_cast<TChartPageNavigator*>(preview->PageNavigator()), nullptr);
        EXPECT_EQ(preview->PreviewPanel()->Panel(), chart);
        auto* navigator = dynamic_cast<TChartPageNavigator*>(preview->PageNavigator());
        if (!navigator) return int(mrCancel);
        // The navigator pages the previewed chart.
        EXPECT_EQ(navigator->GetChart(), chart);
        // At 10 per page there are 3 pages, starting on page 1. Next goes to 2 and unlocks Prior;
        // Last goes to 3 and locks Next.
        EXPECT_TRUE(navigator->Button(nbNext)->Enabled());
        EXPECT_FALSE(navigator->Button(nbPrior)->Enabled());
        navigator->Button(nbNext)->Click();
        EXPECT_EQ(chart->Pages()->Current(), 2);
        EXPECT_TRUE(navigator->Button(nbPrior)->Enabled());
        navigator->Button(nbLast)->Click();
        EXPECT_EQ(chart->Pages()->Current(), 3);
        EXPECT_FALSE(navigator->Button(nbNext)->Enabled());
        return int(mrCancel);
    };
    chart->Pages()->SetPointsPerPage(10);
    ChartPreview(form, chart);
    EXPECT_TRUE(shown);
}

// The page-number tool freed while its editor shows: the editor, which finds its tool in its
// Tag, no longer finds it there and closes; the page's Edit button then has no tool to edit.
TEST_F(PagingPage, PageNumberToolFreedWhileItsEditorShowsLeavesTheEditor) {
    // The guard registers the editor class and the tool class and undoes both in its destructor.
    // The registration is then removed even when an ASSERT ends the test early.
    struct Registered {
        Registered() {
            RegisterClass(TTestPageNumToolEditor::StaticClass());
            TeePageNumToolClass = TTestPageNumTool::StaticClass();
        }
        ~Registered() {
            TeePageNumToolClass = nullptr;
            UnRegisterClass(TTestPageNumToolEditor::StaticClass());
        }
    } registered;
    // The page was shown in SetUp, before registration. FormShow is run again so the page sees the
    // page-number tool class.
    page->FormShow(page);
    // Checking the box adds the tool to the chart, and the test takes the first tool.
    page->CBPageNum->SetChecked(true);
    TTeeCustomTool* tool = chart->Tools()->Count() > 0 ? chart->Tools()->Get(0) : nullptr;
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(page->BEditTool->Enabled());
    struct Seen {
        bool editor = false;
        bool tagBefore = false;
        NativeInt tagAfter = -1;
        int result = mrNone;
    } seen;
    TDialogsAnswered dialogs;
    // The editor is expected to hold its tool's address in its Tag. After the tool is freed, the
    // Tag reads 0 and the modal result is mrCancel, even though mrOk is returned afterwards.
    dialogs.OnModal = [&](TCustomForm* f) {
        seen.editor = dynamic_cast<TTestPageNumToolEditor*>(f) != nullptr;
        seen.tagBefore = f->Tag() == reinterpret_cast<NativeInt>(static_cast<TObject*>(tool));
        FreeObject(tool);
        seen.tagAfter = f->Tag();
        seen.result = f->ModalResult();
        return int(mrOk);
    };
    page->BEditTool->Click();
    EXPECT_TRUE(seen.editor);
    EXPECT_TRUE(seen.tagBefore) << "the editor is given its tool";
    EXPECT_EQ(seen.tagAfter, 0);
    EXPECT_EQ(seen.result, mrCancel);
    // With the tool gone, the Edit button locks and the box unchecks.
    EXPECT_FALSE(page->BEditTool->Enabled());
    EXPECT_FALSE(page->CBPageNum->Checked());
}
