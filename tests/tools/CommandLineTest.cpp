#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "common/CaseName.h"

namespace fs = std::filesystem;

namespace {

// The command-line conventions every installed program keeps: --help prints the usage on standard
// output and succeeds, --version prints the name and version, and a command line that cannot be
// understood prints the usage on standard error with exit status 2, writing nothing on standard
// output. The brain reads its protocol from standard input, so every run gets an empty one.
struct CommandLineCase {
    std::string name;
    std::string program;
    std::string arguments;
    int status;
    std::string out;  // standard output must begin with this ("" means: must be empty)
    std::string err;  // standard error must begin with or contain this ("" means: must be empty)
};

void PrintTo(const CommandLineCase& tested, std::ostream* out) {
    *out << fs::path(tested.program).filename().string() << " " << tested.arguments;
}

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class CommandLine : public testing::TestWithParam<CommandLineCase> {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("morvel-command-line-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    Outcome Run(const std::string& program, const std::string& arguments) const {
        const fs::path out = folder / "stdout";
        const fs::path err = folder / "stderr";
        const std::string command =
            "'" + program + "' " + arguments + " </dev/null >'" + out.string() + "' 2>'" + err.string() + "'";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err)};
    }

    fs::path folder;
};

TEST_P(CommandLine, FollowsTheConventions) {
    const CommandLineCase& tested = GetParam();
    const Outcome outcome = Run(tested.program, tested.arguments);
    EXPECT_EQ(outcome.status, tested.status);
    if (tested.out.empty()) {
        EXPECT_EQ(outcome.out, "");
    } else {
        EXPECT_EQ(outcome.out.rfind(tested.out, 0), 0u) << outcome.out;
    }
    if (tested.err.empty()) {
        EXPECT_EQ(outcome.err, "");
    } else {
        EXPECT_NE(outcome.err.find(tested.err), std::string::npos) << outcome.err;
    }
}

const std::string cRecord = MORVEL_RECORD_TOOL;
const std::string cBrain = PBRAIN_MORVEL;
const std::string cRecordUsage = "usage: morvel-record show FILE\n";
const std::string cBrainUsage = "usage: pbrain-morvel [--defensive]\n";

INSTANTIATE_TEST_SUITE_P(
    Programs, CommandLine,
    testing::Values(
        CommandLineCase{"RecordHelp", cRecord, "--help", 0, cRecordUsage, ""},
        CommandLineCase{"RecordShortHelp", cRecord, "-h", 0, cRecordUsage, ""},
        CommandLineCase{"RecordVersion", cRecord, "--version", 0, "morvel-record (Morvel) " MORVEL_VERSION "\n", ""},
        CommandLineCase{"RecordNoCommand", cRecord, "", 2, "", cRecordUsage},
        CommandLineCase{"RecordUnknownOption", cRecord, "--verbose", 2, "", cRecordUsage},
        CommandLineCase{"RecordHelpWithMore", cRecord, "--help show", 2, "", cRecordUsage},
        CommandLineCase{"RecordVersionWithMore", cRecord, "--version x.mvl", 2, "", cRecordUsage},
        CommandLineCase{"BrainHelp", cBrain, "--help", 0, cBrainUsage, ""},
        CommandLineCase{"BrainShortHelp", cBrain, "-h", 0, cBrainUsage, ""},
        CommandLineCase{"BrainVersion", cBrain, "--version", 0, "pbrain-morvel (Morvel) " MORVEL_VERSION "\n", ""},
        CommandLineCase{"BrainUnknownOption", cBrain, "--offensive", 2, "", cBrainUsage},
        CommandLineCase{"BrainStrayArgument", cBrain, "--defensive 20", 2, "", cBrainUsage}),
    CaseName());

}  // namespace
