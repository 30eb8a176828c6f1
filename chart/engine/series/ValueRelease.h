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
// allocation. The release thread frees these arrays as any free does, at the cost of one free:
// the unmapping, or nothing much.
constexpr std::size_t kBackgroundReleaseBytes = std::size_t(128) << 10;

// Arrays larger than this the allocator always maps on their own, its threshold never rising
// past it. The release thread drops their pages in steps before it frees them, at about the
// unmapping's cost: the unmapping holds the address space from the program's own mapping
// calls until every page is dropped, and for an array of hundreds of megabytes that would stall
// an allocation on the user-interface thread for as long. Dropping the pages of an array in the
// heap would cost many times its free and give back pages the allocator uses again.
constexpr std::size_t kAlwaysMappedBytes = std::size_t(32) << 20;

// Takes the storage out of Values (left empty, without storage) and frees it: on the release
// thread when it is large, here otherwise.
void ReleaseValueStorage(std::vector<double>& Values);

// Returns once every array handed to the release thread so far is freed (for measures of
// memory, which would otherwise count arrays about to go).
void WaitForReleasedValues();
