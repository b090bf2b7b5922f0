// master_ladder: places players on one rating scale from games between them, played in process
// from a book of balanced openings, each opening twice with the colours swapped. Every player
// that searches does so under a node budget and every random choice follows a seed, so a run
// gives the same games, the same tallies and the same ratings on any machine.
//
//   master_ladder --book bench/openings/freestyle-20.txt --board 20 --openings 100 --jobs 4
//       --pair master@300,ofensive --pair master@300,greedy --pair master@3000,master@300
//
// Players: greedy (one ply, seeded ties), defensive, ofensive (the game's own styles), levelN
// (Master's level N; the top level under --top-time), custom@NODES/PERMILLE/WIDTH (a level of one's
// own: its node budget, its slips in a thousand moves and among how many cells), master@N
// (Master under a budget of N nodes, with :novct, :nodefend, :noleafvcf switching parts off),
// master~MS (Master under MS milliseconds a move, on one thread).
// The ratings are a maximum-likelihood fit anchored where the game's styles and the greedy player
// stand on the scale of independent brains (--anchor NAME=RATING replaces them); --tallies FILE
// adds the pairing lines of an earlier run to the fit, so that a ladder can be measured in steps.
// --levels FIRST-LAST adds the pairings that place those levels: the README's table of levels is
//
//   master_ladder --book bench/openings/freestyle-20.txt --board 20 --openings 100 --jobs 4 --levels 1-13 > low.txt
//   master_ladder --book bench/openings/freestyle-20.txt --board 20 --openings 100 --top-openings 30 --jobs 4
//       --levels 14 --tallies low.txt

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "MatchPlayers.h"
#include "tools/match/Openings.h"
#include "tools/match/RatingFit.h"

namespace {

using TOpening = std::vector<TBoardCell>;

struct TLadderSettings {
    std::string book;
    std::int32_t board = 20;
    std::int32_t line = 5;
    std::int32_t openings = 0;
    std::int32_t jobs = 1;
    std::uint32_t seed = 1;
    std::vector<std::pair<std::string, std::string>> pairs;
    // Master's top level thinks for a time, not to a budget, and so plays fewer openings.
    std::int64_t topTimeMs = 5000;
    std::int32_t topOpenings = 0;
    std::vector<std::string> tallies;
    std::map<std::string, double> anchors{{"ofensive", 395}, {"defensive", 325}, {"greedy", 431}};
    bool verbose = false;
};

const char* const cUsage =
    "usage: master_ladder --book FILE [--board N] [--line N] [--openings N] [--jobs N] [--seed N]\n"
    "                     [--pair A,B]... [--levels FIRST-LAST] [--top-time MS] [--top-openings N]\n"
    "                     [--tallies FILE]... [--anchor NAME=RATING]... [--verbose]\n";

std::string LevelName(std::int32_t level) {
    return "level" + std::to_string(level);
}

// The pairings that place level on the ladder: the two lowest levels against the anchors, every
// level against the one or two below it (the third against the greedy player too), so that each
// level is measured against neighbours of about its own strength.
void AddLevelPairings(std::int32_t level, std::vector<std::pair<std::string, std::string>>& pairs) {
    const std::string name = LevelName(level);
    if (level >= 2) pairs.emplace_back(name, LevelName(level - 1));
    if (level >= 3) pairs.emplace_back(name, LevelName(level - 2));
    if (level <= 3) pairs.emplace_back(name, "greedy");
    if (level <= 2) {
        pairs.emplace_back(name, "ofensive");
        pairs.emplace_back(name, "defensive");
    }
}

std::unique_ptr<TMatchPlayer> MakePlayer(const std::string& name, std::uint32_t seed, std::int64_t topTimeMs) {
    if (name == "ofensive") return std::make_unique<TStylePlayer>(stgofensiveDefensive);
    if (name == "defensive") return std::make_unique<TStylePlayer>(stgdefensive);
    if (name == "greedy") return std::make_unique<TGreedyPlayer>(seed);
    if (name.rfind("level", 0) == 0 && name.size() > 5 && std::isdigit(static_cast<unsigned char>(name[5]))) {
        // The top level thinks for the time given, on one thread.
        TMasterLimits limits;
        limits.timeMs = topTimeMs;
        limits.threads = 1;
        limits.memoryBytes = 16u << 20;
        return std::make_unique<TLevelMatchPlayer>(MasterLevel(std::atoi(name.c_str() + 5)), limits, name);
    }
    if (name.rfind("custom@", 0) == 0) {
        // custom@NODES/PERMILLE/WIDTH: a level of one's own, to try before it goes in the table.
        TMasterLevel level{"custom", 0, 0, 0, 0, 1};
        level.nodes = std::atoll(name.c_str() + 7);
        const std::size_t first = name.find('/');
        const std::size_t second = name.find('/', first + 1);
        if (level.nodes <= 0 || first == std::string::npos || second == std::string::npos)
            throw std::invalid_argument("custom@NODES/PERMILLE/WIDTH: " + name);
        level.slipPerMille = std::atoi(name.c_str() + first + 1);
        level.slipWidth = std::atoi(name.c_str() + second + 1);
        return std::make_unique<TLevelMatchPlayer>(level, TMasterLimits{}, name);
    }
    if (name.rfind("master~", 0) == 0) {
        // Full Master under a time per move, as the window's top level plays: not reproducible
        // game for game, since how far it gets in the time depends on the machine.
        TMasterLimits limits;
        limits.timeMs = std::atoll(name.c_str() + 7);
        limits.threads = 1;
        limits.memoryBytes = 16u << 20;
        if (limits.timeMs <= 0) throw std::invalid_argument("a time above 0 ms: " + name);
        return std::make_unique<TMasterMatchPlayer>(limits, TMasterOptions{}, name);
    }
    if (name.rfind("master@", 0) == 0) {
        TMasterLimits limits;
        limits.timeMs = 0;
        limits.nodes = std::atoll(name.c_str() + 7);
        limits.threads = 1;
        limits.memoryBytes = 16u << 20;
        if (limits.nodes <= 0) throw std::invalid_argument("a node budget above 0: " + name);
        TMasterOptions options;
        if (name.find(":novct") != std::string::npos) options.useVct = false;
        if (name.find(":nodefend") != std::string::npos) options.defendThreats = false;
        if (name.find(":noleafvcf") != std::string::npos) options.leafVcf = false;
        return std::make_unique<TMasterMatchPlayer>(limits, options, name);
    }
    throw std::invalid_argument("unknown player " + name);
}

// One game of the ladder: a pairing, an opening and which of the two plays black.
struct TLadderGame {
    std::size_t pairing = 0;
    std::size_t opening = 0;
    bool swapped = false;
    // The pairing's first player's points: 1, 0.5 or 0.
    double points = 0;
    std::int32_t moves = 0;
};

void PlayLadderGame(const TLadderSettings& settings, const std::vector<TOpening>& book, TLadderGame& game) {
    const auto& [firstName, secondName] = settings.pairs[game.pairing];
    // A player's seed follows the opening and the colour only, so the greedy player makes the same
    // choices in a game whatever else the run holds.
    const std::uint32_t seed =
        settings.seed * 2654435761u + static_cast<std::uint32_t>(game.opening * 2 + game.swapped);
    std::unique_ptr<TMatchPlayer> first = MakePlayer(firstName, seed, settings.topTimeMs);
    std::unique_ptr<TMatchPlayer> second = MakePlayer(secondName, seed ^ 0x9E3779B9u, settings.topTimeMs);
    TMatchPlayer& black = game.swapped ? *second : *first;
    TMatchPlayer& white = game.swapped ? *first : *second;
    const TMatchGame played = PlayMatchGame(black, white, settings.board, settings.line, book[game.opening]);
    const std::int32_t firstCode = game.swapped ? 2 : 1;
    game.points = played.winner == 0 ? 0.5 : played.winner == firstCode ? 1.0 : 0.0;
    game.moves = played.moves;
}

// The book's openings as engine cells.
std::vector<TOpening> ReadBook(const std::string& path, std::int32_t boardSize) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    std::vector<std::vector<TProtocolCell>> openings;
    std::string error;
    if (!file) throw std::runtime_error("cannot read the book " + path);
    if (!ReadOpeningBook(text.str(), boardSize, openings, error)) throw std::runtime_error(path + ": " + error);
    std::vector<TOpening> book;
    for (const auto& opening : openings) {
        book.emplace_back();
        for (const TProtocolCell& cell : opening) book.back().push_back(BoardCellOf(cell));
    }
    return book;
}

// "pairing A B wins draws losses" lines of an earlier run.
void ReadTallies(const std::string& path, std::vector<TPairingResult>& results) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot open " + path);
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream words(line);
        std::string word;
        TPairingResult result;
        if (words >> word && word == "pairing" &&
            words >> result.first >> result.second >> result.wins >> result.draws >> result.losses)
            results.push_back(result);
    }
}

TLadderSettings ReadSettings(int argc, char** argv) {
    TLadderSettings settings;
    bool anchorsGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string key = argv[i];
        if (key == "--verbose") {
            settings.verbose = true;
            continue;
        }
        if (i + 1 >= argc) throw std::invalid_argument(cUsage);
        const std::string value = argv[++i];
        if (key == "--book") {
            settings.book = value;
        } else if (key == "--board") {
            settings.board = std::atoi(value.c_str());
        } else if (key == "--line") {
            settings.line = std::atoi(value.c_str());
        } else if (key == "--openings") {
            settings.openings = std::atoi(value.c_str());
        } else if (key == "--jobs") {
            settings.jobs = std::max(1, std::atoi(value.c_str()));
        } else if (key == "--seed") {
            settings.seed = static_cast<std::uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
        } else if (key == "--pair") {
            const std::size_t comma = value.find(',');
            if (comma == std::string::npos) throw std::invalid_argument("--pair A,B: " + value);
            settings.pairs.emplace_back(value.substr(0, comma), value.substr(comma + 1));
        } else if (key == "--levels") {
            const std::size_t dash = value.find('-');
            const std::int32_t first = std::atoi(value.c_str());
            const std::int32_t last = dash == std::string::npos ? first : std::atoi(value.c_str() + dash + 1);
            if (first < 1 || last > cMasterLevelCount || first > last)
                throw std::invalid_argument("--levels FIRST-LAST, within 1-" + std::to_string(cMasterLevelCount));
            for (std::int32_t level = first; level <= last; ++level) AddLevelPairings(level, settings.pairs);
        } else if (key == "--top-time") {
            settings.topTimeMs = std::max<std::int64_t>(1, std::atoll(value.c_str()));
        } else if (key == "--top-openings") {
            settings.topOpenings = std::atoi(value.c_str());
        } else if (key == "--tallies") {
            settings.tallies.push_back(value);
        } else if (key == "--anchor") {
            const std::size_t equals = value.find('=');
            if (equals == std::string::npos) throw std::invalid_argument("--anchor NAME=RATING: " + value);
            // The first anchor given replaces the standing ones.
            if (!anchorsGiven) settings.anchors.clear();
            anchorsGiven = true;
            settings.anchors[value.substr(0, equals)] = std::atof(value.c_str() + equals + 1);
        } else {
            throw std::invalid_argument(cUsage);
        }
    }
    if (settings.book.empty() && !settings.pairs.empty()) throw std::invalid_argument(cUsage);
    return settings;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const TLadderSettings settings = ReadSettings(argc, argv);
        std::vector<TOpening> book;
        if (!settings.pairs.empty()) book = ReadBook(settings.book, settings.board);
        if (settings.openings > 0 && static_cast<std::size_t>(settings.openings) < book.size())
            book.resize(static_cast<std::size_t>(settings.openings));
        const std::string top = LevelName(cMasterLevelCount);
        for (const auto& [first, second] : settings.pairs) {
            MakePlayer(first, 0, settings.topTimeMs);
            MakePlayer(second, 0, settings.topTimeMs);
        }

        std::vector<TLadderGame> games;
        for (std::size_t pairing = 0; pairing < settings.pairs.size(); ++pairing) {
            const bool withTop = settings.pairs[pairing].first == top || settings.pairs[pairing].second == top;
            const std::size_t openings = withTop && settings.topOpenings > 0
                                             ? std::min(book.size(), static_cast<std::size_t>(settings.topOpenings))
                                             : book.size();
            for (std::size_t opening = 0; opening < openings; ++opening)
                for (const bool swapped : {false, true}) games.push_back(TLadderGame{pairing, opening, swapped, 0, 0});
        }
        std::atomic<std::size_t> next{0};
        std::mutex printing;
        auto work = [&]() {
            for (std::size_t index = next++; index < games.size(); index = next++) {
                PlayLadderGame(settings, book, games[index]);
                if (settings.verbose) {
                    const TLadderGame& game = games[index];
                    std::lock_guard<std::mutex> hold(printing);
                    std::fprintf(stderr, "%s %s opening %zu%s: %.1f in %d moves\n",
                                 settings.pairs[game.pairing].first.c_str(),
                                 settings.pairs[game.pairing].second.c_str(), game.opening + 1,
                                 game.swapped ? " swapped" : "", game.points, game.moves);
                }
            }
        };
        std::vector<std::thread> workers;
        for (std::int32_t job = 0; job < settings.jobs; ++job) workers.emplace_back(work);
        for (std::thread& worker : workers) worker.join();

        std::vector<TPairingResult> results;
        for (const std::string& path : settings.tallies) ReadTallies(path, results);
        for (std::size_t pairing = 0; pairing < settings.pairs.size(); ++pairing) {
            TPairingResult result{settings.pairs[pairing].first, settings.pairs[pairing].second, 0, 0, 0};
            std::int64_t moves = 0;
            std::int64_t count = 0;
            for (const TLadderGame& game : games) {
                if (game.pairing != pairing) continue;
                (game.points == 1 ? result.wins : game.points == 0 ? result.losses : result.draws) += 1;
                moves += game.moves;
                ++count;
            }
            std::printf("pairing %s %s %.0f %.0f %.0f   # %.1f%%, %.1f moves a game\n", result.first.c_str(),
                        result.second.c_str(), result.wins, result.draws, result.losses,
                        100.0 * (result.wins + result.draws / 2) /
                            std::max<double>(1, result.wins + result.draws + result.losses),
                        static_cast<double>(moves) / std::max<std::int64_t>(1, count));
            results.push_back(result);
        }
        TRatingFitSettings fit;
        fit.anchors = settings.anchors;
        fit.priorDraws = 1;
        const std::vector<TFittedRating> ratings = FitRatings(results, fit);
        std::printf("\n%-28s %8s %8s %8s %7s\n", "player", "rating", "margin", "games", "score");
        for (const TFittedRating& rating : ratings)
            std::printf(
                "%-28s %8.0f %8s %8.0f %6.1f%%\n", rating.name.c_str(), rating.rating,
                rating.anchored ? "anchor" : ("+-" + std::to_string(static_cast<int>(rating.margin + 0.5))).c_str(),
                rating.games, 100.0 * rating.score);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
}
