#include <algorithm>
#include <cstdint>

#include "brain/BrainPlayer.h"
#include "engine/MorvelU.h"
#include "engine/TurnPlay.h"
#include "engine/master/MasterLevels.h"
#include "engine/master/MasterPositionOf.h"
#include "engine/master/MasterSearch.h"
#include "protocol/ProtocolText.h"

#ifndef MORVEL_VERSION
#define MORVEL_VERSION "unknown"
#endif

namespace {

// Morvel Master behind the protocol. Its time for a move comes from the manager's limits:
// timeout_turn (0: as fast as possible), and, when the match is timed, a share of time_left;
// a margin is kept for reading the position and writing the answer. max_memory bounds the
// transposition table. At a level below the top the level's own node budget replaces the time.
class TMasterBrainPlayer : public TBrainPlayer {
public:
    // level 0 is full Master without a level's name; else one of Master's levels.
    explicit TMasterBrainPlayer(std::int32_t chosenLevel) : level(chosenLevel) {}

    std::string About() const override {
        const std::string name =
            level == 0 ? std::string("Morvel Master")
                       : "Morvel Master, level " + std::to_string(level) + " (" + MasterLevel(level).name + ")";
        return "name=\"" + name +
               "\", version=\"" MORVEL_VERSION
               "\", author=\"Morvel developers\", style=\"threat and alpha-beta search\"";
    }

    void Info(std::string_view key, std::string_view value) override {
        std::int32_t number = 0;
        // Values beyond the parser's clamp are taken as the clamp (a million milliseconds is more
        // than any turn needs); bytes are read as megabytes when they are that large.
        if (key == "max_memory") {
            std::int64_t bytes = 0;
            if (!ParseBigNumber(value, bytes)) return;
            maxMemory = bytes;
            return;
        }
        if (!ParseNumber(value, number)) return;
        if (key == "timeout_turn") {
            timeoutTurn = std::max(0, number);
        } else if (key == "timeout_match") {
            timeoutMatch = std::max(0, number);
        } else if (key == "time_left") {
            timeLeft = number;
            timeLeftKnown = true;
        }
    }

    void Reply(tmorvelGame& game, TTurnOutcome& outcome) override {
        TTurnSteps none;
        const TMasterPosition position = MasterPositionOf(game);
        const TMasterResult result =
            level == 0 ? search.Choose(position, Limits(game)) : ChooseLevelMove(search, level, position, Limits(game));
        if (result.x == 0) {
            outcome.replied = false;
            outcome.sx = 0;
            outcome.sy = 0;
            FinishReply(game, outcome, none);
            return;
        }
        PlaceReply(game, result.x, result.y, outcome, none);
    }

    TMasterLimits Limits(const tmorvelGame& game) const {
        TMasterLimits limits;
        limits.threads = 1;
        std::int64_t budget = timeoutTurn == 0 ? cFastestMove : timeoutTurn;
        // A timed match: the time left spread over the moves a game may still take, at most a
        // fifth of it on one move. time_left is 2147483647 (clamped to a million) when untimed.
        if (timeoutMatch > 0 && timeLeftKnown && timeLeft < cLargestReadNumber) {
            const std::int32_t size = game.GetBoardSize();
            std::int32_t empty = 0;
            for (std::int32_t y = 1; y <= size; ++y)
                for (std::int32_t x = 1; x <= size; ++x) empty += game.GetCell(x, y) == 0;
            const std::int64_t movesLeft = std::clamp<std::int64_t>(empty / 2, 1, 25);
            budget = std::min<std::int64_t>(budget, std::max<std::int64_t>(timeLeft, 0) / (movesLeft + 5));
        }
        // Reading the position, building the board and writing the answer take a little time of
        // their own, and the search answers up to a poll of its clock late (under a millisecond
        // measured even on 99x99 with line 42); the rest is for a busy machine's scheduling.
        const std::int64_t margin = std::min(cMostMargin, cLeastMargin + budget / cMarginDivisor);
        limits.timeMs = std::max<std::int64_t>(1, budget - margin);
        if (maxMemory > 0) {
            const std::int64_t half = maxMemory / 2;
            limits.memoryBytes = static_cast<std::size_t>(std::clamp<std::int64_t>(half, 1 << 20, 64 << 20));
        }
        return limits;
    }

private:
    static constexpr std::int64_t cFastestMove = 20;
    static constexpr std::int64_t cLeastMargin = 5;
    static constexpr std::int64_t cMarginDivisor = 50;
    static constexpr std::int64_t cMostMargin = 50;

    // A number of bytes, which may be larger than the protocol parser's clamp.
    static bool ParseBigNumber(std::string_view text, std::int64_t& value) {
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
        if (text.empty()) return false;
        std::int64_t result = 0;
        for (char c : text) {
            if (c < '0' || c > '9') return false;
            if (result < (std::int64_t{1} << 50)) result = result * 10 + (c - '0');
        }
        value = result;
        return true;
    }

    std::int32_t level;
    TMasterSearch search;
    std::int64_t timeoutTurn = 5000;
    std::int64_t timeoutMatch = 0;
    std::int64_t timeLeft = 0;
    bool timeLeftKnown = false;
    std::int64_t maxMemory = 0;
};

}  // namespace

std::unique_ptr<TBrainPlayer> MakeMasterPlayer(std::int32_t level) {
    return std::make_unique<TMasterBrainPlayer>(level);
}
