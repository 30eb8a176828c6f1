#include "platform/controls/Printer.h"

#include "platform/classes/StringList.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Gdi.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A printer object over a list of PDF printers in a temporary folder; the previous
// source is restored afterwards.
class PrinterTest : public ::testing::Test {
protected:
    void UsePrinters(std::vector<TPrinterTarget> targets) {
        previous = SetPrinterSource([targets] { return targets; });
        installed = true;
        printer = std::make_unique<TPrinter>();
    }
    void TearDown() override {
        printer.reset();
        if (installed) SetPrinterSource(previous);
    }
    String Pdf(const char* name) { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    TPrinterSource previous;
    bool installed = false;
    std::unique_ptr<TPrinter> printer;
};

TEST_F(PrinterTest, PrintsPagesIntoThePdfOfTheSelectedPrinter) {
    UsePrinters({{QStringLiteral("First"), Pdf("a.pdf")}, {QStringLiteral("Second"), Pdf("b.pdf")}});
    ASSERT_EQ(printer->Printers()->Count(), 2);
    EXPECT_EQ(printer->Printers()->Strings(1), QStringLiteral("Second"));
    EXPECT_EQ(printer->PrinterIndex(), 0); // -1 selects the first one
    printer->SetPrinterIndex(1);
    printer->SetTitle(QStringLiteral("Curves"));

    printer->BeginDoc();
    EXPECT_TRUE(printer->Printing());
    EXPECT_EQ(printer->PageNumber(), 1);
    TCanvas* c = printer->Canvas();
    // The page's DC agrees with the printer about its size and resolution.
    EXPECT_EQ(GetDeviceCaps(c->Handle(), LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(c->Handle(), HORZRES), printer->PageWidth());
    c->Rectangle(10, 10, 200, 100);
    c->TextOut(20, 20, QStringLiteral("page one"));
    printer->NewPage();
    EXPECT_EQ(printer->PageNumber(), 2);
    printer->Canvas()->TextOut(20, 20, QStringLiteral("page two"));
    printer->EndDoc();
    EXPECT_FALSE(printer->Printing());
    EXPECT_EQ(printer->PageNumber(), 0);

    EXPECT_FALSE(QFile::exists(Pdf("a.pdf")));
    QFile f(Pdf("b.pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray data = f.readAll();
    EXPECT_TRUE(data.startsWith("%PDF"));
    EXPECT_EQ(data.count("/Type /Page\n") + data.count("/Type /Page>>") + data.count("/Type /Page "), 2);
}

TEST_F(PrinterTest, StateErrorsRaiseEPrinter) {
    UsePrinters({{QStringLiteral("Pdf"), Pdf("x.pdf")}});
    EXPECT_THROW(printer->NewPage(), EPrinter);
    EXPECT_THROW(printer->EndDoc(), EPrinter);
    EXPECT_THROW(printer->SetPrinterIndex(1), EPrinter);
    EXPECT_THROW(printer->SetPrinterIndex(-2), EPrinter);
    printer->BeginDoc();
    EXPECT_THROW(printer->BeginDoc(), EPrinter);
    EXPECT_THROW(printer->SetOrientation(poLandscape), EPrinter);
    printer->Abort();
    EXPECT_TRUE(printer->Aborted());
    EXPECT_FALSE(printer->Printing());
    printer->BeginDoc();
    EXPECT_FALSE(printer->Aborted());
    printer->EndDoc();
}

TEST_F(PrinterTest, NoPrinterRaisesOnBeginDocAndReportsAnA4Page) {
    UsePrinters({});
    EXPECT_EQ(printer->Printers()->Count(), 0);
    EXPECT_EQ(printer->PrinterIndex(), -1);
    EXPECT_EQ(printer->PageWidth(), 794);
    EXPECT_EQ(printer->PageHeight(), 1123);
    printer->SetOrientation(poLandscape);
    EXPECT_EQ(printer->PageWidth(), 1123);
    EXPECT_THROW(printer->BeginDoc(), EPrinter);
    EXPECT_FALSE(printer->Printing());
    // Drawing outside a document goes nowhere and does not fail.
    printer->Canvas()->TextOut(0, 0, QStringLiteral("x"));
}

TEST_F(PrinterTest, APrinterThatCannotStartRaisesAndLeavesNoDocumentOpen) {
    UsePrinters({{QStringLiteral("Broken"), dir.filePath(QStringLiteral("missing/folder/out.pdf"))}});
    EXPECT_THROW(printer->BeginDoc(), EPrinter);
    EXPECT_FALSE(printer->Printing());
    EXPECT_THROW(printer->EndDoc(), EPrinter);
}

TEST_F(PrinterTest, LandscapeSwapsThePageSides) {
    UsePrinters({{QStringLiteral("Pdf"), Pdf("o.pdf")}});
    const int w = printer->PageWidth(), h = printer->PageHeight();
    EXPECT_GT(h, w);
    printer->SetOrientation(poLandscape);
    EXPECT_EQ(printer->PageWidth(), h);
    EXPECT_EQ(printer->PageHeight(), w);
}

} // namespace

namespace {

// The page of a PDF as an independent reader (poppler's pdftoppm) renders it, at the
// printer's resolution; null when the reader fails.
QImage RenderPdfPage(const QString& Pdf, const QString& Png) {
    QProcess ppm;
    ppm.start("pdftoppm", {"-r", "96", "-png", "-singlefile", Pdf, Png.chopped(4)});
    if (!ppm.waitForFinished(30000) || ppm.exitCode() != 0) return QImage();
    return QImage(Png).convertToFormat(QImage::Format_RGB32);
}

// Along the darkest row of the page: the columns from its first to its last dark pixel,
// and how many of them are light (the gaps of a broken line).
struct LineRow {
    int Span = 0, Gaps = 0;
};
LineRow DarkestRow(const QImage& Page) {
    int best = -1, bestDark = 0;
    for (int y = 0; y < Page.height(); ++y) {
        int dark = 0;
        for (int x = 0; x < Page.width(); ++x)
            dark += qGray(Page.pixel(x, y)) < 160;
        if (dark > bestDark) {
            bestDark = dark;
            best = y;
        }
    }
    LineRow row;
    if (best < 0) return row;
    int first = -1, last = -1;
    for (int x = 0; x < Page.width(); ++x)
        if (qGray(Page.pixel(x, best)) < 160) {
            if (first < 0) first = x;
            last = x;
        }
    row.Span = last - first + 1;
    for (int x = first; x <= last; ++x)
        row.Gaps += qGray(Page.pixel(x, best)) >= 200;
    return row;
}

} // namespace

// A line in each pen style, printed into a PDF and rendered by an independent reader: the
// styled ones are broken along their length, as on the screen, the solid one is not.
TEST_F(PrinterTest, PenStylesReachThePdf) {
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) GTEST_SKIP() << "pdftoppm missing";
    struct Case {
        TPenStyle Style;
        bool Broken;
    };
    const Case cases[] = {
        {psSolid, false}, {psDot, true}, {psDash, true}, {psDashDot, true}, {psDashDotDot, true},
    };
    UsePrinters({{QStringLiteral("Pdf"), Pdf("styles.pdf")}});
    for (const Case& c : cases) {
        printer->BeginDoc();
        TCanvas* canvas = printer->Canvas();
        canvas->Pen()->SetColor(clBlack);
        canvas->Pen()->SetStyle(c.Style);
        canvas->MoveTo(40, 200);
        canvas->LineTo(440, 200);
        printer->EndDoc();
        const QImage page = RenderPdfPage(Pdf("styles.pdf"), Pdf("styles.png"));
        ASSERT_FALSE(page.isNull()) << "pdftoppm failed";
        const LineRow row = DarkestRow(page);
        EXPECT_GT(row.Span, 300) << "style " << int(c.Style) << ": no line";
        if (c.Broken)
            EXPECT_GT(row.Gaps, row.Span / 10) << "style " << int(c.Style) << " printed solid";
        else
            EXPECT_EQ(row.Gaps, 0) << "solid line broken";
    }
}
