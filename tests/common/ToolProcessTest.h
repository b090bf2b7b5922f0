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

// Runs a built command-line program in a scratch folder of its own, one per test, and collects its
// output and exit status. The folder is removed after the test, whatever the test left in it.
class TToolProcessTest : public testing::Test {
protected:
    struct Outcome {
        int status;
        std::string out;
        std::string err;
    };

    // program: the path of the program the test runs; prefix: the start of the folder's name.
    TToolProcessTest(std::string program, std::string prefix)
        : toolProgram(std::move(program)), folderPrefix(std::move(prefix)) {}

    void SetUp() override {
        // A test of a table is named "Table/Row": its folder name takes no "/", or the folder would
        // be made inside one that no test removes.
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name) c = c == '/' ? '_' : c;
        folder = std::filesystem::temp_directory_path() / (folderPrefix + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    static std::string Slurp(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static std::string Quoted(const std::string& text) {
        std::string quoted = "'";
        for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return quoted + "'";
    }

    // The program with arguments, each quoted for the shell; shellPrefix goes before it as it
    // stands (environment words such as NAME=value, or a command that ends in "&& exec").
    Outcome RunProgram(const std::vector<std::string>& arguments, const std::string& shellPrefix = "") const {
        std::string command = shellPrefix + (shellPrefix.empty() ? "" : " ") + Quoted(toolProgram);
        for (const std::string& argument : arguments) command += " " + Quoted(argument);
        return RunCommand(command);
    }

    // A shell command as it stands, its standard input empty.
    Outcome RunCommand(const std::string& command) const {
        const std::filesystem::path out = folder / "stdout";
        const std::filesystem::path err = folder / "stderr";
        const int status = std::system((command + " </dev/null >" + Quoted(out) + " 2>" + Quoted(err)).c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err)};
    }

    std::filesystem::path folder;

private:
    std::string toolProgram;
    std::string folderPrefix;
};
