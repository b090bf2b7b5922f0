#include "tools/match/Openings.h"

#include <numeric>
#include <random>
#include <sstream>

const std::vector<std::vector<TProtocolCell>>& BuiltInOpenings() {
    // Black at the centre and white beside it, or black's second stone beside both (white to
    // move), or a second white stone as well (black to move): each a quiet position of an ordinary
    // game's first moves, none with a threat.
    static const std::vector<std::vector<TProtocolCell>> openings = {
        // Two stones.
        {{0, 0}, {1, 0}},
        {{0, 0}, {1, 1}},
        {{0, 0}, {2, 0}},
        {{0, 0}, {2, 1}},
        {{0, 0}, {2, 2}},
        // Three stones, white touching black's side.
        {{0, 0}, {0, -1}, {1, -1}},
        {{0, 0}, {0, -1}, {1, 0}},
        {{0, 0}, {0, -1}, {1, 1}},
        {{0, 0}, {0, -1}, {2, 0}},
        {{0, 0}, {0, -1}, {2, -1}},
        {{0, 0}, {0, -1}, {2, -2}},
        {{0, 0}, {0, -1}, {1, -2}},
        {{0, 0}, {0, -1}, {2, 1}},
        {{0, 0}, {0, -1}, {0, 1}},
        {{0, 0}, {0, -1}, {2, 2}},
        {{0, 0}, {0, -1}, {0, 2}},
        {{0, 0}, {0, -1}, {0, -2}},
        {{0, 0}, {0, -1}, {1, 2}},
        // Three stones, white touching black's corner.
        {{0, 0}, {1, -1}, {1, 0}},
        {{0, 0}, {1, -1}, {2, 0}},
        {{0, 0}, {1, -1}, {0, 1}},
        {{0, 0}, {1, -1}, {1, 1}},
        {{0, 0}, {1, -1}, {2, 1}},
        {{0, 0}, {1, -1}, {2, -1}},
        {{0, 0}, {1, -1}, {2, -2}},
        {{0, 0}, {1, -1}, {-1, 1}},
        {{0, 0}, {1, -1}, {0, 2}},
        {{0, 0}, {1, -1}, {1, 2}},
        {{0, 0}, {1, -1}, {2, 2}},
        {{0, 0}, {1, -1}, {-2, 2}},
        {{0, 0}, {1, -1}, {-1, 2}},
        // Four stones.
        {{0, 0}, {1, 0}, {0, 1}, {1, 1}},
        {{0, 0}, {1, 0}, {1, 1}, {-1, -1}},
        {{0, 0}, {1, 0}, {0, -1}, {-1, 1}},
        {{0, 0}, {1, 1}, {1, 0}, {-1, 0}},
        {{0, 0}, {1, 1}, {0, 1}, {2, 2}},
        {{0, 0}, {1, 1}, {-1, 1}, {0, 2}},
        {{0, 0}, {0, 1}, {2, 0}, {1, -1}},
        {{0, 0}, {1, -1}, {1, 1}, {2, 0}},
        {{0, 0}, {2, 0}, {1, 1}, {1, -1}},
        {{0, 0}, {2, 1}, {1, 0}, {-1, 0}},
    };
    return openings;
}

std::vector<TProtocolCell> PlaceOpening(const std::vector<TProtocolCell>& offsets, int boardSize) {
    const int centre = boardSize / 2;
    std::vector<TProtocolCell> stones;
    for (const TProtocolCell& offset : offsets) stones.push_back({centre + offset.x, centre + offset.y});
    return stones;
}

bool ReadOpeningBook(const std::string& text, int boardSize, std::vector<std::vector<TProtocolCell>>& openings,
                     std::string& error) {
    openings.clear();
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string word;
        std::vector<TProtocolCell> stones;
        TReferee referee(boardSize);
        while (words >> word) {
            int x = 0;
            int y = 0;
            char comma = 0;
            char rest = 0;
            std::istringstream pair(word);
            const std::string where = "line " + std::to_string(number) + ": ";
            if (!(pair >> x >> comma >> y) || comma != ',' || pair >> rest) {
                error = where + "\"" + word + "\" is not a stone x,y";
                return false;
            }
            const TProtocolCell cell{x - 1, y - 1};
            const TReferee::TOutcome outcome = referee.Play(cell);
            if (outcome == TReferee::TOutcome::OffBoard) {
                error = where + word + " is off the " + std::to_string(boardSize) + "x" + std::to_string(boardSize) +
                        " board";
                return false;
            }
            if (outcome == TReferee::TOutcome::Taken) {
                error = where + word + " is taken already";
                return false;
            }
            if (outcome != TReferee::TOutcome::GoesOn) {
                error = where + "the opening ends the game";
                return false;
            }
            stones.push_back(cell);
        }
        if (!stones.empty()) openings.push_back(stones);
    }
    if (openings.empty()) {
        error = "the book holds no opening";
        return false;
    }
    return true;
}

TOpeningSchedule::TOpeningSchedule(std::uint32_t seedValue, std::size_t openingCount)
    : seed(seedValue), count(openingCount) {}

// The shuffle draws from mt19937's own output, whose values the C++ standard fixes, rather than
// through a distribution, whose values it leaves to the library: a seed deals the same openings
// with every compiler.
std::size_t TOpeningSchedule::OpeningOfGame(std::size_t game) const {
    const std::size_t pair = game / 2;
    const std::size_t round = pair / count;
    std::mt19937 generator(seed + static_cast<std::uint32_t>(round) * 7919u);
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    for (std::size_t i = count; i > 1; --i) std::swap(order[i - 1], order[generator() % i]);
    return order[pair % count];
}
