/*
 * Hands the command line, without the program's own name, to RunRecordTool.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/RecordTool.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return RunRecordTool(arguments, std::cout, std::cerr);
}
