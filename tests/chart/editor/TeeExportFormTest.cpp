// The export dialog: which buttons each tab enables, the size boxes with the aspect kept,
// saving through the save dialogs (the file's kind follows the dialog's entry), sending a
// file through the desktop's mail command, and showing the dialog again from scratch.
#include "chart/editor/TeeExportForm.h"
#include "chart/editor/FiltersEditor.h"
#include "chart/editor/TeeBMPOptions.h"
#include "chart/editor/TeeEMFOptions.h"
#include "chart/editor/TeeExport.h"
#include "chart/editor/TeePenDlg.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/panel/TeePanelExtended.h"
#include "chart/engine/pictures/ImageFiltered.h"
#include "chart/engine/texts/TeeConst.h"
#include "chart/series/BarSeries.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Clipboard.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/CommonDialogs.h"
#include "platform/controls/Edit.h"
#include "platform/controls/GroupBox.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/Menus.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/RadioGroup.h"
#include "platform/controls/SpeedButton.h"
#include "platform/win/Shell.h"

#include "EditorBaseTestSupport.h"
#include "EditorPagesTestSupport.h"
#include "PropertyDialogsFixture.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace editortest;

namespace {

// A stub of the desktop's mail command on the PATH for the whole program (whether mail can
// be sent is found once per run): it records its arguments and a copy of the attachment.
class StubMailCommand : public ::testing::Environment {
public:
    // Writes an executable script named xdg-email in the temporary folder and puts that folder
    // first on PATH, so the dialog's mail command runs the stub.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const QString script = dir.filePath("xdg-email");
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Each --subject and --attach value is appended to the log beside the script as one line.
        // The attachment is also copied to "copy" there, so its contents survive. Other arguments
        // are skipped, and the script exits 0.
        f.write(
            "#!/bin/sh\n"
            "log=\"$(dirname \"$0\")/log\"\n"
            "while [ $# -gt 0 ]; do\n"
            "  case \"$1\" in\n"
            "    --subject) echo \"subject=$2\" >> \"$log\"; shift 2;;\n"
            "    --attach) echo \"attach=$2\" >> \"$log\"; cp \"$2\" \"$(dirname \"$0\")/copy\"; shift 2;;\n"
            "    *) shift;;\n"
            "  esac\n"
            "done\n"
            "exit 0\n");
        f.close();
        // The execute bit lets the shell run the script by name from PATH.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Prepending keeps the rest of PATH available to the script for dirname and cp.
        qputenv("PATH", (dir.path() + u':' + qEnvironmentVariable("PATH")).toLocal8Bit());
    }
    // The readers return an empty result for a missing file, so a test that sent nothing sees an
    // empty log.
    static QString Log() { return Read("log"); }
    static QString Read(const char* Name) { return QString::fromUtf8(ReadBytes(Name)); }
    static QByteArray ReadBytes(const char* Name) {
        QFile f(dir.filePath(QString::fromLatin1(Name)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The script only appends, so without this, lines from earlier sends would add to a test's
    // log.
    static void ClearLog() {
        QFile::remove(dir.filePath("log"));
        QFile::remove(dir.filePath("copy"));
    }
    // Static, so the static helpers can reach it and it lasts until the program ends.
    static QTemporaryDir dir;
};
QTemporaryDir StubMailCommand::dir;
// Registered during static initialization, so gtest runs SetUp before any test and PATH holds the
// stub before mail is first checked.
[[maybe_unused]] ::testing::Environment* const stubMail =
    ::testing::AddGlobalTestEnvironment(new StubMailCommand);

// A file that was never written reads as an empty array.
QByteArray FileBytes(const QString& Name) {
    QFile f(Name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A 400 × 300 chart with one bar series of three labelled points, and the dialog for it.
class ExportDialog : public ::testing::Test {
protected:
    // The form is shown only after ExportPanel is set, because showing is when the dialog reads
    // the panel. Other tests hide and show it again to make it re-read.
    void SetUp() override {
        chart.SetBounds(0, 0, 400, 300);
        bars = new TBarSeries(&chart);
        bars->SetParentChart(&chart);
        bars->Add(3, "a");
        bars->Add(5, "b");
        bars->Add(4, "c");
        form.reset(new TTeeExportForm(nullptr));
        form->AfterConstruction();
        form->ExportPanel = &chart;
        form->Show();
    }
    // Selects the picture format of the class in the format list.
    template <class TFormat> TFormat* SelectFormat() {
        // Selects the first entry whose attached object has the requested class and runs the click
        // handler, as a user click would; returns null when nothing matches.
        for (int i = 0; i < form->LBFormat->Items()->Count(); ++i)
            if (auto* f = dynamic_cast<TFormat*>(form->LBFormat->Items()->Objects(i))) {
                form->LBFormat->SetItemIndex(i);
                form->LBFormatClick(nullptr);
                return f;
            }
        return nullptr;
    }
    void Tab(TTabSheet* Page) {
        form->PageControl1->SetActivePage(Page);
        // Calling the change handler after switching is what updates the buttons for the new tab.
        form->PageControl1Change(form->PageControl1);
    }
    // Answers the save dialog with a file in the folder and a filter entry.
    std::unique_ptr<DialogHook> Answer(const QString& Name, int Entry) {
        const QString file = dir.filePath(Name);
        return std::make_unique<DialogHook>([file, Entry](TCommonDialog* d) {
            auto* save = dynamic_cast<TSaveDialog*>(d);
            if (!save) return false;
            save->SetFileName(file);
            save->SetFilterIndex(Entry);
            return true;
        });
    }

    TChart chart{nullptr};
    TBarSeries* bars = nullptr;
    Owned<TTeeExportForm> form;
    QTemporaryDir dir;
};

} // namespace

// Each row sets the native and data format indexes, then switches tabs and compares the buttons.
// Send follows Save in every row, and the delimiter box is enabled only for data entry 0.
TEST_F(ExportDialog, ButtonsFollowTheTabAndTheChosenFormat) {
    // Send can be enabled only when mail is available, which the stub on PATH provides.
    ASSERT_TRUE(TeeCanEmail());
    struct Case {
        const char* what;
        int tab; // 0 Picture, 1 Native, 2 Data
        int native;
        int data;
        bool copy, save, view;
    };
    const Case cases[] = {
        {"picture", 0, 0, 0, true, true, false},           {"native binary", 1, 0, 0, false, true, false},
        {"native text", 1, 1, 0, true, true, true},        {"native xml", 1, 2, 0, true, true, true},
        {"data text", 2, 0, 0, true, true, false},         {"data html", 2, 0, 2, true, true, false},
        {"data spreadsheet", 2, 0, 3, false, true, false},
    };
    TTabSheet* tabs[] = {form->TabPicture, form->TabNative, form->TabData};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form->CBNativeFormat->SetItemIndex(c.native);
        form->CBNativeFormatClick(nullptr);
        form->RGText->SetItemIndex(c.data);
        form->RGTextClick(nullptr);
        Tab(tabs[c.tab]);
        EXPECT_EQ(form->BCopy->Enabled(), c.copy);
        EXPECT_EQ(form->BSave->Enabled(), c.save);
        EXPECT_EQ(form->BSend->Enabled(), c.save);
        EXPECT_EQ(form->BViewNative->Enabled(), c.view);
        EXPECT_EQ(form->CBDelim->Enabled(), c.data == 0);
    }
}

// Without its only series, the data tab has nothing to copy, save or send. The series is
// reattached afterwards, so teardown finds the chart as SetUp built it.
TEST_F(ExportDialog, ChartWithoutSeriesHasNoDataToCopy) {
    bars->SetParentChart(nullptr);
    form->Hide();
    form->Show();
    Tab(form->TabData);
    EXPECT_FALSE(form->BCopy->Enabled());
    EXPECT_FALSE(form->BSave->Enabled());
    EXPECT_FALSE(form->BSend->Enabled());
    bars->SetParentChart(&chart);
}

// The ratio comes from the 400 × 300 chart: width 800 gives 800 × 300 / 400 = 600, and height 150
// then gives 150 × 400 / 300 = 200.
TEST_F(ExportDialog, SizeBoxesKeepTheAspectRatio) {
    EXPECT_EQ(form->PictureWidth(), 400);
    EXPECT_EQ(form->PictureHeight(), 300);
    form->SetPictureWidth(800);
    EXPECT_EQ(form->PictureHeight(), 600);
    form->SetPictureHeight(150);
    EXPECT_EQ(form->PictureWidth(), 200);
    // Unchecked, each box keeps to itself.
    form->CBAspect->SetChecked(false);
    form->SetPictureWidth(640);
    EXPECT_EQ(form->PictureHeight(), 150);
    // The picture's size in bytes follows the boxes: a bitmap of 640 × 150 is more than
    // one of 10 × 10.
    form->CBPicSize->SetChecked(true);
    // Calling the handler makes the label show the size as a number followed by " bytes".
    form->CBPicSizeClick(nullptr);
    const String big = form->LabelPicSize->Caption();
    EXPECT_TRUE(big.endsWith(" bytes")) << big.toStdString();
    form->SetPictureWidth(10);
    form->SetPictureHeight(10);
    // Only the leading number of each caption is compared, so 10 × 10 must give fewer bytes than
    // 640 × 150.
    EXPECT_LT(form->LabelPicSize->Caption().section(u' ', 0, 0).toInt(), big.section(u' ', 0, 0).toInt());
}

// Zero in both boxes saves the bitmap at the panel's 400 × 300. Aspect is unchecked first, so the
// second zero is not recomputed from the first.
TEST_F(ExportDialog, EmptySizeBoxesExportThePanelsOwnSize) {
    form->CBAspect->SetChecked(false);
    form->SetPictureWidth(0);
    form->SetPictureHeight(0);
    for (int i = 0; i < form->LBFormat->Items()->Count(); ++i)
        if (form->LBFormat->Items()->Strings(i) == "as Bitmap") form->LBFormat->SetItemIndex(i);
    form->LBFormatClick(nullptr);
    auto hook = Answer("chart.bmp", 1);
    form->BSaveClick(nullptr);
    const QImage image = QImage::fromData(FileBytes(dir.filePath("chart.bmp")), "BMP");
    EXPECT_EQ(image.size(), QSize(400, 300));
}

// The clipboard is emptied first, so an earlier "object " text cannot pass the check.
TEST_F(ExportDialog, NativeTextCopiedAsText) {
    Tab(form->TabNative);
    form->CBNativeFormat->SetItemIndex(1);
    form->CBNativeFormatClick(nullptr);
    Clipboard()->SetAsText(String());
    form->BCopyClick(nullptr);
    EXPECT_TRUE(Clipboard()->AsText().startsWith("object ")) << Clipboard()->AsText().left(40).toStdString();
}

// A zero-height panel gives aspect 0, and neither box then changes the other: 800 leaves the
// height at 0, and 120 leaves the width at 800.
TEST_F(ExportDialog, PanelWithoutHeightKeepsNoAspect) {
    chart.SetBounds(0, 0, 400, 0);
    form->Hide();
    form->Show();
    EXPECT_EQ(form->Aspect(), 0);
    form->SetPictureWidth(800);
    EXPECT_EQ(form->PictureHeight(), 0);
    form->SetPictureHeight(120);
    EXPECT_EQ(form->PictureWidth(), 800);
}

// After two more hide-show rounds the lists keep their first sizes, so showing rebuilds them
// rather than adding to them.
TEST_F(ExportDialog, EachShowStartsFromEmptyLists) {
    const String filter = form->PictureFilter();
    const int formats = form->LBFormat->Items()->Count();
    const int valueFormats = form->SeriesValueFormat->Items()->Count();
    ASSERT_EQ(formats, int(TeeExportFormats().size()));
    TStringList defaults;
    AddDefaultValueFormats(&defaults);
    ASSERT_EQ(valueFormats, defaults.Count());
    for (int visit = 0; visit < 2; ++visit) {
        form->Hide();
        form->Show();
    }
    EXPECT_EQ(form->PictureFilter(), filter);
    EXPECT_EQ(form->LBFormat->Items()->Count(), formats);
    EXPECT_EQ(form->SeriesValueFormat->Items()->Count(), valueFormats);
    EXPECT_EQ(form->CBSeries->Items()->Count(), 2);
    // The formats' filter indexes still point at their own entries.
    for (int i = 0; i < formats; ++i) {
        auto* f = static_cast<TTeeExportFormat*>(form->LBFormat->Items()->Objects(i));
        const QStringList parts = filter.split(u'|');
        // Filter strings alternate description and pattern, so entry k has its pattern at part 2k
        // − 1: entry 1 is part 1, and entry 3 is part 5.
        ASSERT_LT(f->FileFilterIndex() * 2 - 1, parts.size());
        EXPECT_TRUE(parts[f->FileFilterIndex() * 2 - 1].endsWith(f->FileExtension()));
    }
}

// The dialog takes the chart passed to AddFormTo as its panel, reads the 400 width from it, and
// shows the data tab because the chart has a series.
TEST_F(ExportDialog, EmbeddedDialogTakesThePanelFromItsTag) {
    Owned<TTeeExportForm> embedded(new TTeeExportForm(nullptr));
    embedded->AfterConstruction();
    TForm host(nullptr, 0);
    host.SetClientSize(460, 340);
    host.Show();
    AddFormTo(embedded.get(), &host, &chart);
    EXPECT_EQ(embedded->ExportPanel, &chart);
    EXPECT_EQ(embedded->PictureWidth(), 400);
    EXPECT_TRUE(embedded->TabData->TabVisible());
    embedded->SetParent(nullptr);
}

// Answered with chart.tee, the text format still writes chart.txt and no .tee file. Switching to
// index 0 then writes chart.tee starting with the binary stream's eight header bytes.
TEST_F(ExportDialog, NativeTextSavedUnderItsOwnExtension) {
    Tab(form->TabNative);
    form->CBNativeFormat->SetItemIndex(1);
    form->CBNativeFormatClick(nullptr);
    auto hook = Answer("chart.tee", 1);
    form->BSaveClick(nullptr);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("chart.tee")));
    const QByteArray text = FileBytes(dir.filePath("chart.txt"));
    EXPECT_TRUE(text.startsWith("object ")) << text.left(40).toStdString();
    EXPECT_TRUE(text.contains("TBarSeries"));

    form->CBNativeFormat->SetItemIndex(0);
    form->CBNativeFormatClick(nullptr);
    // The same hook is still installed, so this save is answered with chart.tee again.
    form->BSaveClick(nullptr);
    EXPECT_TRUE(FileBytes(dir.filePath("chart.tee")).startsWith(QByteArray("\x60\x30\x57\x01TPF0", 8)));
}

// Other code runs while a save dialog shows and may free the panel: then nothing is saved,
// whichever tab asked, and the dialog forgets the panel.
TEST_F(ExportDialog, PanelFreedWhileTheSaveDialogShowsIsNotSaved) {
    // For each tab, a throwaway chart becomes the panel, and the hook frees it inside the save
    // dialog. The dialog must then clear ExportPanel and write no file. The fixture's chart is put
    // back after each case.
    const struct {
        const char* name;
        TTabSheet* page;
    } cases[] = {{"picture", form->TabPicture}, {"native", form->TabNative}, {"data", form->TabData}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* other = new TChart(nullptr);
        other->SetBounds(0, 0, 200, 100);
        auto* series = new TBarSeries(other);
        series->SetParentChart(other);
        series->Add(1, "a");
        form->ExportPanel = other;
        Tab(c.page);
        if (c.page == form->TabPicture) {
            ASSERT_TRUE(SelectFormat<TBMPExportFormat>());
        }
        const QString file = dir.filePath(QString::fromUtf8(c.name));
        DialogHook hook([&](TCommonDialog* d) {
            auto* save = dynamic_cast<TSaveDialog*>(d);
            if (!save) return false;
            // Freed before the name is set, so the panel is already gone when the dialog returns.
            FreeObject(other);
            save->SetFileName(file);
            return true;
        });
        form->BSaveClick(nullptr);
        EXPECT_EQ(form->ExportPanel, nullptr);
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
        form->ExportPanel = &chart;
    }
}

// The chart freed by other code while the bitmap options' filters dialog shows: OK in the
// dialog leaves the preview empty, since the format no longer has a panel to draw.
TEST_F(ExportDialog, PanelFreedWhileTheFiltersDialogShowsLeavesThePreviewEmpty) {
    // The throwaway chart is set between Hide and Show, so the formats are built for it. Freeing
    // it inside the filters dialog must leave the format's panel null and the preview without a
    // graphic.
    auto* other = new TChart(nullptr);
    other->SetBounds(0, 0, 200, 100);
    auto* series = new TBarSeries(other);
    series->SetParentChart(other);
    series->Add(1, "a");
    form->Hide();
    form->ExportPanel = other;
    form->Show();
    auto* bmp = SelectFormat<TBMPExportFormat>();
    ASSERT_TRUE(bmp);
    auto* options = dynamic_cast<TBMPOptions*>(bmp->Options(false));
    ASSERT_TRUE(options);
    {
        const ModalHook hook([&](TCustomForm*) {
            FreeObject(other);
            return int(mrOk);
        });
        options->Button1->Click();
    }
    EXPECT_EQ(bmp->Panel.Get(), nullptr);
    EXPECT_EQ(options->ImageFiltered1->Picture()->Graphic(), nullptr);
}

// A panel that is no chart has no data to export and is stored as a plain component stream.
TEST(ExportDialogPanel, PanelWithoutSeriesSavesItsComponentStream) {
    // Each native kind is saved with SaveCurrentTo under a .tee name, and the written file takes
    // that kind's extension: index 0 keeps .tee, 1 becomes .txt and 2 becomes .xml.
    TDraw3D panel(nullptr);
    panel.SetName("Drawing");
    panel.SetBounds(0, 0, 200, 100);
    Owned<TTeeExportForm> form(new TTeeExportForm(nullptr));
    form->AfterConstruction();
    form->ExportPanel = &panel;
    form->Show();
    EXPECT_FALSE(form->TabData->TabVisible());
    EXPECT_FALSE(form->CBNativeData->Visible());
    QTemporaryDir dir;
    form->PageControl1->SetActivePage(form->TabNative);
    // The text form names the component and its class, which is why the panel was given a name.
    const std::pair<int, const char*> kinds[] = {{0, "TPF0"}, {1, "object Drawing: TDraw3D"}, {2, "<?xml"}};
    for (auto [kind, start] : kinds) {
        SCOPED_TRACE(start);
        form->CBNativeFormat->SetItemIndex(kind);
        form->CBNativeFormatClick(nullptr);
        const QString file = dir.filePath(QStringLiteral("panel%1.tee").arg(kind));
        form->SaveCurrentTo(file);
        const QString written =
            QDir(dir.path())
                .filePath(QFileInfo(file).completeBaseName() + u'.' + QStringList{"tee", "txt", "xml"}[kind]);
        EXPECT_TRUE(FileBytes(written).startsWith(start)) << FileBytes(written).left(40).toStdString();
    }
}

// TeeExport runs the dialog modally; the hook sees the chart as its panel and the third argument
// as its initial folder, then cancels.
TEST(ExportDialogPanel, TeeExportShowsTheDialogForThePanel) {
    TChart chart(nullptr);
    TTeeExportForm* shown = nullptr;
    ModalHook hook([&](TCustomForm* form) {
        shown = dynamic_cast<TTeeExportForm*>(form);
        EXPECT_TRUE(shown);
        if (shown) {
            EXPECT_EQ(shown->ExportPanel, &chart);
            EXPECT_EQ(shown->InitDir, "/somewhere");
        }
        return int(mrCancel);
    });
    TeeExport(nullptr, &chart, "/somewhere");
    EXPECT_TRUE(shown);
}

// The format's first filter entry saves an enhanced metafile. The next entry saves a placeable one
// and also clears Enhanced, which is checked last.
TEST_F(ExportDialog, PictureFileKindFollowsTheDialogEntry) {
    // Select the metafile format with "Enhanced" checked.
    TEMFExportFormat* emf = SelectFormat<TEMFExportFormat>();
    ASSERT_TRUE(emf);
    ASSERT_TRUE(emf->Enhanced());
    // Selecting a format with options brings up the options tab, so the picture tab is made
    // current again before saving.
    EXPECT_TRUE(form->TabOptions->TabVisible());
    Tab(form->TabPicture);
    {
        auto hook = Answer("chart.emf", emf->FileFilterIndex());
        form->BSaveClick(nullptr);
    }
    // An enhanced metafile's first record is its header: type 1, and " EMF" at 40.
    const QByteArray enhanced = FileBytes(dir.filePath("chart.emf"));
    ASSERT_GT(enhanced.size(), 44);
    EXPECT_EQ(enhanced.mid(40, 4), QByteArray(" EMF"));
    {
        auto hook = Answer("chart.wmf", emf->FileFilterIndex() + 1);
        form->BSaveClick(nullptr);
    }
    // A placeable metafile starts with its key D7 CD C6 9A.
    EXPECT_TRUE(FileBytes(dir.filePath("chart.wmf")).startsWith(QByteArray("\xD7\xCD\xC6\x9A", 4)));
    EXPECT_FALSE(emf->Enhanced());
}

// With 3D off and all bars red, the centre of each bar's rectangle must be red. A point 5 pixels
// above bar 0, the shortest at value 3, must not be.
TEST_F(ExportDialog, MetafileCopiedAsItsPicture) {
    chart.SetView3D(false);
    bars->SetColorEachPoint(false);
    bars->SetSeriesColor(clRed);
    ASSERT_TRUE(SelectFormat<TEMFExportFormat>());
    Tab(form->TabPicture);
    QGuiApplication::clipboard()->clear();
    form->BCopyClick(nullptr);
    const QImage image = QGuiApplication::clipboard()->image();
    ASSERT_EQ(image.size(), QSize(400, 300));
    // The bars are red where the chart puts them; just above the lowest bar is none.
    auto red = [&](int X, int Y) {
        const QRgb c = image.pixel(X, Y);
        // The thresholds accept near-red pixels, not only exact red.
        return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
    };
    for (int i = 0; i < bars->Count(); ++i) {
        const TRect r = bars->CalcBarBounds(i);
        EXPECT_TRUE(red((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2)) << i;
    }
    const TRect lowest = bars->CalcBarBounds(0);
    EXPECT_FALSE(red((lowest.Left + lowest.Right) / 2, lowest.Top - 5));
}

// The entry chooses the exporter and, for text, the delimiter: 1 space, 2 tab, 3 comma, 4 colon, 5
// custom, 6 XML and 7 HTML. Each is judged by the first point, "a" with value 3.
TEST_F(ExportDialog, DataEntryChoosesFormatAndDelimiter) {
    Tab(form->TabData);
    ASSERT_EQ(form->CBDelim->ItemIndex(), 1); // Tab on show
    struct Case {
        int entry;
        const char* name;
        const char* expect;
        const char* custom = "";
    };
    // The text entries name their delimiter; the others their format. The custom entry
    // takes the custom box's character, or a space when the box is empty.
    const Case cases[] = {
        {3, "data.csv", "a,3"},       {4, "data4.txt", "a:3"},  {1, "data1.txt", "a 3"},
        {2, "data2.txt", "a\t3"},     {6, "data.xml", "<?xml"}, {7, "data.htm", "<table"},
        {5, "data5.txt", "a;3", ";"}, {5, "data5e.txt", "a 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The box is empty except in the ";" case, so the final custom case checks the fallback to
        // a space.
        form->ECustom->SetText(QString::fromLatin1(c.custom));
        auto hook = Answer(c.name, c.entry);
        form->BSaveClick(nullptr);
        const QByteArray raw = FileBytes(dir.filePath(c.name));
        // The two bytes of the byte-order mark must exist before they are skipped.
        ASSERT_GE(raw.size(), 2);
        // The exporters write UTF-16 with a byte-order mark.
        const QString text =
            QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData() + 2), (raw.size() - 2) / 2);
        EXPECT_TRUE(text.contains(QLatin1String(c.expect), Qt::CaseInsensitive))
            << text.left(80).toStdString();
    }
    // The custom entry left the box on "Custom", with its character box open for typing.
    EXPECT_EQ(form->CBDelim->ItemIndex(), 4);
    EXPECT_TRUE(form->ECustom->Enabled());
}

// Delimiter 2 gives the csv extension. The single send logs exactly a subject line and an attach
// line, and the attachment's base name equals the subject. RemoveMailAttachments deletes the file
// and its folder.
TEST_F(ExportDialog, SendMailsOneAttachmentNamedAfterTheChart) {
    StubMailCommand::ClearLog();
    Tab(form->TabData);
    form->CBDelim->SetItemIndex(2);
    form->CBDelimChange(nullptr);
    EXPECT_EQ(form->CurrentExtension(), "csv");
    form->BSendClick(nullptr);
    const QStringList lines = StubMailCommand::Log().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << StubMailCommand::Log().toStdString();
    EXPECT_EQ(lines[0], "subject=VorUvivi");
    ASSERT_TRUE(lines[1].startsWith("attach="));
    const QString attachment = lines[1].mid(7);
    EXPECT_EQ(QFileInfo(attachment).fileName(), "VorUvivi.csv");
    const QByteArray raw = StubMailCommand::ReadBytes("copy");
    ASSERT_GE(raw.size(), 2);
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData() + 2), (raw.size() - 2) / 2);
    EXPECT_TRUE(text.contains("a,3")) << text.toStdString();
    // The mail program may read the file later: it stays until the program ends.
    EXPECT_TRUE(QFileInfo::exists(attachment));
    RemoveMailAttachments();
    EXPECT_FALSE(QFileInfo::exists(attachment));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(attachment).path()));
}

// Captures each tab with the picture size shown, then the size page of the picture options.
TEST_F(ExportDialog, Screenshots) {
    form->CBPicSize->SetChecked(true);
    form->CBPicSizeClick(nullptr);
    const std::pair<TTabSheet*, const char*> tabs[] = {{form->TabPicture, "ExportDialogPicture"},
                                                       {form->TabNative, "ExportDialogNative"},
                                                       {form->TabData, "ExportDialogData"}};
    for (auto [page, name] : tabs) {
        Tab(page);
        Screenshot(form.get(), name);
    }
    Tab(form->TabPicture);
    form->PageOptions->SetActivePage(form->TabSize);
    Screenshot(form.get(), "ExportDialogPictureSize");
}

// The bitmap format's options show the picture as it will be exported and edit its filters:
// a filter added in the filters dialog shows in the preview and in the saved file, also when
// the dialog is closed otherwise than by OK (the list keeps every change at once).
TEST_F(ExportDialog, BitmapOptionsPreviewThePictureAndFilterWhatIsExported) {
    // Bar 1's centre starts red in the 400 × 300 preview. An Invert filter is added through a
    // scripted popup, and the dialog is cancelled. The filter stays anyway, so the preview and the
    // saved bitmap both show aqua, the inverse of red.
    chart.SetView3D(false);
    bars->SetColorEachPoint(false);
    bars->SetSeriesColor(clRed);
    auto* bmp = SelectFormat<TBMPExportFormat>();
    ASSERT_TRUE(bmp);
    auto* options = dynamic_cast<TBMPOptions*>(bmp->Options(false));
    ASSERT_TRUE(options);
    EXPECT_TRUE(form->TabOptions->TabVisible());
    EXPECT_EQ(options->Button1->Caption(), QStringLiteral("&Filters..."));
    EXPECT_EQ(options->GroupBox1->Caption(), QStringLiteral("Preview:"));
    EXPECT_TRUE(options->ImageFiltered1->Stretch());
    const TRect bar = bars->CalcBarBounds(1);
    const int x = (bar.Left + bar.Right) / 2, y = (bar.Top + bar.Bottom) / 2;
    auto previewPixel = [&] {
        auto* shown = dynamic_cast<TBitmap*>(options->ImageFiltered1->Picture()->Graphic());
        EXPECT_TRUE(shown);
        if (!shown) return clNone;
        EXPECT_EQ(shown->Width(), 400);
        EXPECT_EQ(shown->Height(), 300);
        return ColorToRGB(shown->Canvas()->Pixels(x, y));
    };
    EXPECT_EQ(previewPixel(), clRed);
    EditorScreenshot(form.get(), "export-bitmap-options");
    {
        dialogs_test::ModalDriver driver([](TCustomForm* f) {
            auto* e = dynamic_cast<TFiltersEditor*>(f);
            ASSERT_TRUE(e);
            // The popup hook returns the item captioned with the Invert message, or null, and the
            // previous hook is restored right after the click.
            TPopupMenuHook previous = SetPopupMenuHook([](TPopupMenu* Menu, int, int) -> TMenuItem* {
                for (int i = 0; i < Menu->Items()->Count(); ++i)
                    if (Menu->Items()->Items(i)->Caption() == TeeMsg_Invert) return Menu->Items()->Items(i);
                return nullptr;
            });
            e->BAdd->Click();
            SetPopupMenuHook(previous);
            // Cancel, to show that the filter change is kept without OK.
            f->SetModalResult(mrCancel);
        });
        options->Button1->Click();
        EXPECT_EQ(driver.Shown, 1);
    }
    ASSERT_EQ(bmp->Filters()->Count(), 1);
    EXPECT_EQ(previewPixel(), clAqua) << "inverted red";
    EditorScreenshot(form.get(), "export-bitmap-options-filtered");
    Tab(form->TabPicture);
    {
        // Saving through the bitmap's own entry exports with the same filters as the preview.
        auto hook = Answer("chart.bmp", bmp->FileFilterIndex());
        form->BSaveClick(nullptr);
    }
    TBitmap saved;
    saved.LoadFromFile(dir.filePath("chart.bmp"));
    ASSERT_EQ(saved.Width(), 400);
    EXPECT_EQ(ColorToRGB(saved.Canvas()->Pixels(x, y)), clAqua);
}
