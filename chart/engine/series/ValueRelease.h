// Giving value arrays back to the system. Returning a large array that the allocator mapped on
// its own costs the kernel time per page (unmapping it), which whoever frees a series would pay
// on the user-interface thread: a chart load that replaces a million points, for one. Large
// arrays are therefore handed to a thread of their own that frees them; small ones are freed on
// the spot.
#pragma once

#include <cstddef>
#include <vector>

// Arrays of at least this many bytes are freed on the release thread. The GNU allocator maps
// arrays of this size and more on their own, and unmaps them when they are freed, only until the
// first such array is freed: its threshold then rises to that array's size (up to 32 MB), and
// arrays below the threshold come from its heap, where a free keeps their pages for the next
// allocation. Either way the release thread frees each array as any free does, at the cost of
// one free: the unmapping, or nothing much.
constexpr std::size_t kBackgroundReleaseBytes = std::size_t(128) << 10;

// Takes the storage out of Values (left empty, without storage) and frees it: on the release
// thread when it is large, here otherwise.
void ReleaseValueStorage(std::vector<double>& Values);

// Returns once every array handed to the release thread so far is freed (for measures of
// memory, which would otherwise count arrays about to go).
void WaitForReleasedValues();
