#include "SuiteRegistry.h"

#include <map>

namespace {

// Built on first use, since the suites register themselves while statics are initialised.
std::map<std::string, TSuiteRunner>& Suites() {
    static std::map<std::string, TSuiteRunner> suites;
    return suites;
}

}  // namespace

bool RegisterSuite(const char* name, TSuiteRunner run) {
    return Suites().emplace(name, run).second;
}

TSuiteRunner FindSuite(const std::string& name) {
    const auto found = Suites().find(name);
    return found == Suites().end() ? nullptr : found->second;
}

std::vector<std::string> SuiteNames() {
    std::vector<std::string> names;
    for (const auto& suite : Suites()) {
        names.push_back(suite.first);
    }
    return names;
}
