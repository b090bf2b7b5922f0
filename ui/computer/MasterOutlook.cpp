#include "ui/computer/MasterOutlook.h"

#include <algorithm>
#include <cstdlib>

#include "engine/master/MasterTunables.h"

namespace {

constexpr std::int32_t cHuman = 1;
constexpr std::int32_t cComputer = 2;
// The budget of the second look and of each move of a win played out: a few tenths of a second in
// all, on one thread, so that the same position gets the same outlook.
constexpr std::int64_t cLookNodes = 100000;
constexpr std::int64_t cPlayOutNodes = 20000;
// A win by threats takes at most cRootVcfDepth moves of fours, and a few threes before them.
constexpr std::int32_t cMostPlayOutPlies = 2 * cRootVcfDepth + 8;

// A score seen from the player to move, the plies to its end (when decisive) counted from there,
// and the moves expected from there on.
struct TPlayerScore {
    std::int32_t score = 0;
    std::int32_t plies = 0;
    bool counted = true;
    std::vector<TBoardCell> line;
};

bool Decisive(std::int32_t score) {
    return std::abs(score) > cMasterWinThreshold;
}

std::size_t Index(const TMasterPosition& position, TBoardCell cell) {
    return static_cast<std::size_t>((cell.y - 1) * position.boardSize + cell.x - 1);
}

bool IsEmptyCell(const TMasterPosition& position, TBoardCell cell) {
    return cell.IsCell() && cell.x <= position.boardSize && cell.y <= position.boardSize &&
           position.cells[Index(position, cell)] == 0;
}

TMasterLimits NodeLimits(std::int64_t nodes) {
    TMasterLimits limits;
    limits.timeMs = 0;
    limits.nodes = nodes;
    limits.memoryBytes = 8u << 20;
    return limits;
}

// A win the search scored from the moves it counted, or one a threat search found, which scores
// as if it took cThreatWinPlies more.
TPlayerScore FromScore(std::int32_t score, std::int32_t pliesBefore, std::vector<TBoardCell> line) {
    TPlayerScore seen;
    seen.score = score;
    seen.line = std::move(line);
    if (Decisive(score)) {
        const std::int32_t plies = cMasterWinScore - std::abs(score);
        seen.counted = plies < cThreatWinPlies;
        seen.plies = plies - pliesBefore;
    }
    return seen;
}

// Master plays on for both sides until a line is complete or the board runs out of moves.
struct TPlayOut {
    std::int32_t winner = 0;
    std::int32_t computerMoves = 0;
    std::vector<TBoardCell> moves;
};

TPlayOut PlayOut(TMasterPosition position, const std::atomic<bool>* stop) {
    TPlayOut played;
    TMasterSearch search;
    for (std::int32_t ply = 0; ply < cMostPlayOutPlies && !(stop && *stop); ++ply) {
        const TMasterResult move = search.Choose(position, NodeLimits(cPlayOutNodes), stop);
        const TBoardCell cell{move.x, move.y};
        if (!IsEmptyCell(position, cell)) {
            break;
        }
        const std::int32_t side = position.sideToMove;
        position.cells[Index(position, cell)] = static_cast<std::uint8_t>(side);
        played.moves.push_back(cell);
        played.computerMoves += side == cComputer;
        // Master answers a win in one with this score, and only that.
        if (move.score == cMasterWinScore - 1) {
            played.winner = side;
            break;
        }
        position.sideToMove = cHuman + cComputer - side;
    }
    return played;
}

TMasterVerdict Leaning(std::int32_t playerScore) {
    if (playerScore > cEvenScore) {
        return TMasterVerdict::BetterForHuman;
    }
    return playerScore < -cEvenScore ? TMasterVerdict::BetterForComputer : TMasterVerdict::Even;
}

}  // namespace

TMasterOutlook FindMasterOutlook(const TMasterPosition& afterReply, const TMasterResult& reply,
                                 const std::atomic<bool>* stop) {
    // The reply's line goes on with the player's move; its score is the computer's, one ply back.
    std::vector<TBoardCell> line;
    if (reply.pv.size() > 1) {
        line.assign(reply.pv.begin() + 1, reply.pv.end());
    }
    TPlayerScore seen = FromScore(-reply.score, 1, std::move(line));
    if (reply.depth == 0 && !Decisive(reply.score)) {
        const TMasterResult look = ChooseMasterMove(afterReply, NodeLimits(cLookNodes), stop);
        seen = FromScore(look.score, 0, look.pv);
    }
    TMasterOutlook outlook;
    // A win whose moves the search did not count, or whose line it did not keep, is played out.
    if (Decisive(seen.score) && (!seen.counted || seen.line.empty())) {
        const TPlayOut played = PlayOut(afterReply, stop);
        seen.line = played.moves;
        const bool confirmed = played.winner == (seen.score > 0 ? cHuman : cComputer);
        if (!seen.counted) {
            seen.counted = confirmed;
            // The player's move is the first of the line, so the computer's win ends an even ply.
            seen.plies = 2 * played.computerMoves;
        }
        if (!seen.counted) {
            // Master did not find the win again: it only knows which side stands better.
            seen.score = seen.score > 0 ? cEvenScore + 1 : -cEvenScore - 1;
        }
    }
    if (Decisive(seen.score)) {
        outlook.verdict = seen.score > 0 ? TMasterVerdict::HumanWins : TMasterVerdict::ComputerWins;
        outlook.moves = std::max(1, seen.plies / 2);
    } else {
        outlook.verdict = Leaning(seen.score);
    }
    for (const TBoardCell& cell : seen.line) {
        const bool repeated =
            std::find(outlook.expected.begin(), outlook.expected.end(), cell) != outlook.expected.end();
        if (outlook.expected.size() == cMostExpectedMoves || !IsEmptyCell(afterReply, cell) || repeated) {
            break;
        }
        outlook.expected.push_back(cell);
    }
    return outlook;
}
