#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "BrainProcess.h"
#include "common/CaseName.h"
#include "engine/master/MasterLevels.h"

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

// pbrain-morvel --master --level N: ABOUT names the level, every level keeps the protocol and its
// forced moves, and a level below the top answers the same game the same way on every run.
std::string LevelAbout(const std::string& name) {
    return "name=\"" + name +
           "\", version=\"" MORVEL_VERSION "\", author=\"Morvel developers\", style=\"threat and alpha-beta search\"\n";
}

struct LevelScriptCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string script;
    std::string answers;
};

void PrintTo(const LevelScriptCase& scriptCase, std::ostream* out) {
    *out << scriptCase.name;
}

class MasterLevelScript : public testing::TestWithParam<LevelScriptCase> {};

TEST_P(MasterLevelScript, AnswersAsTheProtocolSays) {
    const LevelScriptCase& scriptCase = GetParam();
    const BrainRun run = RunBrain(cQuick + scriptCase.script, scriptCase.arguments);
    EXPECT_EQ(run.out, scriptCase.answers);
    EXPECT_EQ(run.status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, MasterLevelScript,
    testing::Values(LevelScriptCase{"AboutNamesTheWeakestLevel",
                                    {"--master", "--level", "1"},
                                    "ABOUT\r\n",
                                    LevelAbout("Morvel Master, level 1 (" + std::string(MasterLevel(1).name) + ")")},
                    LevelScriptCase{"AboutNamesTheTopLevel",
                                    {"--level", std::to_string(cMasterLevelCount), "--master"},
                                    "ABOUT\r\n",
                                    LevelAbout("Morvel Master, level " + std::to_string(cMasterLevelCount) + " (" +
                                               MasterLevel(cMasterLevelCount).name + ")")},
                    LevelScriptCase{"WeakestTakesTheWinInOne",
                                    {"--master", "--level", "1"},
                                    "START 15\r\n" + Board({"2,2,2", "3,2,1", "4,2,1", "5,2,1", "6,2,1", "2,9,1",
                                                            "3,9,2", "4,9,2", "5,9,2", "6,9,2"}),
                                    "OK\n7,2\n"},
                    LevelScriptCase{"WeakestBlocksTheFourWithAGap",
                                    {"--master", "--level", "1"},
                                    "START 15\r\n" + Board({"3,7,2", "4,7,2", "6,7,2", "7,7,2", "9,9,1", "10,10,1"}),
                                    "OK\n5,7\n"},
                    LevelScriptCase{
                        "LevelBeginsInTheMiddle", {"--master", "--level", "2"}, "START 15\r\nBEGIN\r\n", "OK\n7,7\n"},
                    LevelScriptCase{"LevelRefusesATakenCell",
                                    {"--master", "--level", "3"},
                                    "START 15\r\nBEGIN\r\nTURN 7,7\r\n",
                                    "OK\n7,7\nERROR TURN 7,7 is already taken\n"}),
    CaseName());

TEST(MasterLevelProgram, PlaysTheSameGameOnEveryRun) {
    const std::string game = cQuick + "START 20\r\nTURN 10,10\r\nTURN 11,11\r\nTURN 9,11\r\nTURN 12,9\r\n";
    // The levels that think longest are tried in master_tests; each run here is a process of its own.
    for (std::int32_t level = 1; level < cMasterLevelCount && MasterLevel(level).nodes <= 5000; ++level) {
        const std::vector<std::string> arguments{"--master", "--level", std::to_string(level)};
        const BrainRun once = RunBrain(game, arguments);
        EXPECT_EQ(once.status, 0);
        EXPECT_EQ(once.out.substr(0, 3), "OK\n") << level;
        EXPECT_EQ(RunBrain(game, arguments).out, once.out) << level;
    }
}

struct RefusedLevelCase {
    const char* name;
    std::vector<std::string> arguments;
};

class MasterLevelRefused : public testing::TestWithParam<RefusedLevelCase> {};

TEST_P(MasterLevelRefused, WithTheUsage) {
    EXPECT_EQ(RunBrain("ABOUT\r\n", GetParam().arguments).status, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, MasterLevelRefused,
    testing::Values(RefusedLevelCase{"WithoutMaster", {"--level", "1"}},
                    RefusedLevelCase{"WithDefensive", {"--defensive", "--level", "1"}},
                    RefusedLevelCase{"Zero", {"--master", "--level", "0"}},
                    RefusedLevelCase{"AboveTheTop", {"--master", "--level", std::to_string(cMasterLevelCount + 1)}},
                    RefusedLevelCase{"NotANumber", {"--master", "--level", "top"}},
                    RefusedLevelCase{"Missing", {"--master", "--level"}},
                    RefusedLevelCase{"Twice", {"--master", "--level", "1", "--level", "2"}}),
    CaseName());

TEST(MasterBrainProgram, MasterAndDefensiveTogetherAreRefused) {
    EXPECT_EQ(RunBrain("ABOUT\r\n", {"--master", "--defensive"}).status, 2);
    EXPECT_EQ(RunBrain("ABOUT\r\n", {"--defensive", "--master"}).status, 2);
}

}  // namespace
