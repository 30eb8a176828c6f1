// The bound on the memory one decoded picture may take, which every raster reader (BMP with
// its RLE forms, PNG, JPEG, the images of an icon) holds before it allocates anything, and
// the share of the load's budget (platform/classes/LoadBudget.h) each decode takes.
#pragma once

#include "platform/rtl/ResStrings.h"

// The message of a picture refused for its size: width, height, the megabytes it would take
// and the bound.
inline constexpr TResStringRec SPictureTooLarge{
    64080,
    "The picture is too large: %d x %d pixels would take %d MB, more than the %d MB a picture may take"};

namespace platform::detail {
// 256 MB, counted at 4 bytes a pixel: the bound Qt's own image readers hold.
constexpr long long kMaxDecodedPictureBytes = 256LL << 20;
// Whether a picture of Width x Height pixels (each 0 or more) stays within that bound.
bool DecodedPictureSizeAllowed(long long Width, long long Height);
// Raises EInvalidGraphic with the translated SPictureTooLarge text when it does not.
void CheckDecodedPictureSize(long long Width, long long Height);
// Takes Pixels x BytesPerPixel from the budget of the load that runs (a picture read on its
// own is a load of its own) before a decoder allocates them; raises EInvalidGraphic with the
// translated SLoadTooLarge text when they do not fit.
void TakeDecodedBytes(long long Pixels, long long BytesPerPixel);
} // namespace platform::detail
