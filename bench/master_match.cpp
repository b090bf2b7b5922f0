// master_match: games between Morvel Master and another player (the game's own styles, a greedy
// player, or Master with some of its parts switched off), played in process. Openings are seeded,
// each played twice with the colours swapped. Prints the first player's wins, draws and losses and
// the Elo difference with its 95% margin.
//
//   master_match --a master --b ofensive --board 15 --line 5 --games 20 --time 100
//   players: master, master:novct, master:nodefend, master:noleafvcf, ofensive, defensive, greedy

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "MatchPlayers.h"

namespace {

struct Settings {
    std::string a = "master";
    std::string b = "ofensive";
    std::int32_t board = 15;
    std::int32_t line = 5;
    std::int32_t games = 20;
    std::int64_t timeMs = 100;
    std::int64_t nodes = 0;
    std::int32_t threads = 1;
    std::int32_t jobs = 1;
    std::int32_t openingStones = 2;
    std::uint32_t seed = 1;
    bool verbose = false;
};

std::unique_ptr<TMatchPlayer> MakePlayer(const std::string& playerName, const Settings& settings, std::uint32_t seed) {
    if (playerName == "ofensive") return std::make_unique<TStylePlayer>(stgofensiveDefensive);
    if (playerName == "defensive") return std::make_unique<TStylePlayer>(stgdefensive);
    if (playerName == "greedy") return std::make_unique<TGreedyPlayer>(seed);
    if (playerName.rfind("master", 0) == 0) {
        TMasterLimits limits;
        limits.timeMs = settings.timeMs;
        limits.nodes = settings.nodes;
        limits.threads = settings.threads;
        limits.memoryBytes = 32u << 20;
        TMasterOptions options;
        if (playerName.find(":novct") != std::string::npos) options.useVct = false;
        if (playerName.find(":nodefend") != std::string::npos) options.defendThreats = false;
        if (playerName.find(":noleafvcf") != std::string::npos) options.leafVcf = false;
        return std::make_unique<TMasterMatchPlayer>(limits, options, playerName);
    }
    std::fprintf(stderr, "unknown player %s\n", playerName.c_str());
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    for (int i = 1; i + 1 < argc || (i < argc && std::strcmp(argv[i], "--verbose") == 0); i += 2) {
        const std::string key = argv[i];
        if (key == "--verbose") {
            settings.verbose = true;
            --i;
            continue;
        }
        const char* value = argv[i + 1];
        if (key == "--a")
            settings.a = value;
        else if (key == "--b")
            settings.b = value;
        else if (key == "--board")
            settings.board = std::atoi(value);
        else if (key == "--line")
            settings.line = std::atoi(value);
        else if (key == "--games")
            settings.games = std::atoi(value);
        else if (key == "--time")
            settings.timeMs = std::atoll(value);
        else if (key == "--nodes")
            settings.nodes = std::atoll(value);
        else if (key == "--threads")
            settings.threads = std::atoi(value);
        else if (key == "--jobs")
            settings.jobs = std::atoi(value);
        else if (key == "--opening")
            settings.openingStones = std::atoi(value);
        else if (key == "--seed")
            settings.seed = static_cast<std::uint32_t>(std::atoi(value));
        else {
            std::fprintf(stderr, "unknown option %s\n", key.c_str());
            return 2;
        }
    }
    const std::int32_t pairs = (settings.games + 1) / 2;
    std::atomic<std::int32_t> next{0};
    std::mutex lock;
    std::int32_t wins = 0, draws = 0, losses = 0, firstWins = 0;
    std::vector<double> scores;
    auto worker = [&]() {
        for (;;) {
            const std::int32_t pair = next++;
            if (pair >= pairs) return;
            std::mt19937 random(settings.seed * 7919u + static_cast<std::uint32_t>(pair));
            const std::vector<TBoardCell> opening = RandomOpening(settings.board, settings.openingStones, random);
            for (std::int32_t swap = 0; swap < 2; ++swap) {
                auto a = MakePlayer(settings.a, settings, settings.seed * 31u + static_cast<std::uint32_t>(pair));
                auto b = MakePlayer(settings.b, settings, settings.seed * 37u + static_cast<std::uint32_t>(pair));
                TMatchPlayer& first = swap == 0 ? *a : *b;
                TMatchPlayer& second = swap == 0 ? *b : *a;
                const TMatchGame game = PlayMatchGame(first, second, settings.board, settings.line, opening);
                const std::int32_t aCode = swap == 0 ? 1 : 2;
                std::lock_guard<std::mutex> guard(lock);
                double score = 0.5;
                if (game.winner == aCode) {
                    ++wins;
                    score = 1;
                } else if (game.winner == 0) {
                    ++draws;
                } else {
                    ++losses;
                    score = 0;
                }
                if (game.winner == 1) ++firstWins;
                scores.push_back(score);
                if (settings.verbose) {
                    std::printf("game %d.%d: %s first, winner %d after %d moves:", pair, swap, first.Name().c_str(),
                                game.winner, game.moves);
                    for (const TBoardCell& cell : game.record) std::printf(" %d,%d", cell.x, cell.y);
                    std::printf("\n");
                    std::fflush(stdout);
                }
            }
        }
    };
    std::vector<std::thread> workers;
    for (std::int32_t j = 0; j < std::max(1, settings.jobs); ++j) workers.emplace_back(worker);
    for (std::thread& thread : workers) thread.join();

    const double n = static_cast<double>(scores.size());
    double mean = 0;
    for (double s : scores) mean += s;
    mean /= n;
    double variance = 0;
    for (double s : scores) variance += (s - mean) * (s - mean);
    variance /= n > 1 ? n - 1 : 1;
    const double margin = 1.96 * std::sqrt(variance / n);
    auto elo = [](double p) {
        p = std::min(std::max(p, 1e-3), 1 - 1e-3);
        return -400.0 * std::log10(1.0 / p - 1.0);
    };
    std::printf(
        "%s vs %s, %dx%d line %d, %lld ms/move%s: +%d =%d -%d (%.1f%%), first player won %d; "
        "Elo %+.0f [%+.0f, %+.0f]\n",
        settings.a.c_str(), settings.b.c_str(), settings.board, settings.board, settings.line,
        static_cast<long long>(settings.timeMs),
        settings.nodes ? (" " + std::to_string(settings.nodes) + " nodes").c_str() : "", wins, draws, losses,
        100.0 * mean, firstWins, elo(mean), elo(mean - margin), elo(mean + margin));
    return 0;
}
