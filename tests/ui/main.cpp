#include <QString>
#include <cstdio>
#include <string>
#include <vector>

#include "SuiteRegistry.h"
#include "common/RuntimeFolder.h"
#include "platform/widgets/Application.h"

// ui_tests <suite> [QtTest options]: one suite per CTest test, all on one application object set up
// as the program sets it up.
int main(int argc, char** argv) {
    const TRuntimeFolder runtimeFolder;
    TApplication application(argc, argv);
    application.SetTitle("Morvel");
    application.SetHelpFile("MORVEL.HLP");

    const TSuiteRunner run = argc < 2 ? nullptr : FindSuite(argv[1]);
    if (!run) {
        std::string names;
        for (const std::string& name : SuiteNames()) {
            names += (names.empty() ? "" : "|") + name;
        }
        std::fprintf(stderr, "usage: %s %s [QtTest options]\n", argv[0], names.c_str());
        return 2;
    }
    std::vector<char*> rest{argv[0]};
    for (int i = 2; i < argc; ++i) {
        rest.push_back(argv[i]);
    }
    return run(static_cast<int>(rest.size()), rest.data());
}
