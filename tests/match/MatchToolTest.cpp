#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/CaseName.h"
#include "common/ToolProcessTest.h"
#include "engine/GameRecord.h"
#include "record/PsqRecord.h"
#include "tools/match/Openings.h"

// Whole matches of the built morvel-match: pbrain-morvel against itself and against fake brains
// that crash, stay silent, think too long or play what they must not, start failures, the
// protocol as a brain sees it, the saved records, several games at once and the early stop.
namespace {

const std::string cTool = MORVEL_MATCH_TOOL;
const std::string cMorvel = PBRAIN_MORVEL;
const std::string cFakes = FAKE_BRAINS;

std::string Fake(const std::string& mode) {
    return cFakes + "/pbrain-fake-" + mode;
}

std::vector<std::string> Lines(const std::string& text, const std::string& prefix = "") {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    return lines;
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Each test in a scratch folder of its own, removed afterwards.
class MatchTool : public TToolProcessTest {
protected:
    MatchTool() : TToolProcessTest(cTool, "morvel-match-test-") {}

    // environment holds NAME=value words put before the command.
    Outcome Run(const std::vector<std::string>& arguments, const std::string& environment = "") const {
        return RunProgram(arguments, environment);
    }
};

// A book's openings are dealt as the built-in ones are, each to two games, and every game begins
// with the book's stones for that opening.
TEST_F(MatchTool, PlaysTheOpeningsOfABook) {
    const std::filesystem::path book = folder / "book.txt";
    std::ofstream(book) << "# three openings\n5,5 6,6 5,6\n2,2 9,9\n5,5 5,6 6,6 6,5\n";
    const std::filesystem::path records = folder / "records";
    const Outcome outcome = Run({"--games", "6", "--board", "10", "--openings", book.string(), "--psq",
                                 records.string(), cMorvel, cMorvel + " --defensive"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_TRUE(Has(outcome.out, "openings of " + book.string() + ", seed 1\n")) << outcome.out;
    EXPECT_TRUE(Has(outcome.out, "\nThinking: brain 1 ")) << outcome.out;
    const std::vector<std::vector<TProtocolCell>> openings = {
        {{4, 4}, {5, 5}, {4, 5}}, {{1, 1}, {8, 8}}, {{4, 4}, {4, 5}, {5, 5}, {5, 4}}};
    const TOpeningSchedule schedule(1, openings.size());
    const std::regex gameLine(R"(Game (\d): .*, opening (\d+): )");
    std::size_t games = 0;
    for (const std::string& line : Lines(outcome.out, "Game ")) {
        std::smatch match;
        ASSERT_TRUE(std::regex_search(line, match, gameLine)) << line;
        const std::size_t game = std::stoul(match[1]) - 1;
        const std::size_t opening = std::stoul(match[2]) - 1;
        EXPECT_EQ(opening, schedule.OpeningOfGame(game)) << line;
        char name[32];
        std::snprintf(name, sizeof name, "game-%04zu.psq", game + 1);
        std::ifstream record(records / name);
        std::string text((std::istreambuf_iterator<char>(record)), std::istreambuf_iterator<char>());
        // Piskvork's records are 1-based x,y,time, one stone a line after the heading.
        std::vector<std::string> stones = Lines(text);
        ASSERT_GT(stones.size(), openings[opening].size()) << text;
        for (std::size_t i = 0; i < openings[opening].size(); ++i) {
            const TProtocolCell cell = openings[opening][i];
            EXPECT_EQ(stones[i + 1].rfind(std::to_string(cell.x + 1) + "," + std::to_string(cell.y + 1) + ",", 0), 0u)
                << name << ": " << stones[i + 1];
        }
        ++games;
    }
    EXPECT_EQ(games, 6u);
}

TEST_F(MatchTool, PlaysMorvelAgainstItselfAndSavesEveryGame) {
    const std::filesystem::path records = folder / "records";
    const Outcome outcome = Run({"--games", "4", "--board", "10", "--time", "1000", "--seed", "3", "--psq",
                                 records.string(), cMorvel, cMorvel + " --defensive"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    const std::vector<std::string> games = Lines(outcome.out, "Game ");
    ASSERT_EQ(games.size(), 4u) << outcome.out;
    EXPECT_TRUE(Has(outcome.out, "Brain 1: " + cMorvel + "\n"));
    EXPECT_TRUE(Has(outcome.out, "Brain 2: " + cMorvel + " --defensive\n"));
    EXPECT_TRUE(Has(outcome.out, "in 4 games\n"));
    EXPECT_TRUE(Has(outcome.out, "\nFaults: brain 1 none; brain 2 none\n"));
    EXPECT_TRUE(Has(outcome.out, "\nElo difference: "));

    // Colours alternate, and each opening is played twice.
    const std::regex gameLine(
        R"(Game (\d): brain (\d) \(black\) vs brain (\d) \(white\), opening (\d+): .*, (\d+) stones)");
    const TOpeningSchedule schedule(3, BuiltInOpenings().size());
    for (std::size_t i = 0; i < games.size(); ++i) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(games[i], match, gameLine)) << games[i];
        EXPECT_EQ(match[1], std::to_string(i + 1));
        EXPECT_EQ(match[2], i % 2 == 0 ? "1" : "2");
        EXPECT_EQ(match[3], i % 2 == 0 ? "2" : "1");
        const std::size_t opening = std::stoul(match[4]) - 1;
        EXPECT_EQ(opening, schedule.OpeningOfGame(i));

        // The record replays the game from its opening, with as many stones as the line says.
        std::ifstream psq(records / ("game-000" + std::to_string(i + 1) + ".psq"), std::ios::binary);
        ASSERT_TRUE(psq) << "no record of game " << i + 1;
        tgameInfo record;
        RecordFromPsq(psq, 5, stgofensiveDefensive, record);
        std::vector<std::pair<int, int>> stones;
        for (std::size_t turn = 0; turn < record.Moves().Count(); ++turn) {
            const TTurn played = record.Moves().Item(turn);
            stones.emplace_back(played.px - 1, played.py - 1);
            if (played.sx > 0) stones.emplace_back(played.sx - 1, played.sy - 1);
        }
        EXPECT_EQ(std::to_string(stones.size()), match[5].str());
        std::vector<std::pair<int, int>> openingStones;
        for (const TProtocolCell& stone : PlaceOpening(BuiltInOpenings()[opening], 10))
            openingStones.emplace_back(stone.x, stone.y);
        ASSERT_GE(stones.size(), openingStones.size());
        EXPECT_EQ(decltype(stones)(stones.begin(), stones.begin() + openingStones.size()), openingStones);
    }
}

struct FaultCase {
    const char* name;
    const char* mode;
    const char* environment;
    bool faultyFirst;
    const char* reason;  // after "brain N wins, "
    const char* faults;  // the faulty brain's count
};

class MatchFaults : public MatchTool, public testing::WithParamInterface<FaultCase> {};

TEST_P(MatchFaults, LoseTheGameForTheBrainAtFault) {
    const FaultCase& tested = GetParam();
    const std::string faulty = Fake(tested.mode);
    const Outcome outcome = Run({"--games", "2", "--board", "10", "--time", "100", "--tolerance", "150",
                                 tested.faultyFirst ? faulty : cMorvel, tested.faultyFirst ? cMorvel : faulty},
                                tested.environment);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::string bad = tested.faultyFirst ? "brain 1" : "brain 2";
    const std::string good = tested.faultyFirst ? "brain 2" : "brain 1";
    const std::vector<std::string> games = Lines(outcome.out, "Game ");
    ASSERT_EQ(games.size(), 2u) << outcome.out;
    for (const std::string& game : games) {
        EXPECT_TRUE(Has(game, ": " + good + " wins, " + std::regex_replace(tested.reason, std::regex("BAD"), bad)))
            << game;
    }
    EXPECT_TRUE(Has(outcome.out, tested.faultyFirst ? "0 wins, 0 draws, 2 losses" : "2 wins, 0 draws, 0 losses"))
        << outcome.out;
    EXPECT_TRUE(Has(outcome.out, tested.faultyFirst ? std::string("Faults: brain 1 ") + tested.faults + "; brain 2 none"
                                                    : std::string("Faults: brain 1 none; brain 2 ") + tested.faults))
        << outcome.out;
}

INSTANTIATE_TEST_SUITE_P(
    MatchTool, MatchFaults,
    testing::Values(FaultCase{"Crash", "crash", "", false, "crash: BAD was killed by signal 6", "2 crashes"},
                    FaultCase{"CrashAsBrainOne", "crash", "", true, "crash: BAD was killed by signal 6", "2 crashes"},
                    FaultCase{"Silent", "silent", "", false, "timeout: BAD did not answer within 250 ms", "2 timeouts"},
                    FaultCase{"TooSlow", "slow", "FAKE_BRAIN_DELAY=600", true,
                              "timeout: BAD did not answer within 250 ms", "2 timeouts"},
                    FaultCase{"TakenCell", "occupied", "", false, "illegal move: BAD played ", "2 illegal moves"},
                    FaultCase{"OffTheBoard", "offboard", "", false,
                              "illegal move: BAD played 10,0, off the 10x10 board", "2 illegal moves"},
                    FaultCase{"NotAMove", "garbage", "", false,
                              "illegal move: BAD answered \"hello there\", which is not a move", "2 illegal moves"},
                    FaultCase{"Error", "error", "", true, "error: BAD answered \"ERROR out of ideas\"", "2 errors"}),
    CaseName());

TEST_F(MatchTool, ABrainWithinItsTimeOrSuggestingItsMovesPlaysOn) {
    const Outcome slow =
        Run({"--games", "2", "--board", "10", "--time", "300", cMorvel, Fake("slow")}, "FAKE_BRAIN_DELAY=20");
    ASSERT_EQ(slow.status, 0) << slow.err;
    EXPECT_TRUE(Has(slow.out, "Faults: brain 1 none; brain 2 none")) << slow.out;
    EXPECT_EQ(Lines(slow.out, "Game ").size(), 2u);

    const Outcome suggesting = Run({"--games", "2", "--board", "10", cMorvel, Fake("suggest")});
    ASSERT_EQ(suggesting.status, 0) << suggesting.err;
    EXPECT_TRUE(Has(suggesting.out, "Faults: brain 1 none; brain 2 none")) << suggesting.out;
    EXPECT_TRUE(Has(suggesting.out, "five in a row")) << suggesting.out;
}

TEST_F(MatchTool, ABrainPastItsTimeForTheGameLosesOnTime) {
    // Well within the time per move, but not within what is left of the game's.
    const Outcome outcome = Run({"--games", "1", "--board", "10", "--time", "5000", "--match-time", "100",
                                 "--tolerance", "50", cMorvel, Fake("slow")},
                                "FAKE_BRAIN_DELAY=400");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_TRUE(Has(outcome.out, "brain 1 wins, timeout: brain 2 did not answer within 150 ms")) << outcome.out;
    EXPECT_TRUE(Has(outcome.out, "Time: 5000 ms a move, 100 ms a game, 50 ms tolerance\n")) << outcome.out;
}

struct StartCase {
    const char* name;
    const char* brain;  // a fake's mode, or a path when it holds a "/"
    const char* message;
};

class MatchStartFailures : public MatchTool, public testing::WithParamInterface<StartCase> {};

TEST_P(MatchStartFailures, StopTheMatchNamingTheBrain) {
    const std::string brain = Has(GetParam().brain, "/") ? std::string(GetParam().brain) : Fake(GetParam().brain);
    const Outcome outcome = Run({"--games", "4", "--board", "10", "--start-time", "300", cMorvel, brain});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "morvel-match: brain 2 (" + brain + ") " + GetParam().message + "\n");
    EXPECT_FALSE(Has(outcome.out, "Score:")) << outcome.out;
}

INSTANTIATE_TEST_SUITE_P(
    MatchTool, MatchStartFailures,
    testing::Values(StartCase{"Missing", "/no/such/pbrain-x",
                              "cannot be started: cannot run /no/such/pbrain-x: No such file or directory"},
                    StartCase{"RefusesTheBoard", "picky", "refused START 10: \"ERROR only 20x20 boards\""},
                    StartCase{"NeverAnswers", "mute", "did not answer START 10 within 300 ms"}),
    CaseName());

// The fake brain logs its folder, its process id and every line it is sent.
TEST_F(MatchTool, TalksToABrainAsAManagerDoes) {
    const std::filesystem::path log = folder / "brain.log";
    const Outcome outcome =
        Run({"--games", "2", "--board", "10", "--time", "150", "--no-openings", cMorvel, Fake("legal")},
            "FAKE_BRAIN_LOG=" + Quoted(log.string()));
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::vector<std::string> lines = Lines(Slurp(log));
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind("cwd ", 0) == 0) starts.push_back(i);
    ASSERT_EQ(starts.size(), 2u) << Slurp(log);
    starts.push_back(lines.size());

    std::vector<std::string> folders;
    for (int game = 0; game < 2; ++game) {
        const std::vector<std::string> seen(lines.begin() + starts[game], lines.begin() + starts[game + 1]);
        ASSERT_GE(seen.size(), 12u);
        folders.push_back(seen[0].substr(4));
        EXPECT_EQ(seen[2], "START 10");
        const std::vector<std::string> limits(seen.begin() + 3, seen.begin() + 9);
        EXPECT_EQ(limits,
                  (std::vector<std::string>{"INFO timeout_turn 150", "INFO timeout_match 15000", "INFO time_left 15000",
                                            "INFO max_memory 0", "INFO game_type 1", "INFO rule 0"}));
        EXPECT_EQ(seen[9], "INFO time_left 15000");
        if (game == 0) {
            // White: the whole position once, black's first stone as the opponent's, then turns.
            EXPECT_EQ(seen[10], "BOARD");
            EXPECT_TRUE(std::regex_match(seen[11], std::regex(R"(\d,\d,2)"))) << seen[11];
            EXPECT_EQ(seen[12], "DONE");
        } else {
            EXPECT_EQ(seen[10], "BEGIN");
        }
        EXPECT_TRUE(std::regex_match(seen[seen.size() - 3], std::regex(R"(INFO time_left \d+)")));
        EXPECT_TRUE(std::regex_match(seen[seen.size() - 2], std::regex(R"(TURN \d,\d)")));
        EXPECT_EQ(seen.back(), "END");
    }
    // Each game's brain had a temporary folder of its own, gone once the match is over.
    EXPECT_NE(folders[0], folders[1]);
    for (const std::string& brainFolder : folders) {
        EXPECT_TRUE(Has(brainFolder, "morvel-match-")) << brainFolder;
        EXPECT_FALSE(std::filesystem::exists(brainFolder));
    }
}

TEST_F(MatchTool, SeveralGamesAtOnceGiveTheSameResults) {
    const std::vector<std::string> match = {"--games", "8", "--board", "15", cMorvel, cMorvel + " --defensive"};
    std::vector<std::string> atOnce = match;
    atOnce.insert(atOnce.begin(), {"--concurrency", "4"});
    const Outcome one = Run(match);
    const Outcome four = Run(atOnce);
    ASSERT_EQ(one.status, 0) << one.err;
    ASSERT_EQ(four.status, 0) << four.err;
    std::vector<std::string> oneGames = Lines(one.out, "Game ");
    std::vector<std::string> fourGames = Lines(four.out, "Game ");
    std::sort(fourGames.begin(), fourGames.end());
    std::sort(oneGames.begin(), oneGames.end());
    EXPECT_EQ(fourGames, oneGames);
    EXPECT_EQ(Lines(four.out, "Brain 1 against"), Lines(one.out, "Brain 1 against"));
}

TEST_F(MatchTool, StopsOnceTheSequentialTestDecides) {
    // Two copies of the same brain: the results cannot bear out a 150 Elo difference.
    const Outcome outcome = Run({"--games", "400", "--board", "20", "--concurrency", "2", "--sprt",
                                 "elo0=0,elo1=150,alpha=0.05,beta=0.05", cMorvel, cMorvel});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_LT(Lines(outcome.out, "Game ").size(), 400u);
    EXPECT_TRUE(Has(outcome.out, "SPRT (elo0=0.0, elo1=150.0, alpha=0.050, beta=0.050): LLR -") &&
                Has(outcome.out, ", bounds -2.94 and 2.94: H0 accepted\n"))
        << outcome.out;
}

TEST_F(MatchTool, HelpVersionAndWrongUsage) {
    const Outcome help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: morvel-match [options] BRAIN1 BRAIN2\n", 0), 0u);
    EXPECT_TRUE(Has(help.out, "--concurrency N"));
    EXPECT_EQ(help.err, "");

    const Outcome version = Run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("morvel-match (Morvel) ") + MORVEL_VERSION + "\n");

    for (const std::vector<std::string>& wrong : std::vector<std::vector<std::string>>{
             {}, {cMorvel}, {"--board", "4", cMorvel, cMorvel}, {"--frobnicate", "1", cMorvel, cMorvel}}) {
        const Outcome outcome = Run(wrong);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.out, "");
        EXPECT_TRUE(Has(outcome.err, "usage: morvel-match")) << outcome.err;
    }
}

}  // namespace
