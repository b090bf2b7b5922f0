#pragma once

#include <cstdint>
#include <cstring>

// 64-bit FNV-1a over whole 64-bit words: simple, and the same on every platform, so that a
// fingerprint written in the README holds on every machine.
class TFingerprintHash {
public:
    void Add(std::uint64_t value) {
        for (int byte = 0; byte < 8; ++byte) {
            hash ^= (value >> (8 * byte)) & 0xff;
            hash *= 0x100000001b3ULL;
        }
    }
    void AddWeight(double weight) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &weight, sizeof bits);
        Add(bits);
    }
    std::uint64_t Value() const { return hash; }

private:
    std::uint64_t hash = 0xcbf29ce484222325ULL;
};
