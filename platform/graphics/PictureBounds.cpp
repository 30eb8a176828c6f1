#include "platform/graphics/PictureBounds.h"

#include "platform/classes/LoadBudget.h"
#include "platform/graphics/Graphic.h"

#include <cmath>

bool platform::detail::DecodedPictureSizeAllowed(long long Width, long long Height) {
    // Each side is held first, so that the product cannot overflow.
    constexpr long long maxPixels = kMaxDecodedPictureBytes / 4;
    return Width >= 0 && Height >= 0 && Width <= maxPixels && Height <= maxPixels &&
           Width * Height <= maxPixels;
}

void platform::detail::CheckDecodedPictureSize(long long Width, long long Height) {
    if (DecodedPictureSizeAllowed(Width, Height)) return;
    constexpr long long mb = 1 << 20;
    // Worked out in floating point (the sides a reader knows may reach 2^32 each), rounded up.
    const auto need = static_cast<long long>(std::ceil(double(Width) * double(Height) * 4 / double(mb)));
    throw EInvalidGraphic::CreateResFmt(&SPictureTooLarge,
                                        {Width, Height, need, kMaxDecodedPictureBytes / mb});
}

void platform::detail::TakeDecodedBytes(long long Pixels, long long BytesPerPixel) {
    if (!TakeLoadBudget(Pixels, BytesPerPixel)) throw EInvalidGraphic(LoadTooLargeMessage());
}
