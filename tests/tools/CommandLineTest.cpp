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
#include "common/ToolProcessTest.h"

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

class CommandLine : public TToolProcessTest, public testing::WithParamInterface<CommandLineCase> {
protected:
    CommandLine() : TToolProcessTest(GetParam().program, "morvel-command-line-") {}
};

TEST_P(CommandLine, FollowsTheConventions) {
    const CommandLineCase& tested = GetParam();
    const Outcome outcome = RunCommand(Quoted(tested.program) + " " + tested.arguments);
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
const std::string cBrainUsage = "usage: pbrain-morvel [--defensive | --master [--level N]]\n";
const std::string cMatch = MORVEL_MATCH_TOOL;
const std::string cMatchUsage = "usage: morvel-match [options] BRAIN1 BRAIN2\n";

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
        CommandLineCase{"BrainStrayArgument", cBrain, "--defensive 20", 2, "", cBrainUsage},
        CommandLineCase{"MatchHelp", cMatch, "--help", 0, cMatchUsage, ""},
        CommandLineCase{"MatchVersion", cMatch, "--version", 0, "morvel-match (Morvel) " MORVEL_VERSION "\n", ""},
        CommandLineCase{"MatchNoBrains", cMatch, "", 2, "", cMatchUsage},
        CommandLineCase{"MatchUnknownOption", cMatch, "--frobnicate 1 a b", 2, "", cMatchUsage}),
    CaseName());

}  // namespace
