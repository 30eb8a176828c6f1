#pragma once
// The memory each test program may take: well above what the largest test program needs (a few
// hundred megabytes, more under AddressSanitizer), well below the machine's memory, so that
// several test programs running at once cannot starve it. The test entry (TestMain.cpp) sets it.
#include <cstddef>

#define ORVO_TEST_MEMORY_CAP_MB 4096
#define ORVO_TEST_TEXT_OF(x) #x
#define ORVO_TEST_TEXT(x) ORVO_TEST_TEXT_OF(x)
#define ORVO_TEST_MEMORY_CAP_MB_TEXT ORVO_TEST_TEXT(ORVO_TEST_MEMORY_CAP_MB)
constexpr std::size_t kTestMemoryCapMb = ORVO_TEST_MEMORY_CAP_MB;
constexpr std::size_t kTestMemoryCapBytes = kTestMemoryCapMb << 20;

#if defined(__SANITIZE_ADDRESS__)
#define ORVO_TEST_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVO_TEST_UNDER_ASAN 1
#endif
#endif
#ifndef ORVO_TEST_UNDER_ASAN
#define ORVO_TEST_UNDER_ASAN 0
#endif
