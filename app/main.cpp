#include <cstdlib>
#include <exception>

#include "app/Startup.h"
#include "platform/widgets/Application.h"

// The program takes no command line: whatever is passed is left to Qt's own options and otherwise
// ignored.
int main(int argc, char** argv) {
    TApplication application(argc, argv);
    try {
        return RunStartup(application, splashTime);
    } catch (const std::exception& error) {
        application.ShowException(error);
    }
    return EXIT_FAILURE;
}
