// TJPEGImage: a JPEG picture, decoded and encoded with libjpeg.
#pragma once

#include "platform/graphics/Bitmap.h"

#include <QByteArray>

#include <memory>
#include <vector>

class TJPEGImage : public TGraphic {
    ORVO_CLASS(TJPEGImage, TGraphic)
public:
    TJPEGImage();
    ~TJPEGImage() override;
    void Assign(TPersistent* Source) override;

    bool Empty() const override { return bitmap_->Empty(); }
    int Width() const override { return bitmap_->Width(); }
    int Height() const override { return bitmap_->Height(); }
    void SetWidth(int) override;
    void SetHeight(int) override;

    // 1..100, used when saving.
    int CompressionQuality() const { return quality_; }
    // A new quality or colour mode is a request to encode the picture anew when saving.
    void SetCompressionQuality(int Value);
    bool Grayscale() const { return grayscale_; }
    void SetGrayscale(bool Value);

    // Saving a picture read from a stream and not changed since writes the bytes it was
    // read from: a JPEG encoded again loses quality and grows.
    void LoadFromStream(TStream* Stream) override;
    void SaveToStream(TStream* Stream) override;
    void Draw(TCanvas* ACanvas, const TRect& Rect) override;
    // The decoded pixels as a 24-bit bitmap.
    TBitmap* Bitmap() const { return bitmap_.get(); }
    // Changes with the picture and with its pixels, whichever way they change.
    std::uint64_t Generation() const override;

protected:
    void AssignTo(TPersistent* Dest) override;

private:
    // A change of the pixels (through the bitmap or its canvas) drops the read bytes.
    void BitmapChanged(TObject* Sender);

    std::unique_ptr<TBitmap> bitmap_;
    // The bytes the picture was read from while it is unchanged, else empty.
    QByteArray original_;
    int quality_ = 90;
    bool grayscale_ = false;
};
