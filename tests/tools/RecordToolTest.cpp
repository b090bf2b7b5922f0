/*
 * Exercises the morvel-record program from the outside: a test writes bytes into its scratch
 * folder, runs a command on them and compares the exit status and the exact text printed. Status 0
 * means success, 1 a file the tool could not handle, with an "error: " line on standard output,
 * and 2 wrong arguments, with the usage on the error stream. Most tests build on ExampleFile(), so
 * a change to that fixture also changes the texts expected here.
 */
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
#include "ToolRun.h"

namespace fs = std::filesystem;

namespace {

using RecordTool = ToolTest;

TEST_F(RecordTool, ShowPrintsTheGameOnOneLine) {
    const Outcome example = Run({"show", Fixture("example.mvl", ExampleFile())});
    EXPECT_EQ(example.status, 0);
    EXPECT_EQ(example.out, "ok lineSize=5 boardSize=10 strategy=0 turns=5,5,6,5;5,6,5,7\n");

    // The size 200 is stored as tag 03 and two bytes, low byte first: C8 00. Taken as a single
    // signed byte, C8 would be -56. With no turns the line still ends in an empty "turns=".
    const Bytes noTurns = Header() + Begin() + Prop("lineSize", "02 05") + Prop("boardSize", "03 C8 00") +
                          Ident("strategy", "stgofensiveDefensive") + Moves(Bytes{}) + End();
    const Outcome empty = Run({"show", Fixture("empty.mvl", noTurns)});
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "ok lineSize=5 boardSize=200 strategy=1 turns=\n");
}

TEST_F(RecordTool, ShowPrintsTheReadersMessageWhenItRefusesAFile) {
    Bytes cut = ExampleFile();
    // The cut has to fall inside the px value of a turn, because the expected message names that
    // property. If the layout of ExampleFile() changes, 91 has to change with it.
    cut.resize(91);
    const fs::path missing = folder / "missing.mvl";
    // The name with a zero byte is built with an explicit length of 3, since a plain literal would
    // end at the zero. Of the 100000 dashes 255 are kept, and three dots mark the cut.
    const struct {
        fs::path file;
        std::string line;
    } cases[] = {
        {Fixture("cut.mvl", cut), "error: Error reading tgameInfo.Moves: Error reading TTurn.px: Stream read error\n"},
        {Fixture("text.mvl", Bytes{'h', 'e', 'l', 'l', 'o'}), "error: Invalid stream format\n"},
        {missing, "error: Cannot open file " + missing.string() + "\n"},
        // A name from the file is shown with at most 255 bytes and without control bytes.
        {Fixture("zero.mvl", Header() + Begin(std::string("a\0b", 3)) + End()),
         "error: ''a?b'' is not a valid component name\n"},
        {Fixture("long.mvl", Header() + Begin() + Prop("Name", "") + LongText(std::string(100000, '-')) + End()),
         "error: Error reading tgameInfo.Name: ''" + std::string(255, '-') + "...'' is not a valid component name\n"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Run({"show", c.file});
        EXPECT_EQ(outcome.status, 1) << c.file;
        EXPECT_EQ(outcome.out, c.line);
    }
}

// A file of two million turns needs 32 MB for its turns; with less memory than that the tool says
// so in the program's words, and a small file still reads under the same limit.
TEST_F(RecordTool, ShowReportsAFileTooLargeForMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer cannot run under an address-space limit";
#endif
    // 24 MiB lies between the two needs: too little for 2,000,000 turns of 16 bytes each, yet
    // enough for the program itself with a small file.
    constexpr int cMemoryKiB = 24 * 1024;
    // Two million turns whose "px" of 256 does not fit in a byte, so that each is held in full:
    // 32 MB, beyond the limit.
    Bytes turns;
    const Bytes wideTurn = Hex("01") + Prop("px", "03 00 01") + Hex("00");
    for (int i = 0; i < 2000000; ++i) turns.insert(turns.end(), wideTurn.begin(), wideTurn.end());
    const fs::path large = Fixture("large.mvl", Header() + Begin() + Moves(turns) + End());

    // The small file is the control: it proves that the limit alone does not stop the tool, so the
    // failures below come from the size of the large file.
    const Outcome small = Run({"show", Fixture("example.mvl", ExampleFile())}, cMemoryKiB);
    EXPECT_EQ(small.status, 0);
    EXPECT_EQ(small.out, "ok lineSize=5 boardSize=10 strategy=0 turns=5,5,6,5;5,6,5,7\n");
    for (const char* command : {"show", "text"}) {
        const Outcome outcome = Run({command, large}, cMemoryKiB);
        EXPECT_EQ(outcome.status, 1) << command;
        EXPECT_EQ(outcome.out, "error: Out of memory\n") << command;
    }
}

TEST_F(RecordTool, WriteSavesTheFormatsBytes) {
    const fs::path file = folder / "written.mvl";
    // The board size comes before the line size on the command line, the reverse of the order in
    // which show prints them: "10", "5" is read back as lineSize=5 boardSize=10.
    const Outcome outcome = Run({"write", file, "10", "5", "0", "5,5,6,5", "5,6,5,7"});
    EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
    const Bytes expected = ExampleFile();
    EXPECT_EQ(Slurp(file), std::string(expected.begin(), expected.end()));

    // Writing to the same path again replaces the first game. The four numbers need different
    // widths: 200 is beyond a signed byte, 40000 beyond a signed 16-bit number, and -2147483647
    // needs 32 bits.
    const Outcome wide = Run({"write", file, "99", "99", "1", "-1,200,40000,-2147483647"});
    EXPECT_EQ(wide.status, 0);
    EXPECT_EQ(Run({"show", file}).out, "ok lineSize=99 boardSize=99 strategy=1 turns=-1,200,40000,-2147483647\n");
}

TEST_F(RecordTool, WriteIntoAMissingFolderReportsTheWritersMessage) {
    const fs::path file = folder / "no" / "such.mvl";
    const Outcome outcome = Run({"write", file, "10", "5", "0"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "error: Cannot create file " + file.string() + "\n");
}

TEST_F(RecordTool, TextShowsTheObjectStreamInTextForm) {
    const Outcome outcome = Run({"text", Fixture("example.mvl", ExampleFile())});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out,
              "object tgameInfo\n"
              "  lineSize = 5\n"
              "  boardSize = 10\n"
              "  strategy = stgdefensive\n"
              "  Moves = <\n"
              "    item\n"
              "      px = 5\n"
              "      py = 5\n"
              "      sx = 6\n"
              "      sy = 5\n"
              "    end\n"
              "    item\n"
              "      px = 5\n"
              "      py = 6\n"
              "      sx = 5\n"
              "      sy = 7\n"
              "    end>\n"
              "end\n");

    // This stream leaves out boardSize, strategy and Moves, and the text form still lists them, as
    // 0, stgdefensive and an empty list. An object with a name is printed as "Game1: tgameInfo",
    // one without by its class alone.
    const Bytes named = Header() + Begin("Game1") + Prop("Tag", "02 03") + Prop("lineSize", "02 05") + End();
    EXPECT_EQ(Run({"text", Fixture("named.mvl", named)}).out,
              "object Game1: tgameInfo\n"
              "  Tag = 3\n"
              "  lineSize = 5\n"
              "  boardSize = 0\n"
              "  strategy = stgdefensive\n"
              "  Moves = <>\n"
              "end\n");
    EXPECT_EQ(Run({"text", folder / "missing.mvl"}).status, 1);
}

TEST_F(RecordTool, HelpAndBadArgumentsPrintTheUsage) {
    const Outcome help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: morvel-record show FILE\n", 0), 0u) << help.out;

    // Besides wrong counts and words, the rows probe the edges of the values: strategy 2 is
    // refused where 0 and 1 are taken, a turn must have exactly four numbers, and 2147483648 is
    // one more than a 32-bit int can hold.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"show"},
        {"show", "a.mvl", "b.mvl"},
        {"print", "a.mvl"},
        {"write", "a.mvl", "10", "5"},
        {"write", "a.mvl", "10", "5", "2"},
        {"write", "a.mvl", "ten", "5", "0"},
        {"write", "a.mvl", "10", "5", "0", "1,2,3"},
        {"write", "a.mvl", "10", "5", "0", "1,2,3,4,5"},
        {"write", "a.mvl", "10", "5", "0", "1,2,3,2147483648"},
    };
    for (const auto& arguments : bad) {
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.status, 2) << testing::PrintToString(arguments);
        EXPECT_NE(outcome.err.find("usage: morvel-record"), std::string::npos);
        EXPECT_EQ(outcome.out, "");
    }
    // The write rows must be refused before the output file is opened, or a bad argument could
    // leave an empty or half-written game behind.
    EXPECT_FALSE(fs::exists("a.mvl"));
}

}  // namespace
