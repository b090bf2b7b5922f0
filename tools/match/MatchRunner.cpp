#include "tools/match/MatchRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <ostream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/GameRecord.h"
#include "record/PsqRecord.h"
#include "tools/match/BrainProcess.h"
#include "tools/match/Openings.h"

namespace {

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Signed(double value, int decimals) {
    if (std::isinf(value)) return value > 0 ? "+inf" : "-inf";
    const std::string text = Fixed(value, decimals);
    if (text.find_first_not_of("-0.") == std::string::npos) return Fixed(0, decimals);
    return (value > 0 ? "+" : "") + text;
}

std::string Counted(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

std::string FaultsText(const TFaults& faults) {
    std::string text;
    const auto add = [&](int count, const char* one, const char* many) {
        if (count > 0) text += (text.empty() ? "" : ", ") + Counted(count, one, many);
    };
    add(faults.timeouts, "timeout", "timeouts");
    add(faults.crashes, "crash", "crashes");
    add(faults.illegalMoves, "illegal move", "illegal moves");
    add(faults.errors, "error", "errors");
    return text.empty() ? "none" : text;
}

void Count(TFaults& faults, TEnding ending) {
    switch (ending) {
        case TEnding::Timeout:
            ++faults.timeouts;
            break;
        case TEnding::Crash:
            ++faults.crashes;
            break;
        case TEnding::IllegalMove:
            ++faults.illegalMoves;
            break;
        case TEnding::BrainError:
            ++faults.errors;
            break;
        case TEnding::Five:
        case TEnding::FullBoard:
            break;
    }
}

// The game as a saved game's turns, black as the human: each turn black's stone and white's
// reply, a last stone without one marked (-1, -1); cells 1-based.
std::string PsqText(const TGameResult& result, int boardSize) {
    tgameInfo record;
    record.setBoardSize(boardSize);
    record.setLineSize(5);
    for (std::size_t i = 0; i < result.moves.size(); i += 2) {
        TTurn turn;
        turn.px = result.moves[i].x + 1;
        turn.py = result.moves[i].y + 1;
        turn.sx = i + 1 < result.moves.size() ? result.moves[i + 1].x + 1 : -1;
        turn.sy = i + 1 < result.moves.size() ? result.moves[i + 1].y + 1 : -1;
        record.Moves().Add(turn);
    }
    return PsqFromRecord(record);
}

void SavePsq(const TMatchSettings& settings, std::size_t game, const TGameResult& result) {
    // Numbered with as many digits as the last game needs, four at least, so that names sort.
    const std::size_t width = std::max<std::size_t>(4, std::to_string(settings.games).size());
    std::string number = std::to_string(game + 1);
    number.insert(0, width - number.size(), '0');
    const std::filesystem::path path = std::filesystem::path(settings.psqFolder) / ("game-" + number + ".psq");
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << PsqText(result, settings.game.boardSize);
    file.close();
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

// One game's line: who had which colour, the result and why.
std::string GameLine(std::size_t game, std::size_t opening, bool openings, const TMatchBrain& black,
                     const TMatchBrain& white, const TGameResult& result) {
    std::string line = "Game " + std::to_string(game + 1) + ": " + black.name + " (black) vs " + white.name +
                       " (white)" + (openings ? ", opening " + std::to_string(opening + 1) : "") + ": ";
    if (result.winner == TWinner::Nobody) {
        line += "draw, full board";
    } else {
        const TMatchBrain& winner = result.winner == TWinner::Black ? black : white;
        const TMatchBrain& loser = result.winner == TWinner::Black ? white : black;
        line += winner.name + " wins, ";
        line += result.ending == TEnding::Five ? EndingName(result.ending)
                                               : EndingName(result.ending) + ": " + loser.name + " " + result.detail;
    }
    return line + ", " + Counted(static_cast<int>(result.moves.size()), "stone", "stones");
}

// The shared state of the workers that play the games.
class TMatch {
public:
    TMatch(const TMatchSettings& matchSettings, std::ostream& output)
        : settings(matchSettings),
          out(output),
          schedule(matchSettings.seed,
                   matchSettings.book.empty() ? BuiltInOpenings().size() : matchSettings.book.size()) {}

    TMatchOutcome Run() {
        if (!settings.psqFolder.empty()) std::filesystem::create_directories(settings.psqFolder);
        std::vector<std::thread> workers;
        const int count = std::max(1, std::min(settings.concurrency, settings.games));
        for (int i = 0; i < count; ++i) workers.emplace_back([this] { Work(); });
        for (std::thread& worker : workers) worker.join();
        if (failure) std::rethrow_exception(failure);
        return outcome;
    }

private:
    bool NextGame(std::size_t& game) {
        const std::lock_guard<std::mutex> lock(mutex);
        if (failure || outcome.verdict != TSprtVerdict::Continue || next >= static_cast<std::size_t>(settings.games))
            return false;
        game = next++;
        return true;
    }

    void Work() {
        std::size_t game = 0;
        while (NextGame(game)) {
            try {
                Play(game);
            } catch (...) {
                const std::lock_guard<std::mutex> lock(mutex);
                if (!failure) failure = std::current_exception();
            }
        }
    }

    void Play(std::size_t game) {
        const bool firstIsBlack = game % 2 == 0;
        const TMatchBrain& black = firstIsBlack ? settings.first : settings.second;
        const TMatchBrain& white = firstIsBlack ? settings.second : settings.first;
        const std::size_t opening = schedule.OpeningOfGame(game);
        std::vector<TProtocolCell> stones;
        if (!settings.book.empty())
            stones = settings.book[opening];
        else if (settings.openings)
            stones = PlaceOpening(BuiltInOpenings()[opening], settings.game.boardSize);
        const TGameResult result = PlayGame(black, white, stones, settings.game);
        if (!settings.psqFolder.empty()) SavePsq(settings, game, result);

        const std::lock_guard<std::mutex> lock(mutex);
        const bool firstWon = (result.winner == TWinner::Black) == firstIsBlack;
        const int firstSide = firstIsBlack ? 0 : 1;
        outcome.firstThinking += result.thinking[firstSide];
        outcome.firstMoves += result.movesMade[firstSide];
        outcome.secondThinking += result.thinking[1 - firstSide];
        outcome.secondMoves += result.movesMade[1 - firstSide];
        if (result.winner == TWinner::Nobody) {
            ++outcome.tally.draws;
        } else if (firstWon) {
            ++outcome.tally.wins;
            Count(outcome.secondFaults, result.ending);
        } else {
            ++outcome.tally.losses;
            Count(outcome.firstFaults, result.ending);
        }
        out << GameLine(game, opening, settings.openings || !settings.book.empty(), black, white, result) << std::endl;
        if (settings.sprt && outcome.verdict == TSprtVerdict::Continue)
            outcome.verdict = JudgeSprt(outcome.tally, settings.sprtSettings);
    }

    const TMatchSettings& settings;
    std::ostream& out;
    const TOpeningSchedule schedule;
    std::mutex mutex;
    std::size_t next = 0;
    TMatchOutcome outcome;
    std::exception_ptr failure;
};

}  // namespace

TMatchOutcome RunMatch(const TMatchSettings& settings, std::ostream& out) {
    return TMatch(settings, out).Run();
}

void PrintHeading(const TMatchSettings& settings, std::ostream& out) {
    const TGameSettings& game = settings.game;
    out << "Brain 1: " << Joined(settings.first.command) << "\n"
        << "Brain 2: " << Joined(settings.second.command) << "\n"
        << Counted(settings.games, "game", "games") << " on " << game.boardSize << "x" << game.boardSize
        << ", five or more in a row win, "
        << (!settings.book.empty() ? "openings of " + settings.bookFile + ", seed " + std::to_string(settings.seed)
            : settings.openings    ? "openings of seed " + std::to_string(settings.seed)
                                   : std::string("no openings"))
        << "\n"
        << "Time: " << game.turnTime << " ms a move, " << game.matchTime << " ms a game, " << game.tolerance
        << " ms tolerance" << std::endl;
}

void PrintSummary(const TMatchSettings& settings, const TMatchOutcome& outcome, std::ostream& out) {
    const TTally& tally = outcome.tally;
    const TEloEstimate elo = EstimateElo(tally);
    out << "Brain 1 against brain 2: " << Counted(tally.wins, "win", "wins") << ", "
        << Counted(tally.draws, "draw", "draws") << ", " << Counted(tally.losses, "loss", "losses") << " in "
        << Counted(tally.Games(), "game", "games") << "\n";
    out << "Score: " << Fixed(tally.wins + tally.draws / 2.0, 1) << " of " << tally.Games() << " ("
        << Fixed(100 * tally.Score(), 1) << "%)\n";
    out << "Elo difference: " << Signed(elo.difference, 1);
    if (std::isfinite(elo.margin)) {
        out << " +/- " << Fixed(elo.margin, 1) << " (95%)";
    } else if (std::isinf(elo.margin)) {
        out << " +/- inf (95%)";
    }
    out << "\n";
    const auto perMove = [](long long thinking, int moves) {
        return moves == 0 ? std::string("no moves") : Fixed(static_cast<double>(thinking) / moves, 1) + " ms a move";
    };
    out << "Thinking: brain 1 " << perMove(outcome.firstThinking, outcome.firstMoves) << "; brain 2 "
        << perMove(outcome.secondThinking, outcome.secondMoves) << "\n";
    out << "Faults: brain 1 " << FaultsText(outcome.firstFaults) << "; brain 2 " << FaultsText(outcome.secondFaults)
        << "\n";
    if (settings.sprt) {
        const TSprtSettings& sprt = settings.sprtSettings;
        out << "SPRT (elo0=" << Fixed(sprt.elo0, 1) << ", elo1=" << Fixed(sprt.elo1, 1)
            << ", alpha=" << Fixed(sprt.alpha, 3) << ", beta=" << Fixed(sprt.beta, 3) << "): LLR "
            << Fixed(SprtLogLikelihoodRatio(tally, sprt), 2) << ", bounds " << Fixed(SprtLowerBound(sprt), 2) << " and "
            << Fixed(SprtUpperBound(sprt), 2) << ": ";
        switch (outcome.verdict) {
            case TSprtVerdict::AcceptH0:
                out << "H0 accepted";
                break;
            case TSprtVerdict::AcceptH1:
                out << "H1 accepted";
                break;
            case TSprtVerdict::Continue:
                out << "no decision";
                break;
        }
        out << "\n";
    }
    out << std::flush;
}
