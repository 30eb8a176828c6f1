// The bytes this process has allocated and not yet freed, from the sanitizers' allocator or
// from malloc's own count: what making an object allocates is the difference around it.
#pragma once

#include "platform/rtl/Types.h"
#include "tests/support/TestMemoryCap.h"

#if ORVO_TEST_UNDER_ASAN
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

inline Int64 AllocatedBytes() {
#if ORVO_TEST_UNDER_ASAN
    return Int64(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return Int64(info.uordblks + info.hblkhd);
#endif
}
