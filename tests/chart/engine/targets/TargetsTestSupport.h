// What the tables of charts drawn on every target share: the chart's size, a metafile
// (recorded, or a file's bytes) played back by the platform at that size, and a printer that
// prints to a PDF file.
#pragma once

#include "platform/classes/Streams.h"
#include "platform/controls/Printer.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Metafile.h"

#include <QImage>
#include <QString>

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

// While it lives, the printer is a new one whose only target is the PDF file Pdf; then the
// printer source is given back and the printer is new again, so no test prints to another's.
class TPrintsToPdf {
public:
    explicit TPrintsToPdf(const QString& Pdf)
        : old_(SetPrinterSource([Pdf] { return std::vector<TPrinterTarget>{{"PDF", Pdf}}; })) {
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
