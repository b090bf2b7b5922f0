#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/CaseName.h"
#include "tools/match/Referee.h"

// The referee's rule of freestyle gomoku: five or more in a row win in each of the four
// directions, four or a broken five do not, a stone off the board or on a taken cell is refused
// and changes nothing, and a full board without five is a draw.
namespace {

using Outcome = TReferee::TOutcome;

// Plays black's stones with white's between them, white's far away in the board's last row, then
// returns the outcome of black's last stone.
Outcome PlayBlack(TReferee& referee, const std::vector<TProtocolCell>& black) {
    Outcome outcome = Outcome::GoesOn;
    int whiteX = 0;
    for (std::size_t i = 0; i < black.size(); ++i) {
        outcome = referee.Play(black[i]);
        if (i + 1 < black.size()) {
            EXPECT_EQ(outcome, Outcome::GoesOn);
            EXPECT_EQ(referee.Play({whiteX, referee.BoardSize() - 1}), Outcome::GoesOn);
            whiteX += 2;
        }
    }
    return outcome;
}

struct LineCase {
    const char* name;
    std::vector<TProtocolCell> black;  // the last stone is the one judged
    Outcome outcome;
};

class RefereeLines : public testing::TestWithParam<LineCase> {};

TEST_P(RefereeLines, FiveOrMoreInARowWin) {
    TReferee referee(15);
    EXPECT_EQ(PlayBlack(referee, GetParam().black), GetParam().outcome);
}

INSTANTIATE_TEST_SUITE_P(
    TReferee, RefereeLines,
    testing::Values(LineCase{"Row", {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}, Outcome::Five},
                    LineCase{"RowClosedInTheMiddle", {{2, 3}, {3, 3}, {5, 3}, {6, 3}, {4, 3}}, Outcome::Five},
                    LineCase{"Column", {{7, 9}, {7, 5}, {7, 6}, {7, 8}, {7, 7}}, Outcome::Five},
                    LineCase{"Diagonal", {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}, Outcome::Five},
                    LineCase{"AntiDiagonal", {{9, 2}, {8, 3}, {6, 5}, {5, 6}, {7, 4}}, Outcome::Five},
                    LineCase{"AtTheBoardsEdge", {{10, 0}, {11, 0}, {12, 0}, {13, 0}, {14, 0}}, Outcome::Five},
                    LineCase{"IntoTheCorner", {{4, 4}, {3, 3}, {2, 2}, {1, 1}, {0, 0}}, Outcome::Five},
                    LineCase{"SixJoined", {{1, 6}, {2, 6}, {3, 6}, {5, 6}, {6, 6}, {4, 6}}, Outcome::Five},
                    LineCase{"Four", {{2, 3}, {3, 3}, {4, 3}, {5, 3}}, Outcome::GoesOn},
                    LineCase{"BrokenFive", {{2, 3}, {3, 3}, {4, 3}, {6, 3}, {7, 3}}, Outcome::GoesOn},
                    LineCase{"BentFive", {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 4}}, Outcome::GoesOn},
                    // Off the edge does not join the other side: no wrapping from row to row.
                    LineCase{"AcrossTheEdge", {{12, 2}, {13, 2}, {14, 2}, {0, 3}, {1, 3}}, Outcome::GoesOn}),
    CaseName());

TEST(TReferee, WhitesFiveWinsAndBlacksStonesDoNotCountForIt) {
    TReferee referee(15);
    const std::vector<TProtocolCell> black = {{0, 0}, {0, 2}, {0, 4}, {0, 6}, {0, 8}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(referee.Play(black[i]), Outcome::GoesOn);
        EXPECT_EQ(referee.Play({1, 4 + i}), i < 4 ? Outcome::GoesOn : Outcome::Five);
    }
    EXPECT_EQ(referee.Owner({1, 8}), TReferee::TSide::White);
}

TEST(TReferee, RefusesAMoveOffTheBoardOrOnATakenCellAndKeepsTheTurn) {
    TReferee referee(7);
    EXPECT_EQ(referee.Play({3, 3}), Outcome::GoesOn);
    const std::vector<TProtocolCell> refused = {{3, 3}, {7, 0}, {0, 7}, {-1, 2}, {2, -1}, {1000000, 1000000}};
    for (const TProtocolCell& cell : refused) {
        EXPECT_EQ(referee.Play(cell), cell.x == 3 ? Outcome::Taken : Outcome::OffBoard);
        EXPECT_EQ(referee.ToMove(), TReferee::TSide::White);
        EXPECT_EQ(referee.Moves().size(), 1u);
    }
    EXPECT_EQ(referee.Play({6, 6}), Outcome::GoesOn);
    EXPECT_EQ(referee.ToMove(), TReferee::TSide::Black);
    EXPECT_TRUE(referee.Taken({6, 6}));
    EXPECT_FALSE(referee.Taken({5, 6}));
}

// Fills a 5x5 board from a picture, black's stones and white's taken in turn row by row, black's
// cell lastBlack kept for the very last stone.
Outcome FillBoard(const std::vector<std::string>& picture, TProtocolCell lastBlack) {
    std::vector<TProtocolCell> black;
    std::vector<TProtocolCell> white;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            if (x != lastBlack.x || y != lastBlack.y) (picture[y][x] == 'B' ? black : white).push_back({x, y});
    black.push_back(lastBlack);
    EXPECT_EQ(black.size(), 13u);
    EXPECT_EQ(white.size(), 12u);
    TReferee referee(5);
    for (std::size_t i = 0; i < white.size(); ++i) {
        EXPECT_EQ(referee.Play(black[i]), Outcome::GoesOn);
        EXPECT_EQ(referee.Play(white[i]), Outcome::GoesOn);
    }
    return referee.Play(black.back());
}

TEST(TReferee, AFullBoardWithoutFiveIsADrawAndFiveOnTheLastCellAWin) {
    EXPECT_EQ(FillBoard({"BBWWB", "WWBBW", "BBWWB", "WWBBW", "BBWWB"}, {4, 4}), Outcome::FullBoard);
    EXPECT_EQ(FillBoard({"BBBBB", "WWBBW", "WWWBB", "BWBWB", "BWWWW"}, {2, 0}), Outcome::Five);
}

}  // namespace
