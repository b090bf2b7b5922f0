#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ByteFixtures.h"

// Runs the built morvel-record in a scratch folder of its own, one per test, and collects its
// output and exit status. The folder is removed after the test, whatever the test left in it.
class ToolTest : public testing::Test {
protected:
    struct Outcome {
        int status;
        std::string out;
        std::string err;
    };

    void SetUp() override {
        // A test of a table is named "Table/Row": its folder name takes no "/", or the folder would
        // be made inside one that no test removes.
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name) c = c == '/' ? '_' : c;
        folder = std::filesystem::temp_directory_path() / ("morvel-tool-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    static std::string Slurp(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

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
        std::string command = Quoted(MORVEL_RECORD_TOOL);
        if (memoryKiB > 0) command = "ulimit -v " + std::to_string(memoryKiB) + " && exec " + command;
        for (const std::string& argument : arguments) command += " " + Quoted(argument);
        const std::filesystem::path out = folder / "stdout";
        const std::filesystem::path err = folder / "stderr";
        const int status = std::system((command + " >" + Quoted(out) + " 2>" + Quoted(err)).c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err)};
    }

    std::filesystem::path folder;

private:
    static std::string Quoted(const std::string& text) {
        std::string quoted = "'";
        for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return quoted + "'";
    }
};
