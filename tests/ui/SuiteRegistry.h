#pragma once

#include <QtTest>
#include <string>
#include <vector>

// The window suites by the name CTest runs them under (ui_tests <name>). Each suite's file registers
// its class with MORVEL_UI_SUITE, so adding a suite takes its file and one line in CMakeLists.txt.
using TSuiteRunner = int (*)(int argc, char** argv);

bool RegisterSuite(const char* name, TSuiteRunner run);
// The runner registered under name, or null.
TSuiteRunner FindSuite(const std::string& name);
std::vector<std::string> SuiteNames();

#define MORVEL_UI_SUITE(name, Suite)                                               \
    namespace {                                                                    \
    const bool registered##Suite = RegisterSuite(name, [](int argc, char** argv) { \
        Suite test;                                                                \
        return QTest::qExec(&test, argc, argv);                                    \
    });                                                                            \
    }
