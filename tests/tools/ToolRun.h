#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ByteFixtures.h"
#include "common/ToolProcessTest.h"

// Runs the built morvel-record in a scratch folder of its own, one per test, and collects its
// output and exit status.
class ToolTest : public TToolProcessTest {
protected:
    ToolTest() : TToolProcessTest(MORVEL_RECORD_TOOL, "morvel-tool-") {}

    std::filesystem::path Fixture(const std::string& name, const Bytes& bytes) const {
        const std::filesystem::path path = folder / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    std::filesystem::path Fixture(const std::string& name, const std::string& text) const {
        return Fixture(name, Bytes(text.begin(), text.end()));
    }

    // With memoryKiB, the tool runs with that much address space at most.
    Outcome Run(const std::vector<std::string>& arguments, int memoryKiB = 0) const {
        return RunProgram(arguments, memoryKiB > 0 ? "ulimit -v " + std::to_string(memoryKiB) + " && exec" : "");
    }
};
