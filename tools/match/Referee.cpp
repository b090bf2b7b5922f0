#include "tools/match/Referee.h"

TReferee::TReferee(int size) : boardSize(size), stones(static_cast<std::size_t>(size) * size, 0) {}

TReferee::TOutcome TReferee::Play(TProtocolCell cell) {
    if (!OnBoard(cell.x, cell.y)) return TOutcome::OffBoard;
    if (Taken(cell)) return TOutcome::Taken;
    stones[Index(cell)] = ToMove() == TSide::Black ? 1 : 2;
    moves.push_back(cell);
    if (MakesFive(cell)) return TOutcome::Five;
    if (moves.size() == stones.size()) return TOutcome::FullBoard;
    return TOutcome::GoesOn;
}

// Only lines through the new stone can have become five, so only its four directions are counted.
bool TReferee::MakesFive(TProtocolCell cell) const {
    const char code = stones[Index(cell)];
    static const int cSteps[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    for (const auto& step : cSteps) {
        int run = 1;
        for (int direction : {1, -1}) {
            int x = cell.x + direction * step[0];
            int y = cell.y + direction * step[1];
            while (OnBoard(x, y) && stones[Index({x, y})] == code) {
                ++run;
                x += direction * step[0];
                y += direction * step[1];
            }
        }
        if (run >= cProtocolLineSize) return true;
    }
    return false;
}
