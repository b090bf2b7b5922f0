#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "brain/BrainPlayer.h"
#include "engine/BoardCell.h"
#include "engine/Strategy.h"

class tmorvelGame;

// One run of pbrain-morvel: the Gomoku AI protocol's commands, one input line at a time, played
// on the game engine. The brain's stones are the computer's (code 2), the opponent's the human's
// (code 1); protocol X,Y (0-based column, row) is engine cell (X + 1, Y + 1); the line size is 5,
// and five or more in a row win. The brain's move is its player's reply on the current board (for
// the game's own choice, the cell ChooseMove picks), after the opponent's stone when there is one.
//
// Every answer is a whole line. A command that cannot be carried out is answered with ERROR and
// leaves the position as it was; an unknown one with UNKNOWN; INFO and empty lines never get an
// answer, since the manager does not read one there.
class TBrainSession {
public:
    // The game's own move choice with strategy.
    explicit TBrainSession(tstrategy strategy);
    explicit TBrainSession(std::unique_ptr<TBrainPlayer> player);
    ~TBrainSession();
    TBrainSession(const TBrainSession&) = delete;
    TBrainSession& operator=(const TBrainSession&) = delete;

    // Handles one input line (without its line end); appends the answer lines, each ending in
    // "\n", to answer. truncated tells that the line was longer than the reader keeps. Returns
    // false when the brain must exit (END).
    bool HandleLine(std::string_view line, bool truncated, std::string& answer);

    // The answer to ABOUT, without its line end.
    std::string About() const;

private:
    void Start(std::string_view parameters, std::string& answer);
    void Restart(std::string& answer);
    void Turn(std::string_view parameters, std::string& answer);
    void Begin(std::string& answer);
    void TakeBack(std::string_view parameters, std::string& answer);
    void BoardLine(std::string_view line, bool truncated);
    void BoardDone(std::string& answer);

    // The brain's move on the current board, through the turn operation's computer half.
    void Move(std::string& answer);
    // Builds the engine anew from stones, which must all lie on empty cells of the board.
    void Rebuild();
    // Whether a START was accepted; if not, answers that command came before it.
    bool Started(const char* command, std::string& answer) const;
    // The engine cell of a command's "X,Y", taken or not; false, with the ERROR answered, before
    // START, for a malformed X,Y or one off the board.
    bool CommandCell(const char* command, std::string_view parameters, std::int32_t& x, std::int32_t& y,
                     std::string& answer) const;
    bool Decided();

    std::unique_ptr<TBrainPlayer> player;
    std::int32_t boardSize = 0;  // 0 until a START is accepted
    std::unique_ptr<tmorvelGame> game;
    std::vector<TBoardStone> stones;  // in the order they came, for TAKEBACK

    // Between BOARD and DONE: the stones given so far and the first fault found in them.
    bool inBoard = false;
    std::vector<TBoardStone> boardStones;
    std::int32_t boardLines = 0;
    std::string boardFault;
};
