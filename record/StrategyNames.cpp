#include "record/StrategyNames.h"

#include <cassert>

#include "record/AsciiText.h"

namespace {
constexpr const char* cDefensiveName = "stgdefensive";
constexpr const char* cOffensiveDefensiveName = "stgofensiveDefensive";
}  // namespace

const char* StrategyName(tstrategy strategy) {
    assert(strategy == stgdefensive || strategy == stgofensiveDefensive);
    return strategy == stgofensiveDefensive ? cOffensiveDefensiveName : cDefensiveName;
}

bool StrategyFromName(const std::string& name, tstrategy& strategy) {
    if (SameText(name, cDefensiveName)) {
        strategy = stgdefensive;
        return true;
    }
    if (SameText(name, cOffensiveDefensiveName)) {
        strategy = stgofensiveDefensive;
        return true;
    }
    return false;
}
