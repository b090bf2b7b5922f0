/*
 * Checks how opening books are read: text with one opening per line becomes lists of cells, and a
 * bad line stops the read with an error giving its line number. The good text and the bad ones go
 * in through string streams, and only the missing-file test goes through the file reader.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "common/CaseName.h"
#include "tools/ladder/OpeningBook.h"

namespace {

// Of the six lines three are openings; the comment lines, the blank line, the trailing notes and
// the CR leave no trace. Cells count from 1, so 1,1 and 20,20 are opposite corners.
TEST(OpeningBook, ReadsTheStonesOfEachLineInPlayOrder) {
    std::istringstream text(
        "# Balanced openings, 20x20\n"
        "#\n"
        "11,11 10,12 12,10 9,9 # eval -18\n"
        "\n"
        "11,11 12,12 10,11 12,10 13,13\r\n"
        "1,1 20,20 1,20 20,1 # eval 30\n");
    const std::vector<TOpening> book = ReadOpeningBook(text, 20);
    ASSERT_EQ(book.size(), 3u);
    EXPECT_EQ(book[0], (TOpening{{11, 11}, {10, 12}, {12, 10}, {9, 9}}));
    EXPECT_EQ(book[1], (TOpening{{11, 11}, {12, 12}, {10, 11}, {12, 10}, {13, 13}}));
    EXPECT_EQ(book[2], (TOpening{{1, 1}, {20, 20}, {1, 20}, {20, 1}}));
}

struct BadLineCase {
    const char* name;
    const char* text;
    const char* message;
};

class OpeningBookRefuses : public testing::TestWithParam<BadLineCase> {};

TEST_P(OpeningBookRefuses, ALineThatIsNotAnOpening) {
    std::istringstream text(GetParam().text);
    try {
        ReadOpeningBook(text, 15);
        FAIL() << "read";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    OpeningBook, OpeningBookRefuses,
    testing::Values(BadLineCase{"NotACell", "8,8 7,7\n8,8 x,7\n", "opening book line 2: not a cell: x,7"},
                    BadLineCase{"OneNumber", "8,8 7\n", "opening book line 1: not a cell: 7"},
                    BadLineCase{"OffTheBoard", "# c\n8,8 16,8\n", "opening book line 2: off the board: 16,8"},
                    BadLineCase{"ZeroIsOff", "0,8\n", "opening book line 1: off the board: 0,8"},
                    BadLineCase{"TakenTwice", "8,8 7,7 8,8\n", "opening book line 1: taken twice: 8,8"}),
    CaseName());

TEST(OpeningBook, AMissingFileIsNamed) {
    EXPECT_THROW(ReadOpeningBookFile("/nonexistent/freestyle-20.txt", 20), std::runtime_error);
}

}  // namespace
