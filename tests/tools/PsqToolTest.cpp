#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ToolRun.h"
#include "common/CaseName.h"
#include "engine/GameRecord.h"
#include "engine/MorvelU.h"
#include "engine/TurnPlay.h"
#include "record/GameFile.h"

// morvel-record psq and from-psq: Piskvork's .psq records from saved games and back, run as the
// built tool.
namespace {

namespace fs = std::filesystem;

struct Turn {
    std::int32_t px;
    std::int32_t py;
    std::int32_t sx;
    std::int32_t sy;
};

class PsqTool : public ToolTest {
protected:
    fs::path SavedGame(const std::string& name, std::int32_t boardSize, std::int32_t lineSize, tstrategy strategy,
                       const std::vector<Turn>& turns) const {
        tgameInfo record;
        record.setBoardSize(boardSize);
        record.setLineSize(lineSize);
        record.setStrategy(strategy);
        for (const Turn& turn : turns) {
            record.Moves().Add(TTurn{turn.px, turn.py, turn.sx, turn.sy});
        }
        const fs::path path = folder / name;
        WriteGameFile(path.string(), record);
        return path;
    }
};

TEST_F(PsqTool, PsqPrintsTheHeaderAndEveryStoneInPlayOrder) {
    const Outcome example =
        Run({"psq", SavedGame("example.mvl", 10, 5, stgdefensive, {Turn{5, 5, 6, 5}, Turn{5, 6, 5, 7}})});
    EXPECT_EQ(example.status, 0) << example.out << example.err;
    EXPECT_EQ(example.out, "Piskvorky 10x10, 11:11, 0\n5,5,0\n6,5,0\n5,6,0\n5,7,0\n");

    // A last turn without a reply, the human's win (-1, -1) or a full board (0, 0), is its stone
    // alone; a game with no turns is the header alone.
    EXPECT_EQ(
        Run({"psq", SavedGame("won.mvl", 99, 5, stgofensiveDefensive, {Turn{1, 99, 99, 1}, Turn{2, 98, -1, -1}})}).out,
        "Piskvorky 99x99, 11:11, 0\n1,99,0\n99,1,0\n2,98,0\n");
    EXPECT_EQ(Run({"psq", SavedGame("full.mvl", 3, 3, stgdefensive, {Turn{2, 2, 1, 1}, Turn{3, 3, 0, 0}})}).out,
              "Piskvorky 3x3, 11:11, 0\n2,2,0\n1,1,0\n3,3,0\n");
    EXPECT_EQ(Run({"psq", SavedGame("new.mvl", 20, 5, stgdefensive, {})}).out, "Piskvorky 20x20, 11:11, 0\n");
}

TEST_F(PsqTool, PsqRefusesGamesThatDoNotReplayStoneForStone) {
    const struct {
        fs::path file;
        std::string line;
    } cases[] = {
        {SavedGame("taken.mvl", 10, 5, stgdefensive, {Turn{5, 5, 6, 5}, Turn{6, 5, 7, 7}}),
         "error: turn 2: the human's stone at 6,5 is off the board or on a taken cell\n"},
        {SavedGame("off.mvl", 10, 5, stgdefensive, {Turn{5, 5, 11, 5}}),
         "error: turn 1: the computer's stone at 11,5 is off the board or on a taken cell\n"},
        {SavedGame("zero.mvl", 10, 5, stgdefensive, {Turn{0, 5, 1, 1}}),
         "error: turn 1: the human's stone at 0,5 is off the board or on a taken cell\n"},
        {SavedGame("goes-on.mvl", 10, 5, stgdefensive, {Turn{5, 5, -1, -1}, Turn{6, 6, 7, 7}}),
         "error: turn 1: the computer did not reply, yet the game goes on; the moves would not alternate\n"},
        {SavedGame("large.mvl", 100, 5, stgdefensive, {}), "error: boardSize 100 is outside 3 to 99\n"},
        {Fixture("text.mvl", std::string("hello")), "error: Invalid stream format\n"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Run({"psq", c.file});
        EXPECT_EQ(outcome.status, 1) << c.file;
        EXPECT_EQ(outcome.out, c.line);
    }
}

struct BadRecord {
    const char* name;
    std::string psq;
    std::vector<std::string> options;
    std::string error;
};

void PrintTo(const BadRecord& bad, std::ostream* out) {
    *out << bad.name;
}

class FromPsqRefuses : public PsqTool, public testing::WithParamInterface<BadRecord> {};

// A refused record names its line and writes nothing: a file already at OUT keeps its bytes.
TEST_P(FromPsqRefuses, NamingTheLineAndWritingNothing) {
    const BadRecord& bad = GetParam();
    const fs::path out = Fixture("out.mvl", std::string("old bytes"));
    std::vector<std::string> arguments = {"from-psq", Fixture("bad.psq", bad.psq), out};
    arguments.insert(arguments.end(), bad.options.begin(), bad.options.end());
    const Outcome outcome = Run(arguments);
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    EXPECT_EQ(outcome.out, "error: " + bad.error + "\n");
    EXPECT_EQ(Slurp(out), "old bytes");
}

INSTANTIATE_TEST_SUITE_P(
    Records, FromPsqRefuses,
    testing::Values(
        BadRecord{"Empty", "", {}, "line 1: the record is empty"},
        BadRecord{"NoHeader", "10,10,0\n", {}, "line 1: not a Piskvork record: \"Piskvorky WxH, A:B, H\" expected"},
        BadRecord{
            "OtherProgram", "Renju 15x15\n", {}, "line 1: not a Piskvork record: \"Piskvorky WxH, A:B, H\" expected"},
        BadRecord{"HeaderCut",
                  "Piskvorky 15x15, 11:11\n",
                  {},
                  "line 1: not a Piskvork record: \"Piskvorky WxH, A:B, H\" expected"},
        BadRecord{"StarterNeitherZeroNorOne",
                  "Piskvorky 15x15, 11:11, 2\n",
                  {},
                  "line 1: not a Piskvork record: \"Piskvorky WxH, A:B, H\" expected"},
        BadRecord{"Rectangular",
                  "Piskvorky 20x15, 11:11, 0\n",
                  {},
                  "line 1: the board is 20x15; only square boards are taken"},
        BadRecord{
            "TooSmall", "Piskvorky 2x2, 11:11, 0\n", {}, "line 1: a 2x2 board; the board is 3 to 99 cells a side"},
        BadRecord{"TooLarge",
                  "Piskvorky 100x100, 11:11, 0\n",
                  {},
                  "line 1: a 100x100 board; the board is 3 to 99 cells a side"},
        BadRecord{"DefaultLineTooLong",
                  "Piskvorky 4x4, 11:11, 0\n1,1,0\n",
                  {},
                  "line 1: line size 5 does not fit a 4x4 board: it is the board's size, or 5 up to it (--line)"},
        BadRecord{"LineBelowFive",
                  "Piskvorky 10x10, 11:11, 0\n",
                  {"--line", "4"},
                  "line 1: line size 4 does not fit a 10x10 board: it is the board's size, or 5 up to it (--line)"},
        BadRecord{
            "OffTheBoard", "Piskvorky 10x10, 11:11, 0\n1,1,0\n11,1,0\n", {}, "line 3: 11,1 is off the 10x10 board"},
        BadRecord{"ZeroIsOffTheBoard", "Piskvorky 10x10, 11:11, 0\n0,5,0\n", {}, "line 2: 0,5 is off the 10x10 board"},
        BadRecord{"Taken", "Piskvorky 10x10, 11:11, 0\n1,1,0\n2,2,0\n1,1,0\n", {}, "line 4: 1,1 is already taken"},
        BadRecord{
            "BrokenMove", "Piskvorky 10x10, 11:11, 0\n1,1,0\n5,x,0\n", {}, "line 3: a move is x,y or x,y,time: 5,x,0"},
        BadRecord{
            "FourFields", "Piskvorky 10x10, 11:11, 0\n5,5,0,7\n", {}, "line 2: a move is x,y or x,y,time: 5,5,0,7"},
        // A line longer than any record's is refused before it is all read: a million bytes of
        // one name after the moves.
        BadRecord{"LineLongerThanARecordHolds",
                  "Piskvorky 10x10, 11:11, 0\n1,1,0\n" + std::string(1000000, 'n') + "\n",
                  {},
                  "line 3: the line is longer than 4096 bytes"},
        // Lines are counted with CR LF ends and blank lines alike.
        BadRecord{"LinesCountedAcrossBlankLines",
                  "Piskvorky 10x10, 11:11, 0\r\n1,1,0\r\n\r\n1,1,0\r\n",
                  {},
                  "line 4: 1,1 is already taken"}),
    CaseName());

TEST_F(PsqTool, FromPsqReadsPiskvorksRecords) {
    const fs::path out = folder / "game.mvl";
    // As Gomocup publishes them: CR LF, the time of every move, the players, the error code and
    // the rule after the moves.
    const std::string gomocup =
        "Piskvorky 20x20, 11:11, 0\r\n10,10,0\r\n11,10,0\r\n10,12,32098\r\n1,1,6\r\nYIXIN18.zip\r\nBENJAMIN.zip\r\n"
        "-1\r\n1,Renju\r\n";
    Outcome outcome = Run({"from-psq", Fixture("gomocup.psq", gomocup), out});
    EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(Run({"show", out}).out, "ok lineSize=5 boardSize=20 strategy=1 turns=10,10,11,10;10,12,1,1\n");

    // A last move without a reply gets (-1, -1); the header's blanks are optional, as for Piskvork.
    outcome = Run({"from-psq", Fixture("odd.psq", std::string("Piskvorky 15x15,0:0,1\n8,8\n9,9,100\n7,7,0\n")), out,
                   "--defensive", "--line", "7"});
    EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
    EXPECT_EQ(Run({"show", out}).out, "ok lineSize=7 boardSize=15 strategy=0 turns=8,8,9,9;7,7,-1,-1\n");

    outcome = Run({"from-psq", Fixture("none.psq", std::string("Piskvorky 3x3, 11:11, 0\n-1\n")), out, "--line", "3"});
    EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
    EXPECT_EQ(Run({"show", out}).out, "ok lineSize=3 boardSize=3 strategy=1 turns=\n");
}

// On a 3 x 3 board with line 3 the human's ninth stone fills the board. Without a line it is
// recorded as the game records it, (0, 0); completing one, as (-1, -1).
TEST_F(PsqTool, FromPsqRecordsALastStoneAsTheGameWould) {
    const fs::path out = folder / "game.mvl";
    // Rows . H C / C H H / H C C, then the human at (1, 1): no line for either side.
    Outcome outcome = Run({"from-psq",
                           Fixture("tie.psq", std::string("Piskvorky 3x3, 11:11, 0\n2,1\n3,1\n2,2\n1,2\n3,2\n2,3\n1,3\n"
                                                          "3,3\n1,1\n")),
                           out, "--line", "3"});
    EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
    EXPECT_EQ(Run({"show", out}).out,
              "ok lineSize=3 boardSize=3 strategy=1 turns=2,1,3,1;2,2,1,2;3,2,2,3;1,3,3,3;1,1,0,0\n");
    // Rows H H . / C C H / H C C, then the human at (3, 1) completes the top row.
    outcome =
        Run({"from-psq",
             Fixture("won.psq", std::string("Piskvorky 3x3, 11:11, 0\n1,1\n1,2\n2,1\n2,2\n3,2\n2,3\n1,3\n3,3\n3,1\n")),
             out, "--line", "3"});
    EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
    EXPECT_EQ(Run({"show", out}).out,
              "ok lineSize=3 boardSize=3 strategy=1 turns=1,1,1,2;2,1,2,2;3,2,2,3;1,3,3,3;3,1,-1,-1\n");
}

TEST_F(PsqTool, FromPsqOptionsThatCannotBeUnderstoodPrintTheUsage) {
    const fs::path psq = Fixture("game.psq", std::string("Piskvorky 10x10, 11:11, 0\n"));
    const fs::path out = folder / "game.mvl";
    for (const std::vector<std::string>& options : std::vector<std::vector<std::string>>{{"--line"},
                                                                                         {"--line", "x"},
                                                                                         {"--line", "100"},
                                                                                         {"--line", "2"},
                                                                                         {"--line", "5x"},
                                                                                         {"--offensive"},
                                                                                         {"5"}}) {
        const Outcome outcome = Run([&] {
            std::vector<std::string> arguments = {"from-psq", psq, out};
            arguments.insert(arguments.end(), options.begin(), options.end());
            return arguments;
        }());
        EXPECT_EQ(outcome.status, 2) << testing::PrintToString(options);
        EXPECT_NE(outcome.err.find("usage: morvel-record"), std::string::npos);
        EXPECT_FALSE(fs::exists(out));
    }
    EXPECT_EQ(Run({"from-psq", psq}).status, 2);
    EXPECT_EQ(Run({"psq"}).status, 2);
    EXPECT_EQ(Run({"from-psq", folder / "missing.psq", out}).out,
              "error: Cannot open file " + (folder / "missing.psq").string() + "\n");
}

// The board that a .psq's move lines make: odd stones the human's, even ones the computer's.
std::vector<std::vector<int>> BoardOfPsq(const std::string& psq, std::int32_t boardSize) {
    std::vector<std::vector<int>> board(boardSize + 1, std::vector<int>(boardSize + 1, 0));
    std::istringstream lines(psq);
    std::string line;
    std::getline(lines, line);
    int stone = 0;
    while (std::getline(lines, line)) {
        int x = 0;
        int y = 0;
        int time = -1;
        EXPECT_EQ(std::sscanf(line.c_str(), "%d,%d,%d", &x, &y, &time), 3) << line;
        EXPECT_EQ(time, 0);
        board[x][y] = stone++ % 2 == 0 ? cHuman : cComputer;
    }
    return board;
}

struct RoundTrip {
    std::int32_t boardSize;
    std::int32_t lineSize;
    int turnsLimit;  // 0: to the end of the game
};

// Games played by the engine with random human moves, saved, turned into a .psq and back with
// their own line size and strategy: the same turns, and a board that the game rebuilds from the
// new file exactly as the .psq shows it.
TEST_F(PsqTool, SavedGamesComeBackThroughPsqUnchanged) {
    std::mt19937 random(12);
    const RoundTrip trips[] = {{3, 3, 0},  {4, 4, 0},  {5, 5, 0},   {6, 5, 0},   {10, 5, 0}, {12, 12, 0},
                               {20, 5, 0}, {20, 5, 7}, {37, 9, 30}, {99, 5, 12}, {99, 99, 3}};
    int game = 0;
    for (const RoundTrip& trip : trips)
        for (tstrategy strategy : {stgdefensive, stgofensiveDefensive}) {
            SCOPED_TRACE(testing::Message() << trip.boardSize << " x " << trip.boardSize << ", line " << trip.lineSize
                                            << ", strategy " << int{strategy});
            tmorvelGame played(trip.boardSize, trip.lineSize);
            played.SetStrategy(strategy);
            for (int turn = 0; (trip.turnsLimit == 0 || turn < trip.turnsLimit) && !played.IsGameOver(); ++turn) {
                std::int32_t x = 0;
                std::int32_t y = 0;
                do {
                    x = std::uniform_int_distribution<std::int32_t>(1, trip.boardSize)(random);
                    y = std::uniform_int_distribution<std::int32_t>(1, trip.boardSize)(random);
                } while (played.GetCell(x, y) != 0);
                PlayTurn(played, x, y);
            }
            tgameInfo saved;
            saved.GetGameInfo(played);
            const fs::path original = folder / ("game" + std::to_string(++game) + ".mvl");
            WriteGameFile(original.string(), saved);

            const Outcome psq = Run({"psq", original});
            ASSERT_EQ(psq.status, 0) << psq.out;
            const fs::path back = folder / "back.mvl";
            std::vector<std::string> arguments = {"from-psq", Fixture("game.psq", psq.out), back, "--line",
                                                  std::to_string(trip.lineSize)};
            if (strategy == stgdefensive) arguments.push_back("--defensive");
            const Outcome fromPsq = Run(arguments);
            ASSERT_EQ(fromPsq.status, 0) << fromPsq.out << fromPsq.err;
            EXPECT_EQ(Run({"show", back}).out, Run({"show", original}).out);

            tgameInfo reread;
            ReadGameFile(back.string(), reread);
            const auto rebuilt = tmorvelGame::CreateFromInfo(reread);
            const auto board = BoardOfPsq(psq.out, trip.boardSize);
            for (std::int32_t y = 1; y <= trip.boardSize; ++y)
                for (std::int32_t x = 1; x <= trip.boardSize; ++x) {
                    ASSERT_EQ(rebuilt->GetCell(x, y), board[x][y]) << x << "," << y;
                    ASSERT_EQ(played.GetCell(x, y), board[x][y]) << x << "," << y;
                }
        }
}

}  // namespace
