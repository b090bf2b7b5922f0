#include "HeapInUse.h"

#include <malloc.h>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define MORVEL_HEAP_OF_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVEL_HEAP_OF_ASAN 1
#endif
#endif

#ifdef MORVEL_HEAP_OF_ASAN
// The sanitizer runtime's own count (declared in sanitizer/allocator_interface.h, which g++ does not
// ship).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

std::size_t HeapInUse() {
#ifdef MORVEL_HEAP_OF_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    // Small blocks, and the large ones the allocator maps on their own.
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
#endif
}

HeapPeak::HeapPeak() : start(HeapInUse()), peak(start) {
    timer.setInterval(0);
    connect(&timer, &QTimer::timeout, this, &HeapPeak::Look);
    timer.start();
}

void HeapPeak::Look() {
    const std::size_t now = HeapInUse();
    if (now > peak) {
        peak = now;
    }
}
