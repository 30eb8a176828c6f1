/*
 * Keeps a bitmap's pixels as a QImage inside an owned GdiBitmap, in the Qt storage format that
 * matches its pixel format, and draws, loads and saves it through the device-context and BMP codec
 * layers. Each change follows one order: OnChanging goes through FireOrStop, then ReplaceImage
 * ends the painter and swaps the image in, then Changed is called. An empty bitmap has a null
 * image and keeps its nominal size in emptySize, so Width and Height can be nonzero while Empty is
 * true. The canvas is a memory DC with the GdiBitmap selected into it. It is made on first use,
 * and drawing on it calls Changed.
 */
#include "platform/graphics/Bitmap.h"

#include "platform/classes/ResourceStream.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiObject.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

ORVO_IMPLEMENT_CLASS(TBitmapCanvas, TCanvas)
ORVO_IMPLEMENT_CLASS(TBitmap, TGraphic)

using namespace platform::detail;

namespace {

// pf4bit, pf8bit, pf15bit, pf16bit, pfDevice and pfCustom all fall to the default RGB32, so those
// formats hold 32-bit pixels in memory.
QImage::Format storageFormat(TPixelFormat f) {
    switch (f) {
    case pf1bit:
        return QImage::Format_Mono;
    case pf24bit:
        return QImage::Format_BGR888;
    case pf32bit:
        return QImage::Format_ARGB32;
    default:
        return QImage::Format_RGB32;
    }
}

// A zero or negative side gives a null image, which Empty reports as empty. In the mono case
// fill(1) fills with index 1, which the table just set makes white.
QImage blank(int w, int h, TPixelFormat f) {
    if (w <= 0 || h <= 0) return QImage();
    QImage img(w, h, storageFormat(f));
    if (f == pf1bit) {
        img.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        img.fill(1);
    } else {
        img.fill(Qt::white);
    }
    return img;
}

// A null source comes back null whatever the format, so an empty bitmap stays empty through a
// format change.
QImage convert(const QImage& src, TPixelFormat f) {
    if (src.isNull()) return src;
    if (f == pf1bit) {
        // Monochrome: white stays white (1), every other colour becomes black.
        QImage out = blank(src.width(), src.height(), pf1bit);
        // The test compares only the RGB bits, so alpha is ignored and a near-white pixel such as
        // 0xFEFFFF turns black.
        const QImage rgb = src.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < rgb.height(); ++y) {
            const auto* s = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            for (int x = 0; x < rgb.width(); ++x)
                if ((s[x] & 0xFFFFFF) != 0xFFFFFF) out.setPixel(x, y, 0);
        }
        return out;
    }
    QImage out = src.convertToFormat(storageFormat(f));
    if (f == pf32bit && !src.hasAlphaChannel()) {
        // Opaque pixels gain an alpha of 255.
        out = out.convertToFormat(QImage::Format_ARGB32);
    }
    return out;
}

} // namespace

// ---- TBitmapCanvas -----------------------------------------------------------------------

TBitmapCanvas::TBitmapCanvas(TBitmap* ABitmap) : bitmap_(ABitmap) {}

TBitmapCanvas::~TBitmapCanvas() {
    FreeContext();
}

// Does nothing while a DC already exists, so repeated Handle calls on the canvas share one DC.
void TBitmapCanvas::CreateHandle() {
    if (own_) return;
    own_ = CreateCompatibleDC(nullptr);
    SelectObject(own_, HandleOf(bitmap_->gdi_));
    SetHandle(own_);
}

// own_ and the canvas handle are cleared before the bitmap is deselected and the DC is deleted, so
// the canvas never points at a DC that is being deleted. A second call returns at once.
void TBitmapCanvas::FreeContext() {
    if (!own_) return;
    HDC dc = own_;
    own_ = nullptr;
    SetHandle(nullptr);
    dc->SelectBitmap(nullptr);
    DeleteDC(dc);
}

// ---- TBitmap -----------------------------------------------------------------------------

TBitmap::TBitmap() : gdi_(new GdiBitmap) {}

TBitmap::TBitmap(int AWidth, int AHeight) : TBitmap() {
    SetSize(AWidth, AHeight);
}

TBitmap::~TBitmap() {
    // The canvas goes first because its DC still has gdi_ selected.
    canvas_.reset();
    delete gdi_;
}

const QImage& TBitmap::Image() const {
    return gdi_->image;
}

void TBitmap::ReplaceImage(QImage&& img) {
    // The DC keeps its state (pen, font, origins); only its painter ends.
    gdi_->ReleasePainter();
    gdi_->image = std::move(img);
    // Clearing emptySize makes Width and Height follow the new image. SetSize sets it again when
    // the result is null.
    gdi_->emptySize = QSize();
}

void TBitmap::SetImage(const QImage& Image, TPixelFormat Format) {
    OnChanging.FireOrStop(this, this);
    format_ = Format;
    ReplaceImage(convert(Image, Format));
    Changed(this);
}

bool TBitmap::Empty() const {
    return gdi_->image.isNull();
}
int TBitmap::Width() const {
    // For example, SetSize(0, 50) leaves a null image, yet Height still returns 50.
    return gdi_->image.isNull() ? gdi_->emptySize.width() : gdi_->image.width();
}
int TBitmap::Height() const {
    return gdi_->image.isNull() ? gdi_->emptySize.height() : gdi_->image.height();
}

void TBitmap::SetSize(int AWidth, int AHeight) {
    // Negative sizes clamp to 0. When the size does not change, the method returns before
    // OnChanging, so no change events fire.
    AWidth = std::max(0, AWidth);
    AHeight = std::max(0, AHeight);
    if (AWidth == Width() && AHeight == Height()) return;
    OnChanging.FireOrStop(this, this);
    // old is in the same storage format as img, because every image set here passes through
    // convert or blank with format_. That is why whole rows can be copied byte for byte.
    QImage img = blank(AWidth, AHeight, format_);
    const QImage& old = gdi_->image;
    if (!img.isNull() && !old.isNull()) {
        const int w = std::min(AWidth, old.width()), h = std::min(AHeight, old.height());
        // Bytes to copy per row. For pf1bit, w = 10 gives 2 bytes, so the last bits of the second
        // byte also come from the old row. RGB32 uses 4 bytes a pixel and BGR888 uses 3. For
        // example, 100x80 resized to 60x120 copies 60 pixels of rows 0 to 79 and leaves rows 80 to
        // 119 white.
        const int bytes = format_ == pf1bit ? (w + 7) / 8 : w * (img.depth() / 8);
        for (int y = 0; y < h; ++y)
            std::memcpy(img.scanLine(y), old.constScanLine(y), std::size_t(bytes));
    }
    ReplaceImage(std::move(img));
    if (gdi_->image.isNull()) gdi_->emptySize = QSize(AWidth, AHeight);
    Changed(this);
}

void TBitmap::SetPixelFormat(TPixelFormat Value) {
    // pfCustom is refused silently. No events fire and the format stays as it was.
    if (Value == format_ || Value == pfCustom) return;
    OnChanging.FireOrStop(this, this);
    format_ = Value;
    ReplaceImage(convert(gdi_->image, Value));
    Changed(this);
}

void TBitmap::SetMonochrome(bool Value) {
    if (Value == Monochrome()) return;
    // Leaving monochrome goes to pfDevice, which holds pixels as RGB32.
    SetPixelFormat(Value ? pf1bit : pfDevice);
}

void* TBitmap::ScanLine(int Row) {
    QImage& img = gdi_->image;
    // An empty bitmap has a height of 0, so every row index throws.
    if (Row < 0 || Row >= img.height())
        throw EInvalidGraphicOperation(QStringLiteral("Scan line index out of range"));
    PixelsHandedOut();
    return img.scanLine(Row);
}

TBitmapCanvas* TBitmap::OwnCanvas() {
    if (!canvas_) {
        canvas_ = std::make_unique<TBitmapCanvas>(this);
        // Wiring OnChange here makes drawing through the canvas raise this bitmap's Changed.
        canvas_->OnChange = Method(this, &TBitmap::CanvasChanged);
    }
    return canvas_.get();
}

TCanvas* TBitmap::Canvas() {
    // Per the header, each hand-out starts a new generation, so pointers taken earlier are taken
    // again for writes after a paint.
    PixelsHandedOut();
    return OwnCanvas();
}

HBITMAP TBitmap::Handle() {
    PixelsHandedOut();
    return HandleOf(gdi_);
}

void TBitmap::SetHandle(HBITMAP Value) {
    const GdiBitmap* given = Value.Object();
    // A null handle, or this bitmap's own handle, is ignored without events.
    if (!given || given == gdi_) return;
    OnChanging.FireOrStop(this, this);
    QImage img = given->image;
    // Only the depth of the given image picks the format: 1 bit gives pf1bit, anything else
    // pfDevice. The given handle is then deleted, so the caller must not use it afterwards.
    format_ = img.depth() == 1 ? pf1bit : pfDevice;
    ReplaceImage(convert(img, format_));
    DeleteObject(Value);
    Changed(this);
}

void TBitmap::SetTransparent(bool Value) {
    TGraphic::SetTransparent(Value);
}

TColor TBitmap::TransparentColor() {
    // A tmFixed colour wins only when one has been set. Otherwise the key is the bottom-left pixel
    // (x 0, y height−1), and an empty bitmap gives clDefault.
    if (transparentMode_ == tmFixed && transparentColor_ != clDefault) return transparentColor_;
    const QImage& img = gdi_->image;
    if (img.isNull()) return clDefault;
    return TColor(FromQRgb(img.pixel(0, img.height() - 1)));
}

void TBitmap::SetTransparentColor(TColor Value) {
    transparentColor_ = Value;
    // Setting clDefault returns the bitmap to tmAuto.
    transparentMode_ = Value == clDefault ? tmAuto : tmFixed;
    Changed(this);
}

void TBitmap::SetTransparentMode(TTransparentMode Value) {
    if (Value == transparentMode_) return;
    transparentMode_ = Value;
    // Switching to tmAuto drops any fixed colour, so a later switch back to tmFixed uses the pixel
    // until a colour is set again.
    if (Value == tmAuto) transparentColor_ = clDefault;
    Changed(this);
}

void TBitmap::Assign(TPersistent* Source) {
    if (!Source) {
        // A null source empties the bitmap but keeps its pixel format.
        SetImage(QImage(), format_);
        return;
    }
    if (auto* b = dynamic_cast<TBitmap*>(Source)) {
        if (b == this) return;
        OnChanging.FireOrStop(this, this);
        format_ = b->format_;
        // copy() gives this bitmap its own pixel buffer, so later writes to either bitmap do not
        // reach the other. The nominal empty size and all transparency settings carry over as
        // well.
        ReplaceImage(QImage(b->gdi_->image).copy());
        gdi_->emptySize = b->gdi_->emptySize;
        transparent_ = b->transparent_;
        transparentColor_ = b->transparentColor_;
        transparentMode_ = b->transparentMode_;
        Changed(this);
        return;
    }
    if (auto* g = dynamic_cast<TGraphic*>(Source)) {
        // Any other graphic is drawn into a new bitmap of its size.
        OnChanging.FireOrStop(this, this);
        // blank returns a null image for a zero-sized graphic. The Empty check then skips drawing,
        // and Canvas hands out the pixels only when there is something to draw into.
        ReplaceImage(blank(g->Width(), g->Height(), format_));
        if (!Empty()) g->Draw(Canvas(), Rect(0, 0, g->Width(), g->Height()));
        Changed(this);
        return;
    }
    TGraphic::Assign(Source);
}

void TBitmap::Changed(TObject* Sender) {
    TGraphic::Changed(Sender);
}

void TBitmap::CanvasChanged(TObject*) {
    Changed(this);
}

void TBitmap::LoadFromStream(TStream* Stream) {
    TPixelFormat f = pfDevice;
    // ReadBmp runs before OnChanging, so a file that fails to decode throws and leaves the bitmap
    // and its events untouched.
    QImage img = ReadBmp(Stream, f);
    OnChanging.FireOrStop(this, this);
    format_ = f;
    // pf4bit, pf8bit and the 16-bit formats are kept as 32-bit pixels.
    ReplaceImage(convert(img, f));
    Changed(this);
}

void TBitmap::SaveToStream(TStream* Stream) {
    WriteBmp(Stream, gdi_->image, format_);
}

void TBitmap::LoadFromResourceName(void* Instance, const String& ResName) {
    // Raises EResNotFound when the program embeds no bitmap of that name.
    TResourceStream s(NativeUInt(Instance), ResName, QString::fromLatin1(RT_BITMAP));
    LoadFromStream(&s);
}

void TBitmap::Draw(TCanvas* ACanvas, const TRect& R) {
    if (!ACanvas || Empty()) return;
    HDC dst = ACanvas->Handle();
    // OwnCanvas is used rather than Canvas, so reading the pixels as a blit source hands nothing
    // out.
    HDC s = OwnCanvas()->Handle();
    if (!Transparent()) {
        // A blit of one bit a pixel paints in the target's text and back colours (what a mask or
        // a pattern wants); a 1-bit picture shows the colours of its own table instead: those
        // colours are the target's for the blit, and the target's own are put back after.
        const QImage& img = gdi_->image;
        // ownColours requires at least two table entries. With a black, white table, for example,
        // the target's text colour becomes black and its back colour white for the blit, and the
        // saved colours are set back afterwards.
        const bool ownColours = img.depth() == 1 && img.colorCount() >= 2;
        COLORREF text = 0, back = 0;
        if (ownColours) {
            text = SetTextColor(dst, FromQRgb(img.color(0)));
            back = SetBkColor(dst, FromQRgb(img.color(1)));
        }
        // The whole bitmap is stretched into R using the target canvas's CopyMode.
        StretchBlt(dst, R.Left, R.Top, R.Width(), R.Height(), s, 0, 0, Width(), Height(),
                   ACanvas->CopyMode());
        if (ownColours) {
            SetTextColor(dst, text);
            SetBkColor(dst, back);
        }
        return;
    }
    // Transparent drawing leaves out the pixels of the transparent colour, in every pixel
    // format: a 1-bit picture keys on its own colour as the same picture in 24 bit does.
    const QRgb key = ToQRgb(COLORREF(ColorToRGB(TransparentColor())));
    QImage img = gdi_->image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* p = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((p[x] & 0xFFFFFF) == (key & 0xFFFFFF))
                p[x] = 0;
            else
                p[x] |= 0xFF000000;
    }
    // When the target DC gives no painter, the transparent draw does nothing.
    if (QPainter* p = dst->ShapePainter()) {
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
        p->drawImage(QRect(R.Left, R.Top, R.Width(), R.Height()), img);
        dst->Invalidate(DeviceContext::dRop);
    }
}
