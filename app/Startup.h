#pragma once

#include <chrono>

class TApplication;

// How long the splash window stays on screen before the main window appears.
inline constexpr std::chrono::milliseconds splashTime{4000};

// The program's start-up sequence on an application object that has just been created: it
// describes the program to the window system (version, icon), shows the splash window and blocks
// for splashWait with the splash on screen, frees the splash, sets the title and the help file,
// creates the main window and runs the message loop until the main window closes (by Exit, by its
// close box, or by SIGTERM, SIGINT or SIGHUP, which close it as Exit does). Returns the message
// loop's exit code. The wait is a parameter so that tests can keep it short.
int RunStartup(TApplication& application, std::chrono::milliseconds splashWait);
