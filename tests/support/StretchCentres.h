// Where a pixel of a stretched picture falls in the picture: what the tests of stretches far
// beyond their target compare against where the whole stretch is too large to make.
#pragma once

#include <cstdint>

// The source pixel the centre of pixel I of Whole pixels stretched from Size lies in, and
// whether it lies within a pixel of another source pixel's edge.
struct TStretchCentre {
    int index;
    bool edge;
};

inline TStretchCentre StretchCentre(std::int64_t I, int Size, std::int64_t Whole) {
    auto at = [&](std::int64_t i) { return int((2 * i + 1) * Size / (2 * Whole)); };
    return {at(I), at(I - 1) != at(I + 1)};
}
