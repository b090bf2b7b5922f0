#pragma once

#include <cstdint>

#include "engine/MorvelU.h"

// The tests' one way to the engine's internal steps: the literal form of the rules, which the
// fast form is checked against, and the single steps of the scans and the move choice.
class tmorvelGameTestPeer {
public:
    // Internal steps of either form.
    static bool IsBoardFull(const tmorvelGame& game) { return game.IsBoardFull(); }
    static double LineValue(const tmorvelGame& game, bool humanSide, std::int32_t count) {
        return game.LineValue(humanSide, count);
    }
    static void MarkOccupied(tmorvelGame& game) { game.MarkOccupied(); }

    // The fast form.
    static std::int32_t ScanLines(tmorvelGame& game, bool humanSide, bool weighing) {
        return game.ScanLines(humanSide, weighing);
    }
    static std::int32_t WeighLines(tmorvelGame& game, bool humanSide) { return game.WeighLines(humanSide); }
    static void AddNeighbourBonuses(tmorvelGame& game) { game.AddNeighbourBonuses(); }
    // The side's tally of open windows and whether one is complete, as the outcome tests read it:
    // counted from the board the first time, kept stone by stone afterwards.
    static std::int32_t TalliedOpenWindows(tmorvelGame& game, bool humanSide) { return game.Tally(humanSide).open; }
    static bool TalliedCompleteWindow(tmorvelGame& game, bool humanSide) { return game.Tally(humanSide).complete; }
    static bool AreTalliesKept(const tmorvelGame& game) { return game.talliesKept; }

    // Whether the sweeps run the AVX2 lanes (the program's choice where the processor has them) or
    // the baseline ones.
    static bool UsesAvx2Lanes() { return tmorvelGame::avx2Lanes; }
    static void UseAvx2Lanes(bool avx2) { tmorvelGame::avx2Lanes = avx2; }

    // The literal form.
    static void StepCell(const tmorvelGame& game, std::int32_t x, std::int32_t y, std::int32_t step,
                         std::uint8_t direction, std::int32_t& cellX, std::int32_t& cellY) {
        game.StepCell(x, y, step, direction, cellX, cellY);
    }
    static bool IsBlocked(const tmorvelGame& game, std::int32_t opponent, std::int32_t x, std::int32_t y) {
        return game.IsBlocked(opponent, x, y);
    }
    static std::int32_t ScanWindow(tmorvelGame& game, std::int32_t x, std::int32_t y, std::int32_t length,
                                   std::uint8_t direction, bool humanSide, bool weighing) {
        return game.ScanWindow(x, y, length, direction, humanSide, weighing);
    }
    static std::int32_t ScanLinesLiterally(tmorvelGame& game, bool humanSide, bool weighing) {
        return game.ScanLinesLiterally(humanSide, weighing);
    }
    static bool HasWonLiterally(tmorvelGame& game, bool humanSide) { return game.HasWonLiterally(humanSide); }
    static bool IsTieLiterally(tmorvelGame& game) { return game.IsTieLiterally(); }
    static bool IsGameOverLiterally(tmorvelGame& game) { return game.IsGameOverLiterally(); }
    static void AddWeight(tmorvelGame& game, std::int32_t x, std::int32_t y, double value) {
        game.AddWeight(x, y, value);
    }
    static void AddNeighbourBonus(tmorvelGame& game, std::int32_t x, std::int32_t y) { game.AddNeighbourBonus(x, y); }
    static bool ChooseMoveLiterally(tmorvelGame& game, std::int32_t& x, std::int32_t& y) {
        return game.ChooseMoveLiterally(x, y);
    }
};

// The sweeps on the lanes chosen while it lives; the program's own choice comes back after it.
class TChosenLanes {
public:
    explicit TChosenLanes(bool avx2) : saved(tmorvelGameTestPeer::UsesAvx2Lanes()) {
        tmorvelGameTestPeer::UseAvx2Lanes(avx2);
    }
    TChosenLanes(const TChosenLanes&) = delete;
    TChosenLanes& operator=(const TChosenLanes&) = delete;
    ~TChosenLanes() { tmorvelGameTestPeer::UseAvx2Lanes(saved); }

private:
    bool saved;
};
