/*
 * Feeds argument lists to the command line parser and compares the request it returns, the
 * settings it fills and the error text it leaves. Two table-driven suites cover word splitting and
 * refusals, one row per case, while plain tests cover defaults, the opening book and the help and
 * version requests. Settings are looked at only after a result of Play, since a refused line
 * promises no more than its message. Each parse starts from a fresh settings object, so no value
 * carries over from an earlier command line.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/CaseName.h"
#include "tools/match/MatchOptions.h"

// The command line: a brain's command split as a shell splits words, the options read with their
// ranges, and every other form refused with a message.
namespace {

using Words = std::vector<std::string>;

// One command text and the words it must split into. When understood is false the words are left
// empty and not compared, so a case says nothing of what a failed split leaves in its output.
struct SplitCase {
    const char* name;
    const char* text;
    bool understood;
    Words words;
};

class CommandWords : public testing::TestWithParam<SplitCase> {};

TEST_P(CommandWords, AreSplitAsAShellSplitsThem) {
    Words words;
    EXPECT_EQ(SplitCommand(GetParam().text, words), GetParam().understood);
    if (GetParam().understood) {
        EXPECT_EQ(words, GetParam().words);
    }
}

// Quotes group characters but don't end a word: in the Escaped case the parts 'it' and 's' touch,
// so they join into its, and the backslash keeps the blank inside my brain. A pair of quotes with
// nothing between them still makes a word, an empty one, whereas a text of blanks alone makes none
// and is refused, as an unclosed quote is.
INSTANTIATE_TEST_SUITE_P(
    MatchOptions, CommandWords,
    testing::Values(SplitCase{"OneWord", "pbrain-morvel", true, {"pbrain-morvel"}},
                    SplitCase{"Arguments", "  pbrain-morvel \t --defensive ", true, {"pbrain-morvel", "--defensive"}},
                    SplitCase{"SingleQuotes", "'/opt/my brains/pbrain' -x", true, {"/opt/my brains/pbrain", "-x"}},
                    SplitCase{"DoubleQuotes", "run \"a \\\"b\\\" c\"", true, {"run", "a \"b\" c"}},
                    SplitCase{"Escaped", "my\\ brain 'it''s'", true, {"my brain", "its"}},
                    SplitCase{"EmptyArgument", "brain ''", true, {"brain", ""}},
                    SplitCase{"Unclosed", "brain 'oops", false, {}}, SplitCase{"Blank", "   ", false, {}},
                    SplitCase{"Empty", "", false, {}}),
    CaseName());

// Without --match-time the match time is the move time multiplied by the cells of the board: 1000
// * 15 * 15 = 225000 for the defaults. Each brain is one argument that is split into words itself,
// so "b c" becomes a program and its argument.
TEST(MatchOptions, DefaultsAndTheMatchTimeThatFollowsTheMoveTime) {
    TMatchSettings settings;
    std::string error;
    ASSERT_EQ(ParseMatchOptions({"a", "b c"}, settings, error), TMatchRequest::Play) << error;
    EXPECT_EQ(settings.first.command, Words{"a"});
    EXPECT_EQ(settings.second.command, (Words{"b", "c"}));
    EXPECT_EQ(settings.games, 100);
    EXPECT_EQ(settings.game.boardSize, 15);
    EXPECT_EQ(settings.game.turnTime, 1000);
    EXPECT_EQ(settings.game.matchTime, 225000);
    EXPECT_EQ(settings.concurrency, 1);
    EXPECT_TRUE(settings.openings);
    EXPECT_FALSE(settings.sprt);

    // Options come before the two brains here, and --no-openings takes no value, so the parser
    // must not swallow the word after it. The zero tolerance and the seed 4294967295, the largest
    // value of 32 unsigned bits, sit at the ends of their ranges.
    TMatchSettings chosen;
    ASSERT_EQ(ParseMatchOptions({"--games",
                                 "8",
                                 "--board",
                                 "20",
                                 "--time",
                                 "200",
                                 "--tolerance",
                                 "0",
                                 "--seed",
                                 "4294967295",
                                 "--concurrency",
                                 "3",
                                 "--sprt",
                                 "elo1=5",
                                 "--psq",
                                 "out",
                                 "--no-openings",
                                 "--max-memory",
                                 "1000000",
                                 "--start-time",
                                 "50",
                                 "x",
                                 "y"},
                                chosen, error),
              TMatchRequest::Play)
        << error;
    EXPECT_EQ(chosen.games, 8);
    EXPECT_EQ(chosen.game.boardSize, 20);
    EXPECT_EQ(chosen.game.turnTime, 200);
    // The factor is the 20 * 20 cells of the chosen board, not those of the default one, which
    // gives 80000.
    EXPECT_EQ(chosen.game.matchTime, 200 * 400);
    EXPECT_EQ(chosen.game.tolerance, 0);
    EXPECT_EQ(chosen.seed, 4294967295u);
    EXPECT_EQ(chosen.concurrency, 3);
    EXPECT_TRUE(chosen.sprt);
    EXPECT_EQ(chosen.sprtSettings.elo1, 5);
    EXPECT_EQ(chosen.psqFolder, "out");
    EXPECT_FALSE(chosen.openings);
    EXPECT_EQ(chosen.game.maxMemory, 1000000);
    EXPECT_EQ(chosen.game.startTime, 50);

    TMatchSettings timed;
    // A match time given outright stands even though --time follows it; derived from the move time
    // it would have been 500 * 225 = 112500.
    ASSERT_EQ(ParseMatchOptions({"--match-time", "3000", "--time", "500", "x", "y"}, timed, error),
              TMatchRequest::Play);
    EXPECT_EQ(timed.game.matchTime, 3000);
}

// The book is read for the board the command line sets, even when --board comes after it.
TEST(MatchOptions, ReadsTheOpeningBookForTheBoardGivenAfterIt) {
    // The process id in the name keeps test processes that run at the same time from writing or
    // removing each other's book.
    const std::filesystem::path book =
        std::filesystem::temp_directory_path() / ("morvel-match-book-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(book) << "# two openings\n11,11 12,12 13,11\n20,20 1,1\n";
    TMatchSettings settings;
    std::string error;
    const TMatchRequest request =
        ParseMatchOptions({"--openings", book.string(), "--board", "20", "a", "b"}, settings, error);
    // The same book without --board meets the default board of 15, where 20,20 lies outside, so
    // one file shows both outcomes.
    TMatchSettings small;
    std::string smallError;
    const TMatchRequest smallRequest = ParseMatchOptions({"--openings", book.string(), "a", "b"}, small, smallError);
    // Removed before the first assertion, because a failing ASSERT leaves the test at once and
    // would leave the file behind.
    std::filesystem::remove(book);
    ASSERT_EQ(request, TMatchRequest::Play) << error;
    ASSERT_EQ(settings.book.size(), 2u);
    EXPECT_EQ(settings.book[0].size(), 3u);
    // The book counts coordinates from 1 and the settings from 0: 20 is read as 19, and 1 as 0.
    EXPECT_EQ(settings.book[1][0].x, 19);
    EXPECT_EQ(settings.book[1][1].y, 0);
    EXPECT_EQ(settings.bookFile, book.string());
    EXPECT_EQ(smallRequest, TMatchRequest::Wrong);
    EXPECT_NE(smallError.find("line 3: 20,20 is off the 15x15 board"), std::string::npos) << smallError;
}

// The board of 3 would be refused by itself, and no brain is named in either line, yet the request
// for help or the version is what comes back.
TEST(MatchOptions, HelpAndVersionWinOverEverythingElse) {
    TMatchSettings settings;
    std::string error;
    EXPECT_EQ(ParseMatchOptions({"--board", "3", "--help"}, settings, error), TMatchRequest::Help);
    EXPECT_EQ(ParseMatchOptions({"--version"}, settings, error), TMatchRequest::Version);
}

struct WrongCase {
    const char* name;
    Words arguments;
    const char* message;
};

class WrongCommandLine : public testing::TestWithParam<WrongCase> {};

// Only a part of the message is looked for, so its wording around that part may change without
// touching the cases.
TEST_P(WrongCommandLine, IsRefusedWithAMessage) {
    TMatchSettings settings;
    std::string error;
    EXPECT_EQ(ParseMatchOptions(GetParam().arguments, settings, error), TMatchRequest::Wrong);
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// The board cases stand one step outside each end of the range, 4 and 100 for 5 to 99. BlankBrain
// has the right count of brains, so it gets past the count and fails on splitting its command, and
// MissingValue puts the option last so that nothing is left for it to take.
INSTANTIATE_TEST_SUITE_P(
    MatchOptions, WrongCommandLine,
    testing::Values(WrongCase{"NoBrain", {}, "two brains are needed, 0 given"},
                    WrongCase{"OneBrain", {"a"}, "two brains are needed, 1 given"},
                    WrongCase{"ThreeBrains", {"a", "b", "c"}, "two brains are needed, 3 given"},
                    WrongCase{"BlankBrain", {"a", " "}, "empty or has an unclosed quote"},
                    WrongCase{"NoGames", {"--games", "0", "a", "b"}, "--games takes a whole number from 1"},
                    WrongCase{"BoardTooSmall", {"--board", "4", "a", "b"}, "--board takes a whole number from 5 to 99"},
                    WrongCase{"BoardTooLarge", {"--board", "100", "a", "b"}, "from 5 to 99: 100"},
                    WrongCase{"TimeNotANumber", {"--time", "1s", "a", "b"}, "--time takes a whole number"},
                    WrongCase{"NegativeTolerance", {"--tolerance", "-1", "a", "b"}, "--tolerance takes"},
                    WrongCase{"MissingValue", {"a", "b", "--games"}, "--games needs a value"},
                    WrongCase{"BadSprt", {"--sprt", "elo0=10,elo1=0", "a", "b"}, "elo0 below elo1"},
                    WrongCase{"UnknownOption", {"--rounds", "3", "a", "b"}, "unknown option: --rounds"},
                    WrongCase{"MissingBook",
                              {"--openings", "/nonexistent/book.txt", "a", "b"},
                              "--openings: cannot read /nonexistent/book.txt"}),
    CaseName());

}  // namespace
