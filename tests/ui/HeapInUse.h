#pragma once

#include <QObject>
#include <QTimer>
#include <cstddef>

// The bytes of the heap in use now: what the program holds through the allocator (under
// AddressSanitizer its allocator's count, which leaves out the freed memory it keeps aside), not
// the resident set, which keeps freed memory and shared pages.
std::size_t HeapInUse();

// The most the heap held beyond what it held when this was made, looked at on every turn of the
// event loop (and whenever Look is called) while it lives.
class HeapPeak : public QObject {
public:
    HeapPeak();
    void Look();
    std::size_t Growth() const { return peak > start ? peak - start : 0; }

private:
    QTimer timer;
    std::size_t start = 0;
    std::size_t peak = 0;
};
