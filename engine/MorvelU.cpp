#include "engine/MorvelU.h"

#include "platform/persistence/AppError.h"

namespace {
// The arrays hold boards and lines of 1..cMaxBoardSize cells; anything else would index past them.
void CheckCapacity(std::int32_t boardSize, std::int32_t lineSize) {
    if (boardSize < 1 || boardSize > cMaxBoardSize) throw AppError(FormatMessage("Invalid board size %d", boardSize));
    if (lineSize < 1 || lineSize > cMaxBoardSize) throw AppError(FormatMessage("Invalid line size %d", lineSize));
}
}  // namespace

tmorvelGame::tmorvelGame(std::int32_t newBoardSize, std::int32_t newLineSize) {
    if (newBoardSize < newLineSize) throw AppError("Invalid Line size > size");
    CheckCapacity(newBoardSize, newLineSize);
    ResetBoard(newBoardSize, newLineSize);
    winner = 0;
    for (auto& row : lineValues)
        for (auto& entry : row) entry = 0;
    InitLineValues();
}

std::unique_ptr<tmorvelGame> tmorvelGame::CreateFromInfo(const tgameInfo& info) {
    return std::unique_ptr<tmorvelGame>(new tmorvelGame(FromRecord{}, info, nullptr));
}

std::unique_ptr<tmorvelGame> tmorvelGame::CreateFromInfo(tgameInfo&& info) {
    return std::unique_ptr<tmorvelGame>(new tmorvelGame(FromRecord{}, info, &info.Moves()));
}

// A record's line size may exceed its board size (such a game is tied at once); only sizes the
// arrays cannot hold are refused, before anything is placed.
tmorvelGame::tmorvelGame(FromRecord, const tgameInfo& info, TTurns* recordTurns) {
    CheckCapacity(info.boardSize(), info.lineSize());
    ResetBoard(info.boardSize(), info.lineSize());
    strategy = info.strategy();
    if (recordTurns) {
        turns.TakeFrom(*recordTurns);
    } else {
        turns.Assign(&info.Moves());
    }
    ReplayTurns();
    for (auto& row : lineValues)
        for (auto& entry : row) entry = 0;
    InitLineValues();
}

tmorvelGame::~tmorvelGame() = default;

void tmorvelGame::ResetBoard(std::int32_t newBoardSize, std::int32_t newLineSize) {
    for (auto& column : weights)
        for (auto& weight : column) weight = 0.0;
    for (auto& column : board)
        for (auto& cell : column) cell = 0;
    boardSize = newBoardSize;
    lineSize = newLineSize;
}

void tmorvelGame::PlaceStone(std::int32_t x, std::int32_t y, std::int32_t code) {
    if (x < 1 || x > boardSize || y < 1 || y > boardSize) return;
    if (board[x][y] != 0) return;
    if (talliesKept) CountStoneIntoTallies(x, y, code);
    board[x][y] = code;
    if (slotsKept[0] || slotsKept[1]) CountStoneIntoSlots(x, y);
}

// Entries off the board always hold 0.0, so answering 0.0 there is what the array would say.
double tmorvelGame::GetWeight(std::int32_t x, std::int32_t y) const {
    if (x < 1 || x > boardSize || y < 1 || y > boardSize) return 0.0;
    return weights[x][y];
}

void tmorvelGame::AddTurn(std::int32_t px, std::int32_t py, std::int32_t sx, std::int32_t sy) {
    turns.Add(TTurn{px, py, sx, sy});
}

std::int32_t tmorvelGame::TurnNumber() const {
    return static_cast<std::int32_t>(turns.Count()) + 1;
}

// A cell named twice keeps the stone placed first; the computer parts (-1, -1) and (0, 0) place
// nothing because they lie off the board.
void tmorvelGame::ReplayTurns() {
    for (std::size_t index = 0; index < turns.Count(); ++index) {
        const TTurn turn = turns.Item(index);
        PlaceStone(turn.px, turn.py, cHuman);
        PlaceStone(turn.sx, turn.sy, cComputer);
    }
}

bool tmorvelGame::HasWon(bool humanSide) {
    if (Tally(humanSide).complete) winner = humanSide ? cHuman : cComputer;
    return winner != 0;
}

// IsTie and IsGameOver give what IsTieLiterally and IsGameOverLiterally give, winner included:
// every scan they make of a side would find the windows its tally holds, and a scan that finds a
// complete window records it in winner, the later scan over the earlier.
bool tmorvelGame::IsTie() {
    const TWindowTally& human = Tally(true);
    const TWindowTally& computer = Tally(false);
    if (human.complete) winner = cHuman;
    if (computer.complete) winner = cComputer;
    return TieAfterCounts(human, computer);
}

bool tmorvelGame::TieAfterCounts(const TWindowTally& human, const TWindowTally& computer) {
    if (human.complete) winner = cHuman;  // HasWon(true)
    if (winner != 0) return false;
    if (computer.complete) winner = cComputer;  // HasWon(false)
    if (winner != 0) return false;
    return human.open + computer.open == 0;
}

bool tmorvelGame::IsBoardFull() const {
    for (std::int32_t y = 1; y <= boardSize; ++y)
        for (std::int32_t x = 1; x <= boardSize; ++x)
            if (board[x][y] == 0) return false;
    return true;
}

bool tmorvelGame::IsGameOver() {
    const TWindowTally& human = Tally(true);
    if (human.complete) winner = cHuman;  // HasWon(true)
    if (winner != 0) return true;
    const TWindowTally& computer = Tally(false);
    if (computer.complete) winner = cComputer;  // HasWon(false)
    if (winner != 0) return true;
    // IsTie: its two counts hold no complete window either, so only the rest remains.
    return TieAfterCounts(human, computer);
}

// Each row is filled from the top count down: below the top entry, the entry for count i - 1 is
// the larger of i and half the entry for count i. The computer's top entry is doubled afterwards.
void tmorvelGame::InitLineValues() {
    std::int32_t value = 4 * lineSize;
    for (std::int32_t i = lineSize - 1; i >= 1; --i) {
        lineValues[cHuman][i + 1] = value;
        value = value < 2 * i ? i : value / 2;
    }
    value = 3 * lineSize;
    for (std::int32_t i = lineSize - 1; i >= 1; --i) {
        lineValues[cComputer][i + 1] = value;
        value = value < 2 * i ? i : value / 2;
    }
    lineValues[cComputer][lineSize] = 2 * lineValues[cComputer][lineSize];
}

void tmorvelGame::ClearWeights() {
    for (auto& column : weights)
        for (auto& weight : column) weight = 0.0;
}

std::int32_t tmorvelGame::WeighLines(bool humanSide) {
    return ScanLines(humanSide, true);
}

void tmorvelGame::MarkOccupied() {
    for (std::int32_t y = 1; y <= boardSize; ++y)
        for (std::int32_t x = 1; x <= boardSize; ++x)
            if (board[x][y] > 0) weights[x][y] = -1.0;
}

bool tmorvelGame::ChooseMove(std::int32_t& x, std::int32_t& y) {
    ClearWeights();
    WeighLinesForChoice(true);
    if (strategy == stgofensiveDefensive) WeighLinesForChoice(false);
    return AddBonusesMarkAndPick(x, y);
}
