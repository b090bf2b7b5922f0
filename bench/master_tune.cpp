// master_tune: fits the weights of Master's evaluation to the results of games. It reads games as
// master_match --verbose prints them, replays each, and at every quiet position (no winning cell for
// either side, no open four or double four to make for the side to move, where the search would
// evaluate rather than go on) takes the evaluation's terms: the sides' presence and the cells of
// each pattern class (CellPatterns.h), for the side to move and for the other. A logistic model of
// the result for the side to move is then fitted to them (the evaluation's scale fixed by the
// weights Master plays with now), and the weights printed as MasterTunables.h holds them.
//
//   master_match --a master --b master --nodes 3000 --opening 4 --games 4000 --verbose > games.txt
//   master_tune --line 5 --board 15 --games games.txt [--board 20 --games more.txt] [--iterations 3000]
//
// A game played twice the same way (both sides the same player, colours swapped) is read once.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/master/CellPatterns.h"
#include "engine/master/MasterBoard.h"
#include "engine/master/MasterTunables.h"

namespace {

struct TTuneSettings {
    std::int32_t board = 15;
    std::int32_t line = 5;
    // Each file of games with the board size given before it.
    std::vector<std::pair<std::int32_t, std::string>> games;
    std::int32_t iterations = 3000;
    std::int32_t skip = 4;
    double regularization = 1e-7;
    // The evaluation's scale, when given, instead of the one at which the weights now fit best.
    double scale = 0;
};

// The terms of one quiet position: presence of the side to move and of the other, then the
// count of cells of each pattern class for each (mover's classes first).
constexpr std::int32_t cPresenceTerms = 2;
constexpr std::int32_t cTerms = cPresenceTerms + 2 * cPatternClasses;

struct TSample {
    double result;
    float presence[cPresenceTerms];
    std::vector<std::pair<std::int16_t, std::int16_t>> patterns;
};

struct TGame {
    std::int32_t winner = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> moves;
};

bool ParseGame(const std::string& text, TGame& game) {
    const std::size_t winner = text.find("winner ");
    const std::size_t moves = text.find("moves:");
    if (text.rfind("game ", 0) != 0 || winner == std::string::npos || moves == std::string::npos) return false;
    game.winner = std::atoi(text.c_str() + winner + 7);
    std::istringstream stream(text.substr(moves + 6));
    std::string cell;
    while (stream >> cell) {
        const std::size_t comma = cell.find(',');
        if (comma == std::string::npos) return false;
        game.moves.emplace_back(std::atoi(cell.c_str()) - 1, std::atoi(cell.c_str() + comma + 1) - 1);
    }
    return true;
}

bool Quiet(const TMasterBoard& board, std::int32_t mover) {
    if (!board.WinCells(mover).Empty() || !board.WinCells(1 - mover).Empty()) return false;
    for (std::int32_t cell : board.FourCells(mover))
        if (board.MakesDoubleFour(mover, cell)) return false;
    return true;
}

TSample TakeSample(const TMasterBoard& board, std::int32_t mover, double result) {
    TSample sample;
    sample.result = result;
    sample.presence[0] = static_cast<float>(board.PresenceTotal(mover));
    sample.presence[1] = static_cast<float>(board.PresenceTotal(1 - mover));
    std::int32_t counts[2 * cPatternClasses] = {};
    for (std::int32_t role = 0; role < 2; ++role)
        VisitCellPatterns(board, role == 0 ? mover : 1 - mover,
                          [&](std::int32_t patternClass) { ++counts[role * cPatternClasses + patternClass]; });
    for (std::int32_t term = 0; term < 2 * cPatternClasses; ++term)
        if (counts[term] != 0)
            sample.patterns.emplace_back(static_cast<std::int16_t>(term), static_cast<std::int16_t>(counts[term]));
    return sample;
}

// Every fifth game is held out: the fit is judged on positions it was not fitted to.
void ReadSamples(const TTuneSettings& settings, std::vector<TSample>& samples, std::vector<TSample>& heldOut) {
    std::set<std::string> seen;
    for (const auto& [boardSize, path] : settings.games) {
        std::ifstream file(path);
        std::string text;
        while (std::getline(file, text)) {
            TGame game;
            if (!ParseGame(text, game)) continue;
            const std::string moves = text.substr(text.find("moves:"));
            if (!seen.insert(moves).second) continue;
            std::vector<TSample>& into = seen.size() % 5 == 0 ? heldOut : samples;
            TMasterBoard board(boardSize, settings.line);
            for (std::size_t ply = 0; ply < game.moves.size(); ++ply) {
                const auto side = static_cast<std::int32_t>(ply % 2);
                const auto [x, y] = game.moves[ply];
                // A game that leaves the board or plays a taken cell was not printed for this
                // board size: the rest of it is not read.
                if (x < 0 || y < 0 || x >= boardSize || y >= boardSize || !board.IsEmpty(board.Cell(x, y))) {
                    std::fprintf(stderr, "%s: a game does not fit a %dx%d board, read up to its move %zu\n",
                                 path.c_str(), boardSize, boardSize, ply + 1);
                    break;
                }
                board.Place(board.Cell(x, y), side);
                const std::int32_t mover = 1 - side;
                if (static_cast<std::int32_t>(ply) + 1 < settings.skip || board.HasLine() || !Quiet(board, mover))
                    continue;
                const double result = game.winner == 0 ? 0.5 : game.winner - 1 == mover ? 1.0 : 0.0;
                into.push_back(TakeSample(board, mover, result));
            }
        }
    }
}

double Evaluation(const TSample& sample, const std::vector<double>& weights) {
    double value = sample.presence[0] * weights[0] + sample.presence[1] * weights[1];
    for (const auto& [term, count] : sample.patterns) value += count * weights[cPresenceTerms + term];
    return value;
}

double Sigmoid(double value) {
    return 1.0 / (1.0 + std::exp(-value));
}

// Mean log loss of the results against the model with the evaluation divided by scale.
double Loss(const std::vector<TSample>& samples, const std::vector<double>& weights, double scale) {
    double total = 0;
    for (const TSample& sample : samples) {
        const double p = std::clamp(Sigmoid(Evaluation(sample, weights) / scale), 1e-9, 1 - 1e-9);
        total -= sample.result * std::log(p) + (1 - sample.result) * std::log(1 - p);
    }
    return total / static_cast<double>(samples.size());
}

// The scale at which the weights played now fit best: the evaluation's unit stays theirs.
double FitScale(const std::vector<TSample>& samples, const std::vector<double>& weights) {
    double low = 10;
    double high = 100000;
    for (int i = 0; i < 60; ++i) {
        const double a = low + (high - low) * 0.382;
        const double b = low + (high - low) * 0.618;
        if (Loss(samples, weights, a) < Loss(samples, weights, b))
            high = b;
        else
            low = a;
    }
    return (low + high) / 2;
}

// Adam on the mean log loss, each weight with a step of its own size: the presence weights are
// near 1, a pattern cell's weight some hundreds.
void Fit(const std::vector<TSample>& samples, std::vector<double>& weights, double scale,
         const TTuneSettings& settings) {
    std::vector<double> m(cTerms, 0);
    std::vector<double> v(cTerms, 0);
    std::vector<double> gradient(cTerms);
    const double n = static_cast<double>(samples.size());
    for (std::int32_t iteration = 1; iteration <= settings.iterations; ++iteration) {
        std::fill(gradient.begin(), gradient.end(), 0.0);
        for (const TSample& sample : samples) {
            const double error = (Sigmoid(Evaluation(sample, weights) / scale) - sample.result) / scale;
            gradient[0] += error * sample.presence[0];
            gradient[1] += error * sample.presence[1];
            for (const auto& [term, count] : sample.patterns) gradient[cPresenceTerms + term] += error * count;
        }
        for (std::int32_t term = 0; term < cTerms; ++term) {
            const double g = gradient[term] / n + settings.regularization * weights[term];
            m[term] = 0.9 * m[term] + 0.1 * g;
            v[term] = 0.999 * v[term] + 0.001 * g * g;
            const double mHat = m[term] / (1 - std::pow(0.9, iteration));
            const double vHat = v[term] / (1 - std::pow(0.999, iteration));
            const double rate = term < cPresenceTerms ? 0.002 : 2.0;
            weights[term] -= rate * mHat / (std::sqrt(vHat) + 1e-12);
        }
        if (iteration % 500 == 0)
            std::fprintf(stderr, "iteration %d: loss %.6f\n", iteration, Loss(samples, weights, scale));
    }
}

// The weights as MasterTunables.h holds them, with how many positions had a cell of each class.
void PrintRow(const std::vector<double>& weights, const std::vector<std::int32_t>& seenClasses, std::int32_t first,
              std::int32_t count) {
    std::printf("   ");
    for (std::int32_t term = first; term < first + count; ++term)
        std::printf(" %4ld,", std::lround(weights[cPresenceTerms + term]));
    std::printf("  // seen");
    for (std::int32_t term = first; term < first + count; ++term) std::printf(" %d", seenClasses[term]);
    std::printf("\n");
}

void PrintWeights(const std::vector<double>& weights, const std::vector<std::int32_t>& seenClasses) {
    std::printf("cMoverPresence = %ld, cOtherPresence = %ld (of %d)\n", std::lround(weights[0] * cPresenceUnit),
                std::lround(-weights[1] * cPresenceUnit), cPresenceUnit);
    for (std::int32_t role = 0; role < 2; ++role) {
        std::printf("%s = {\n", role == 0 ? "cMoverPatternValues" : "cOtherPatternValues");
        const std::int32_t first = role * cPatternClasses;
        PrintRow(weights, seenClasses, first, cPatternThreeSteps);
        for (std::int32_t row = 0; row < cPatternFourClasses / 9; ++row)
            PrintRow(weights, seenClasses, first + cPatternThreeSteps + 9 * row, 9);
        std::printf("};\n");
    }
}

bool ReadSettings(int argc, char** argv, TTuneSettings& settings) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const char* value = argv[i + 1];
        if (key == "--board")
            settings.board = std::atoi(value);
        else if (key == "--line")
            settings.line = std::atoi(value);
        else if (key == "--games")
            settings.games.emplace_back(settings.board, value);
        else if (key == "--iterations")
            settings.iterations = std::atoi(value);
        else if (key == "--skip")
            settings.skip = std::atoi(value);
        else if (key == "--scale")
            settings.scale = std::atof(value);
        else if (key == "--regularization")
            settings.regularization = std::atof(value);
        else {
            std::fprintf(stderr, "unknown option %s\n", key.c_str());
            return false;
        }
    }
    return argc % 2 == 1 && !settings.games.empty();
}

}  // namespace

int main(int argc, char** argv) {
    TTuneSettings settings;
    if (!ReadSettings(argc, argv, settings)) {
        std::fprintf(stderr,
                     "usage: master_tune --line K --board N --games FILE [--board N --games FILE] [--iterations N]\n");
        return 2;
    }
    std::vector<TSample> samples;
    std::vector<TSample> heldOut;
    ReadSamples(settings, samples, heldOut);
    if (samples.empty() || heldOut.empty()) {
        std::fprintf(stderr, "no quiet positions in the games\n");
        return 1;
    }
    std::vector<std::int32_t> seenClasses(2 * cPatternClasses, 0);
    for (const TSample& sample : samples)
        for (const auto& [term, count] : sample.patterns) seenClasses[term] += 1;
    std::vector<double> weights(cTerms, 0.0);
    weights[0] = static_cast<double>(cMoverPresence) / cPresenceUnit;
    weights[1] = -static_cast<double>(cOtherPresence) / cPresenceUnit;
    for (std::int32_t patternClass = 0; patternClass < cPatternClasses; ++patternClass) {
        weights[cPresenceTerms + patternClass] = cMoverPatternValues[patternClass];
        weights[cPresenceTerms + cPatternClasses + patternClass] = cOtherPatternValues[patternClass];
    }
    const double scale = settings.scale > 0 ? settings.scale : FitScale(samples, weights);
    std::printf("%zu quiet positions (%zu held out); scale %.1f; loss now %.6f (held out %.6f)\n", samples.size(),
                heldOut.size(), scale, Loss(samples, weights, scale), Loss(heldOut, weights, scale));
    Fit(samples, weights, scale, settings);
    std::printf("loss fitted %.6f (held out %.6f)\n", Loss(samples, weights, scale), Loss(heldOut, weights, scale));
    PrintWeights(weights, seenClasses);
    return 0;
}
