#include "engine/VectorLanes.h"

namespace {
// The compilers' processor check also looks whether the system saves the wide registers.
bool AskProcessorForAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
}  // namespace

bool lanes::ProcessorHasAvx2() {
    static const bool hasAvx2 = AskProcessorForAvx2();
    return hasAvx2;
}
