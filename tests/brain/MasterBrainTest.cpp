#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "BrainProcess.h"
#include "common/CaseName.h"

// pbrain-morvel --master over pipes: the protocol's answers are those of the plain brain, ABOUT
// names Morvel Master, INFO is read and never answered, and its moves take the win in one and
// block the opponent's.
namespace {

const std::string cMasterAbout = "name=\"Morvel Master\", version=\"" MORVEL_VERSION
                                 "\", author=\"Morvel developers\", style=\"threat and alpha-beta search\"\n";

// A short time per move, so that the scripts run quickly.
const std::string cQuick = "INFO timeout_turn 60\r\n";

struct MasterScriptCase {
    const char* name;
    std::string script;
    std::string answers;
};

void PrintTo(const MasterScriptCase& scriptCase, std::ostream* out) {
    *out << scriptCase.name;
}

// A BOARD of stones given as "x,y,field" lines.
std::string Board(std::initializer_list<const char*> lines) {
    std::string board = "BOARD\r\n";
    for (const char* line : lines) board += std::string(line) + "\r\n";
    return board + "DONE\r\n";
}

class MasterBrainScript : public testing::TestWithParam<MasterScriptCase> {};

TEST_P(MasterBrainScript, AnswersAsTheProtocolSays) {
    const MasterScriptCase& scriptCase = GetParam();
    const BrainRun run = RunBrain(cQuick + scriptCase.script, {"--master"});
    EXPECT_EQ(run.out, scriptCase.answers);
    EXPECT_EQ(run.status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, MasterBrainScript,
    testing::Values(
        MasterScriptCase{"AboutNamesMaster", "ABOUT\r\n", cMasterAbout},
        MasterScriptCase{"InfoIsReadAndNeverAnswered",
                         "INFO timeout_turn 0\r\nINFO timeout_match 180000\r\nINFO time_left 179000\r\n"
                         "INFO max_memory 83886080\r\nINFO max_memory 99999999999999\r\nINFO time_left x\r\n"
                         "INFO\r\nINFO rule 1\r\nABOUT\r\n",
                         cMasterAbout},
        MasterScriptCase{"NothingBeforeStart", "TURN 1,1\r\nBEGIN\r\nBOARD\r\n1,1,1\r\nDONE\r\n",
                         "ERROR TURN before START\nERROR BEGIN before START\nERROR BOARD before START\n"},
        MasterScriptCase{"BeginOnAnEmptyBoardTakesTheMiddle", "START 15\r\nBEGIN\r\n", "OK\n7,7\n"},
        // Its own four, blocked at one end: the other end wins; the opponent's four can wait.
        MasterScriptCase{"TakesTheWinInOne",
                         "START 15\r\n" + Board({"2,2,2", "3,2,1", "4,2,1", "5,2,1", "6,2,1", "2,9,1", "3,9,2", "4,9,2",
                                                 "5,9,2", "6,9,2"}),
                         "OK\n7,2\n"},
        MasterScriptCase{"BlocksTheFourWithAGap",
                         "START 15\r\n" + Board({"3,7,2", "4,7,2", "6,7,2", "7,7,2", "9,9,1", "10,10,1"}), "OK\n5,7\n"},
        MasterScriptCase{"StonesOnTakenCellsAreRefused", "START 15\r\nBEGIN\r\nTURN 7,7\r\n",
                         "OK\n7,7\nERROR TURN 7,7 is already taken\n"},
        MasterScriptCase{"FiveOnTheBoardEndsTheGame",
                         "START 20\r\n" + Board({"0,0,2", "1,1,2", "2,2,2", "3,3,2", "4,4,2"}) + "BEGIN\r\n",
                         "OK\nERROR the game is over: there are five in a row\n"
                         "ERROR the game is over: there are five in a row\n"},
        MasterScriptCase{"EndExitsAtOnce", "START 20\r\nEND\r\nBEGIN\r\n", "OK\n"}),
    CaseName());

TEST(MasterBrainProgram, MasterAndDefensiveTogetherAreRefused) {
    EXPECT_EQ(RunBrain("ABOUT\r\n", {"--master", "--defensive"}).status, 2);
    EXPECT_EQ(RunBrain("ABOUT\r\n", {"--defensive", "--master"}).status, 2);
}

}  // namespace
