// master_match: games between Morvel Master and another player (the game's own styles, a greedy
// player, or Master with some of its parts switched off), played in process. Each opening is
// played twice with the colours swapped: seeded random ones near the middle, or the openings of a
// book (--book, e.g. the balanced books in bench/openings/). Prints the first player's wins, draws
// and losses, the Elo difference with its 95% margin, how Master used its time, and with --sprt
// stops once the sequential test decides.
//
//   master_match --a master --b ofensive --board 15 --line 5 --games 20 --time 100
//   master_match --a master --b master:novct --book bench/openings/freestyle-15.txt --nodes 20000
//   players: master, master:novct, master:nodefend, master:noleafvcf, master:vcf=N, master:vct=N,
//   ofensive, defensive, greedy

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "MatchPlayers.h"
#include "tools/match/MatchStatistics.h"
#include "tools/match/Openings.h"

namespace {

struct TMasterMatchSettings {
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
    std::string book;
    bool sprt = false;
    TSprtSettings sprtSettings;
    bool verbose = false;
};

std::unique_ptr<TMatchPlayer> MakePlayer(const std::string& playerName, const TMasterMatchSettings& settings,
                                         std::uint32_t seed) {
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
        // ":vcf=N" and ":vct=N" set how deep the threat searches at the root go.
        const std::size_t vcf = playerName.find(":vcf=");
        if (vcf != std::string::npos) options.vcfDepth = std::atoi(playerName.c_str() + vcf + 5);
        const std::size_t vct = playerName.find(":vct=");
        if (vct != std::string::npos) options.vctDepth = std::atoi(playerName.c_str() + vct + 5);
        return std::make_unique<TMasterMatchPlayer>(limits, options, playerName);
    }
    std::fprintf(stderr, "unknown player %s\n", playerName.c_str());
    std::exit(2);
}

std::vector<std::vector<TBoardCell>> ReadBook(const TMasterMatchSettings& settings) {
    std::ifstream file(settings.book, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    std::vector<std::vector<TProtocolCell>> openings;
    std::string error;
    if (!file || !ReadOpeningBook(text.str(), settings.board, openings, error)) {
        std::fprintf(stderr, "--book %s: %s\n", settings.book.c_str(), file ? error.c_str() : "cannot read it");
        std::exit(2);
    }
    std::vector<std::vector<TBoardCell>> book;
    for (const auto& opening : openings) {
        book.emplace_back();
        for (const TProtocolCell& cell : opening) book.back().push_back(TBoardCell{cell.x + 1, cell.y + 1});
    }
    return book;
}

bool ReadSettings(int argc, char** argv, TMasterMatchSettings& settings) {
    for (int i = 1; i < argc; ++i) {
        const std::string key = argv[i];
        if (key == "--verbose") {
            settings.verbose = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "%s needs a value\n", key.c_str());
            return false;
        }
        const char* value = argv[++i];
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
        else if (key == "--book")
            settings.book = value;
        else if (key == "--sprt") {
            const std::string error = ParseSprtSettings(value, settings.sprtSettings);
            if (!error.empty()) {
                std::fprintf(stderr, "--sprt: %s\n", error.c_str());
                return false;
            }
            settings.sprt = true;
        } else {
            std::fprintf(stderr, "unknown option %s\n", key.c_str());
            return false;
        }
    }
    return true;
}

void AddTimeUse(TMasterMatchPlayer::TTimeUse& total, const TMatchPlayer& player) {
    const auto* master = dynamic_cast<const TMasterMatchPlayer*>(&player);
    if (!master) return;
    const TMasterMatchPlayer::TTimeUse& use = master->TimeUse();
    total.moves += use.moves;
    total.elapsedMs += use.elapsedMs;
    total.searchedMoves += use.searchedMoves;
    total.searchedMs += use.searchedMs;
}

void PrintTimeUse(const char* which, const std::string& name, const TMasterMatchPlayer::TTimeUse& use) {
    if (use.moves == 0) return;
    std::printf("%s (%s): %.1f ms a move over %lld moves; %.1f ms a searched move over %lld\n", which, name.c_str(),
                static_cast<double>(use.elapsedMs) / static_cast<double>(use.moves), static_cast<long long>(use.moves),
                use.searchedMoves ? static_cast<double>(use.searchedMs) / static_cast<double>(use.searchedMoves) : 0.0,
                static_cast<long long>(use.searchedMoves));
}

}  // namespace

int main(int argc, char** argv) {
    TMasterMatchSettings settings;
    if (!ReadSettings(argc, argv, settings)) return 2;
    const std::vector<std::vector<TBoardCell>> book =
        settings.book.empty() ? std::vector<std::vector<TBoardCell>>{} : ReadBook(settings);
    const std::int32_t pairs = (settings.games + 1) / 2;
    std::atomic<std::int32_t> next{0};
    std::mutex lock;
    TTally tally;
    std::int32_t firstWins = 0;
    bool decided = false;
    TMasterMatchPlayer::TTimeUse useA;
    TMasterMatchPlayer::TTimeUse useB;
    auto worker = [&]() {
        for (;;) {
            const std::int32_t pair = next++;
            if (pair >= pairs) return;
            {
                std::lock_guard<std::mutex> guard(lock);
                if (decided) return;
            }
            std::mt19937 random(settings.seed * 7919u + static_cast<std::uint32_t>(pair));
            const std::vector<TBoardCell> opening = book.empty()
                                                        ? RandomOpening(settings.board, settings.openingStones, random)
                                                        : book[static_cast<std::size_t>(pair) % book.size()];
            for (std::int32_t swap = 0; swap < 2; ++swap) {
                auto a = MakePlayer(settings.a, settings, settings.seed * 31u + static_cast<std::uint32_t>(pair));
                auto b = MakePlayer(settings.b, settings, settings.seed * 37u + static_cast<std::uint32_t>(pair));
                TMatchPlayer& first = swap == 0 ? *a : *b;
                TMatchPlayer& second = swap == 0 ? *b : *a;
                const TMatchGame game = PlayMatchGame(first, second, settings.board, settings.line, opening);
                const std::int32_t aCode = swap == 0 ? 1 : 2;
                std::lock_guard<std::mutex> guard(lock);
                AddTimeUse(useA, *a);
                AddTimeUse(useB, *b);
                if (game.winner == aCode)
                    ++tally.wins;
                else if (game.winner == 0)
                    ++tally.draws;
                else
                    ++tally.losses;
                if (game.winner == 1) ++firstWins;
                if (settings.sprt && JudgeSprt(tally, settings.sprtSettings) != TSprtVerdict::Continue) decided = true;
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

    const TEloEstimate elo = EstimateElo(tally);
    std::printf(
        "%s vs %s, %dx%d line %d, %lld ms/move%s, %s: +%d =%d -%d (%.1f%%), first player won %d; Elo %+.1f +/- "
        "%.1f\n",
        settings.a.c_str(), settings.b.c_str(), settings.board, settings.board, settings.line,
        static_cast<long long>(settings.timeMs),
        settings.nodes ? (" " + std::to_string(settings.nodes) + " nodes").c_str() : "",
        settings.book.empty() ? "random openings" : settings.book.c_str(), tally.wins, tally.draws, tally.losses,
        100.0 * tally.Score(), firstWins, elo.difference, elo.margin);
    if (settings.sprt) {
        const TSprtVerdict verdict = JudgeSprt(tally, settings.sprtSettings);
        std::printf("SPRT elo0=%.1f elo1=%.1f: LLR %.2f (bounds %.2f, %.2f): %s\n", settings.sprtSettings.elo0,
                    settings.sprtSettings.elo1, SprtLogLikelihoodRatio(tally, settings.sprtSettings),
                    SprtLowerBound(settings.sprtSettings), SprtUpperBound(settings.sprtSettings),
                    verdict == TSprtVerdict::AcceptH1   ? "H1 accepted"
                    : verdict == TSprtVerdict::AcceptH0 ? "H0 accepted"
                                                        : "no decision");
    }
    PrintTimeUse("a", settings.a, useA);
    PrintTimeUse("b", settings.b, useB);
    return 0;
}
