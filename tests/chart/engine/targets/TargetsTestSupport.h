// What the tables of charts drawn on every target share: the chart's size, a metafile
// (recorded, or a file's bytes) played back by the platform at that size, and a printer that
// prints to a PDF file.
#pragma once

#include "chart/engine/panel/CustomTeePanel.h"
#include "platform/classes/Streams.h"
#include "platform/controls/Printer.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Metafile.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

constexpr int kW = 320, kH = 240;

// A metafile played back by the platform at W x H (the chart's size unless given), on white.
inline QImage PlayedBack(TMetafile* Meta, int W = kW, int H = kH) {
    TBitmap played;
    played.SetSize(W, H);
    played.Canvas()->Brush()->SetColor(clWhite);
    played.Canvas()->FillRect(TRect{0, 0, W, H});
    played.Canvas()->StretchDraw(TRect{0, 0, W, H}, Meta);
    return played.Image().copy();
}

// The metafile file in Data read back and played.
inline QImage PlayedBack(TMemoryStream& Data, int W = kW, int H = kH) {
    Data.SetPosition(0);
    TMetafile back;
    back.LoadFromStream(&Data);
    return PlayedBack(&back, W, H);
}

// The page of a PDF as poppler's pdftoppm renders it at the printer's resolution.
inline QImage PdfPage(const QString& Pdf, const QString& Png) {
    QProcess ppm;
    ppm.start("pdftoppm", {"-r", "96", "-png", "-singlefile", Pdf, Png.chopped(4)});
    if (!ppm.waitForFinished(30000) || ppm.exitCode() != 0) {
        ADD_FAILURE() << "pdftoppm: " << ppm.readAllStandardError().toStdString();
        return QImage();
    }
    return QImage(Png);
}

// Chart printed at its size in the corner of a page of the PDF file Pdf (the printer's only
// target), the printer's canvas made ready by Prepare first when given, and read back: the
// chart's rectangle of the rendered page, or a null picture.
inline QImage PrintedPdfPart(TCustomTeePanel& Chart, const QString& Pdf, const QString& Png,
                             const std::function<void(TCanvas*)>& Prepare = {}) {
    QFile::remove(Pdf);
    Printer()->BeginDoc();
    if (Prepare) Prepare(Printer()->Canvas());
    Chart.PrintPartial(TRect{0, 0, kW, kH});
    Printer()->EndDoc();
    const QImage page = PdfPage(Pdf, Png);
    // The printer draws within the printable area, centred on the sheet the reader renders.
    const QPoint margin((page.width() - Printer()->PageWidth()) / 2,
                        (page.height() - Printer()->PageHeight()) / 2);
    return page.isNull() ? page : page.copy(QRect(margin, QSize(kW, kH)));
}

// While it lives, the printer is a new one whose only target is the PDF file Pdf; then the
// printer source is given back and the printer is new again, so no test prints to another's.
class TPrintsToPdf {
public:
    explicit TPrintsToPdf(const QString& Pdf)
        : old_(SetPrinterSource([Pdf] {
              return std::vector<TPrinterTarget>{{"PDF", Pdf}};
          })) {
        SetPrinter(new TPrinter);
    }
    ~TPrintsToPdf() {
        SetPrinterSource(old_);
        SetPrinter(new TPrinter);
    }
    TPrintsToPdf(const TPrintsToPdf&) = delete;
    TPrintsToPdf& operator=(const TPrintsToPdf&) = delete;

private:
    TPrinterSource old_;
};

// A test's PDF target: a folder of its own, the printer printing into a file there while it
// lives, and the chart's part of each page printed (see PrintedPdfPart); a null picture
// where no PDF reader is installed.
class TPdfTarget {
public:
    QImage Print(TCustomTeePanel& Chart, const std::function<void(TCanvas*)>& Prepare = {}) {
        if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) return QImage();
        return PrintedPdfPart(Chart, pdf_, dir_.filePath("page.png"), Prepare);
    }

private:
    QTemporaryDir dir_;
    const QString pdf_ = dir_.filePath("chart.pdf");
    const TPrintsToPdf printing_{pdf_};
};
