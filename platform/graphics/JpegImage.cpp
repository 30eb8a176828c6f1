#include "platform/graphics/JpegImage.h"
#include "platform/graphics/PictureBounds.h"

#include "platform/classes/LoadBudget.h"
#include "platform/classes/Streams.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

ORVO_IMPLEMENT_CLASS(TJPEGImage, TGraphic)

namespace {

// libjpeg reports errors through a callback that must not return: it jumps back to the
// caller, which raises the error as an exception once the library's state is cleaned up.
struct ErrorManager {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void onError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

void onMessage(j_common_ptr) {}

// Warnings are ignored, except the one for data that ends before the picture does: the
// library would fill the rest with grey and call the picture loaded.
void onEmit(j_common_ptr cinfo, int level) {
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) onError(cinfo);
}

// Huffman-coded data spends at least one bit on every 8 x 8 block of every component, so
// a size the data cannot hold is refused before the picture is allocated.
bool sizeFitsData(const jpeg_decompress_struct& cinfo, unsigned long dataSize) {
    if (!platform::detail::PictureSizeAllowed(cinfo.image_width, cinfo.image_height)) return false;
    if (cinfo.arith_code) return true;
    unsigned long long blocks = 0;
    for (int c = 0; c < cinfo.num_components; ++c)
        blocks += static_cast<unsigned long long>(cinfo.comp_info[c].width_in_blocks) *
                  cinfo.comp_info[c].height_in_blocks;
    return blocks <= static_cast<unsigned long long>(dataSize) * 8;
}

} // namespace

TJPEGImage::TJPEGImage() : bitmap_(std::make_unique<TBitmap>()) {
    bitmap_->SetPixelFormat(pf24bit);
    bitmap_->OnChange = Method(this, &TJPEGImage::BitmapChanged);
}

void TJPEGImage::BitmapChanged(TObject*) {
    original_.clear();
}

void TJPEGImage::SetCompressionQuality(int Value) {
    Value = Value < 1 ? 1 : (Value > 100 ? 100 : Value);
    if (Value != quality_) original_.clear();
    quality_ = Value;
}

void TJPEGImage::SetGrayscale(bool Value) {
    if (Value != grayscale_) original_.clear();
    grayscale_ = Value;
}
TJPEGImage::~TJPEGImage() = default;

void TJPEGImage::SetWidth(int) {
    throw EInvalidGraphicOperation(QStringLiteral("Cannot change the size of a JPEG image"));
}
void TJPEGImage::SetHeight(int) {
    throw EInvalidGraphicOperation(QStringLiteral("Cannot change the size of a JPEG image"));
}

void TJPEGImage::Assign(TPersistent* Source) {
    if (auto* j = dynamic_cast<TJPEGImage*>(Source)) {
        bitmap_->Assign(j->bitmap_.get());
        quality_ = j->quality_;
        grayscale_ = j->grayscale_;
        original_ = j->original_;
        Changed(this);
        return;
    }
    if (auto* b = dynamic_cast<TBitmap*>(Source)) {
        bitmap_->Assign(b);
        bitmap_->SetPixelFormat(pf24bit);
        Changed(this);
        return;
    }
    TGraphic::Assign(Source);
}

void TJPEGImage::AssignTo(TPersistent* Dest) {
    if (auto* b = dynamic_cast<TBitmap*>(Dest)) {
        b->Assign(bitmap_.get());
        return;
    }
    TGraphic::AssignTo(Dest);
}

namespace {

// What decoding takes: the picture at 3 bytes a pixel, the copy the bitmap keeps in its own
// byte order, and for data in several scans (progressive, or components apart) every
// coefficient of the picture, 2 bytes each, which the library holds until the last scan.
long long decodeBytes(const jpeg_decompress_struct& cinfo) {
    const long long row = (static_cast<long long>(cinfo.image_width) * 3 + 3) / 4 * 4;
    long long bytes = row * cinfo.image_height * 2;
    if (jpeg_has_multiple_scans(const_cast<jpeg_decompress_struct*>(&cinfo)))
        for (int c = 0; c < cinfo.num_components; ++c)
            bytes += static_cast<long long>(cinfo.comp_info[c].width_in_blocks) *
                     cinfo.comp_info[c].height_in_blocks * DCTSIZE2 * 2;
    return bytes;
}

// The libjpeg calls live in functions without C++ objects of their own, so that the
// error jump skips no destructor.
// A picture too large to decode leaves its size in tooLarge and returns false; one that
// would take more than the load has left sets overBudget and returns false.
bool decodeJpeg(const unsigned char* data, unsigned long size, QImage* out, ErrorManager* err,
                QSize* tooLarge, bool* overBudget) {
    jpeg_decompress_struct cinfo;
    cinfo.err = jpeg_std_error(&err->mgr);
    err->mgr.error_exit = onError;
    err->mgr.output_message = onMessage;
    jpeg_create_decompress(&cinfo);
    if (setjmp(err->jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    err->mgr.emit_message = onEmit;
    jpeg_mem_src(&cinfo, data, size);
    jpeg_read_header(&cinfo, TRUE);
    if (!platform::detail::DecodedPictureSizeAllowed(cinfo.image_width, cinfo.image_height)) {
        *tooLarge = QSize(int(cinfo.image_width), int(cinfo.image_height));
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    if (!sizeFitsData(cinfo, size)) {
        std::snprintf(err->message, sizeof err->message, "image size %ux%u is not allowed",
                      unsigned(cinfo.image_width), unsigned(cinfo.image_height));
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Arithmetic-coded data may hold a whole picture in a few bytes: the budget bounds it
    // as it bounds every other decode.
    if (!TakeLoadBudget(decodeBytes(cinfo))) {
        *overBudget = true;
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    *out = QImage(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB888);
    if (out->isNull()) {
        std::strcpy(err->message, "image too large");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out->scanLine(int(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

bool encodeJpeg(const QImage* img, int quality, bool grayscale, unsigned char** buffer, unsigned long* length,
                ErrorManager* err) {
    jpeg_compress_struct cinfo;
    cinfo.err = jpeg_std_error(&err->mgr);
    err->mgr.error_exit = onError;
    err->mgr.output_message = onMessage;
    jpeg_create_compress(&cinfo);
    if (setjmp(err->jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_mem_dest(&cinfo, buffer, length);
    cinfo.image_width = JDIMENSION(img->width());
    cinfo.image_height = JDIMENSION(img->height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (grayscale) jpeg_set_colorspace(&cinfo, JCS_GRAYSCALE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(img->constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace

void TJPEGImage::LoadFromStream(TStream* Stream) {
    // A picture read on its own is a load of its own; inside a load it takes from that one.
    const TLoadBudgetScope load;
    const QByteArray data = platform::detail::ReadRemainingBytes(Stream);
    if (data.isEmpty()) throw EInvalidGraphic(QStringLiteral("The JPEG image is empty"));
    ErrorManager err{};
    QImage img;
    QSize tooLarge;
    bool overBudget = false;
    if (!decodeJpeg(reinterpret_cast<const unsigned char*>(data.constData()),
                    static_cast<unsigned long>(data.size()), &img, &err, &tooLarge, &overBudget)) {
        if (!tooLarge.isEmpty())
            platform::detail::CheckDecodedPictureSize(tooLarge.width(), tooLarge.height());
        if (overBudget) throw EInvalidGraphic(LoadTooLargeMessage());
        throw EInvalidGraphic(QStringLiteral("JPEG error: %1").arg(QString::fromLocal8Bit(err.message)));
    }
    bitmap_->SetImage(img, pf24bit);
    original_ = data;
    Changed(this);
}

void TJPEGImage::SaveToStream(TStream* Stream) {
    if (Empty()) return;
    if (!original_.isEmpty()) {
        Stream->WriteBuffer(original_.constData(), int(original_.size()));
        return;
    }
    const QImage img = bitmap_->Image().convertToFormat(QImage::Format_RGB888);
    ErrorManager err{};
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    const bool ok = encodeJpeg(&img, quality_, grayscale_, &buffer, &length, &err);
    if (!ok) {
        std::free(buffer);
        throw EInvalidGraphic(QStringLiteral("JPEG error: %1").arg(QString::fromLocal8Bit(err.message)));
    }
    try {
        Stream->WriteBuffer(buffer, int(length));
    } catch (...) {
        std::free(buffer);
        throw;
    }
    std::free(buffer);
}

std::uint64_t TJPEGImage::Generation() const {
    return std::max(TGraphic::Generation(), bitmap_->Generation());
}

void TJPEGImage::Draw(TCanvas* ACanvas, const TRect& Rect) {
    bitmap_->Draw(ACanvas, Rect);
}
