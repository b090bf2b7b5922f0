/*
 * Plays one game between two brain processes and reports who won, how and in what time. PlayGame
 * sets the opening on a TReferee, starts both brains and sends them the limits, then Play asks the
 * side to move for a cell until the referee or a fault ends the game. The referee holds the
 * position, while each TPlayer holds its process, its used time and whether its brain has been
 * given the position. Trouble before play begins is thrown as an exception, but a brain's fault
 * during play becomes a lost game through Lost.
 */
#include "tools/match/GamePlay.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "tools/match/AnswerWords.h"
#include "tools/match/BrainProcess.h"

namespace {

using Clock = TMatchBrainProcess::Clock;

// Protocol rule codes are bits; 0 is five or more in a row, one game.
constexpr int cFreestyleRule = 0;
// game_type 1: the opponent is a brain.
constexpr int cBrainOpponent = 1;

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

std::string Quoted(const std::string& line) {
    return "\"" + ShownText(line, 60, TShownBytes::PrintableAscii) + "\"";
}

std::string CellText(TProtocolCell cell) {
    return std::to_string(cell.x) + "," + std::to_string(cell.y);
}

// Cuts off the fraction of a millisecond, so a move of 12.9 ms adds 12 to the time used.
long long MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// One side's brain and its running state for a single game. The brain is held by reference and
// must outlive the player; process is null until PlayGame starts it, and destroying the player
// ends the process.
struct TPlayer {
    const TMatchBrain& brain;
    std::unique_ptr<TMatchBrainProcess> process;
    // Set once the first move request has been sent; from then on MoveRequest sends only the
    // opponent's last move.
    bool knowsPosition = false;
    long long used = 0;  // milliseconds of its time for the game
    int moves = 0;

    // What went wrong when the brain no longer takes or gives lines.
    std::string Gone(const char* stillRunning) {
        // HowItEnded gives an empty text for a brain that is still running after a short wait; the
        // caller's words then describe what was seen instead.
        const std::string how = process->HowItEnded();
        return how.empty() ? stillRunning : how;
    }
};

// Why a move request has no move.
struct TFault {
    TEnding ending;
    std::string detail;
};

// Returns the exception for the caller to throw, with the brain's name and full command in front,
// so that the message tells which of the two brains failed.
TBrainStartError StartError(const TMatchBrain& brain, const std::string& what) {
    return TBrainStartError(brain.name + " (" + Joined(brain.command) + ") " + what);
}

// Waits for the brain's OK to a START that PlayGame has already sent. The deadline stays the same
// through the loop, so MESSAGE and DEBUG lines do not buy more time. A first word other than these
// and OK counts as a refusal.
void Start(TPlayer& player, const TGameSettings& settings, Clock::time_point deadline) {
    const std::string start = "START " + std::to_string(settings.boardSize);
    std::string line;
    for (;;) {
        const TMatchBrainProcess::TReading reading = player.process->ReadLine(line, deadline);
        if (reading == TMatchBrainProcess::TReading::Timeout)
            throw StartError(player.brain,
                             "did not answer " + start + " within " + std::to_string(settings.startTime) + " ms");
        if (reading == TMatchBrainProcess::TReading::Closed)
            throw StartError(player.brain,
                             "ended before answering " + start + ": " + player.Gone("it closed its output"));
        if (reading == TMatchBrainProcess::TReading::TooLong)
            throw StartError(player.brain, "answered " + start + " with a line longer than 64 KiB");
        const std::string word = FirstWord(line);
        if (word == "MESSAGE" || word == "DEBUG") continue;
        if (word == "OK") return;
        throw StartError(player.brain, "refused " + start + ": " + Quoted(line));
    }
}

// Sends the limits that hold for the whole game. At this point time_left equals the match time
// because nothing has been used; Play sends a fresh value before each move request. The result of
// Send is not looked at here, and a brain that has stopped reading is noticed when Play sends its
// next request.
void SendLimits(TPlayer& player, const TGameSettings& settings) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(settings.startTime);
    for (const std::string& line :
         {"INFO timeout_turn " + std::to_string(settings.turnTime),
          "INFO timeout_match " + std::to_string(settings.matchTime),
          "INFO time_left " + std::to_string(settings.matchTime),
          "INFO max_memory " + std::to_string(settings.maxMemory), "INFO game_type " + std::to_string(cBrainOpponent),
          "INFO rule " + std::to_string(cFreestyleRule)})
        player.process->Send(line, deadline);
}

// The request for the player's move: the whole position the first time, then the opponent's last
// move.
std::vector<std::string> MoveRequest(const TPlayer& player, const TReferee& referee) {
    const std::vector<TProtocolCell>& moves = referee.Moves();
    // The player is the side to move, so the last stone on the board is its opponent's.
    if (player.knowsPosition) return {"TURN " + CellText(moves.back())};
    if (moves.empty()) return {"BEGIN"};
    std::vector<std::string> lines{"BOARD"};
    // Stones are marked from the view of the brain being asked: 1 for its own, 2 for the
    // opponent's. After the opening 8,8 9,9 black is to move and gets "8,8,1" and "9,9,2" between
    // BOARD and DONE.
    for (const TProtocolCell& cell : moves)
        lines.push_back(CellText(cell) + (referee.Owner(cell) == referee.ToMove() ? ",1" : ",2"));
    lines.push_back("DONE");
    return lines;
}

// Reads the move the player answers, passing over MESSAGE and DEBUG lines. A move SUGGESTed is
// confirmed with PLAY and must come back as the answer.
bool AwaitMove(TPlayer& player, Clock::time_point deadline, long long allowed, TProtocolCell& move, TFault& fault) {
    // Becomes true after the first SUGGEST. The exchange that follows runs against the same
    // deadline, so suggesting a move gains no time.
    bool suggested = false;
    TProtocolCell suggestion;
    std::string line;
    for (;;) {
        const TMatchBrainProcess::TReading reading = player.process->ReadLine(line, deadline);
        if (reading == TMatchBrainProcess::TReading::Timeout) {
            fault = {TEnding::Timeout, "did not answer within " + std::to_string(allowed) + " ms"};
            return false;
        }
        if (reading == TMatchBrainProcess::TReading::Closed) {
            fault = {TEnding::Crash, player.Gone("closed its output")};
            return false;
        }
        if (reading == TMatchBrainProcess::TReading::TooLong) {
            fault = {TEnding::IllegalMove, "sent a line longer than 64 KiB"};
            return false;
        }
        const std::string word = FirstWord(line);
        if (word == "MESSAGE" || word == "DEBUG") continue;
        if (word == "ERROR" || word == "UNKNOWN") {
            fault = {TEnding::BrainError, "answered " + Quoted(line)};
            return false;
        }
        // Only the first SUGGEST is taken as a suggestion; a later one falls through and is read
        // as if the line were the move itself.
        if (word == "SUGGEST" && !suggested) {
            if (!ParseProtocolCell(AfterFirstWord(line), suggestion)) {
                fault = {TEnding::IllegalMove, "answered " + Quoted(line) + ", which is not a move"};
                return false;
            }
            suggested = true;
            if (!player.process->Send("PLAY " + CellText(suggestion), deadline)) {
                fault = {TEnding::Crash, player.Gone("stopped reading its input")};
                return false;
            }
            continue;
        }
        // Checks only that the line has the form of a cell. Whether the cell is on the board and
        // free is decided by the referee in Play.
        if (!ParseProtocolCell(line, move)) {
            fault = {TEnding::IllegalMove, "answered " + Quoted(line) + ", which is not a move"};
            return false;
        }
        // A brain that suggested 8,8 and then answers 9,9 loses by an illegal move, even if 9,9 is
        // free.
        if (suggested && (move.x != suggestion.x || move.y != suggestion.y)) {
            fault = {TEnding::IllegalMove, "suggested " + CellText(suggestion) + " but played " + CellText(move)};
            return false;
        }
        return true;
    }
}

// Builds the result of a game the given side loses by a fault: the other side wins, and the ending
// and detail come from the fault.
TGameResult Lost(TReferee::TSide loser, const TReferee& referee, const TFault& fault) {
    TGameResult result;
    result.winner = loser == TReferee::TSide::Black ? TWinner::White : TWinner::Black;
    result.ending = fault.ending;
    result.detail = fault.detail;
    result.moves = referee.Moves();
    return result;
}

// Runs the game from the referee's current position to its end. Expects both processes started and
// past START, with black at index 0 and white at index 1.
TGameResult Play(TPlayer (&players)[2], TReferee& referee, const TGameSettings& settings) {
    for (;;) {
        const TReferee::TSide side = referee.ToMove();
        TPlayer& player = players[side == TReferee::TSide::Black ? 0 : 1];
        // The move has its time per move, or what is left of the side's time for the game if
        // that is less; either with the tolerance on top.
        const long long left = settings.matchTime - player.used;
        // With 5000 ms per move, 2000 ms left for the game and a tolerance of 100 ms, the move
        // gets 2100 ms. The tolerance can push the used time past the match time, making left
        // negative; it then counts as 0 and the side still has the tolerance.
        const long long allowed = std::max(0LL, std::min<long long>(settings.turnTime, left)) + settings.tolerance;
        const Clock::time_point start = Clock::now();
        const Clock::time_point deadline = start + std::chrono::milliseconds(allowed);

        // Must come before the request is sent. A line written while the opponent was thinking
        // would otherwise be read as the answer to this request.
        player.process->DiscardWaiting();
        std::vector<std::string> request = MoveRequest(player, referee);
        // Placed in front of the request, since the lines from BOARD to DONE belong together. A
        // negative remainder is sent as 0.
        request.insert(request.begin(), "INFO time_left " + std::to_string(std::max(0LL, left)));
        for (const std::string& line : request) {
            if (!player.process->Send(line, deadline))
                return Lost(side, referee, {TEnding::Crash, player.Gone("stopped reading its input")});
        }
        player.knowsPosition = true;

        TProtocolCell move;
        // The starting value is only a placeholder: AwaitMove fills in the fault on each path that
        // returns false.
        TFault fault{TEnding::Timeout, ""};
        const bool answered = AwaitMove(player, deadline, allowed, move, fault);
        // Time and move are counted before the answer is judged, so a move that timed out or was
        // malformed still shows in the totals. The time runs from before the request was sent, so
        // writing it is charged to the player too.
        player.used += MillisecondsSince(start);
        ++player.moves;
        if (!answered) return Lost(side, referee, fault);

        const int size = settings.boardSize;
        // The referee judges the move and, when it stands, records it. GoesOn leads back to the
        // top of the loop, where ToMove names the side to ask next.
        switch (referee.Play(move)) {
            case TReferee::TOutcome::OffBoard:
                return Lost(side, referee,
                            {TEnding::IllegalMove, "played " + CellText(move) + ", off the " + std::to_string(size) +
                                                       "x" + std::to_string(size) + " board"});
            case TReferee::TOutcome::Taken:
                return Lost(side, referee, {TEnding::IllegalMove, "played " + CellText(move) + ", a taken cell"});
            case TReferee::TOutcome::Five: {
                TGameResult result;
                result.winner = side == TReferee::TSide::Black ? TWinner::Black : TWinner::White;
                result.ending = TEnding::Five;
                result.moves = referee.Moves();
                return result;
            }
            case TReferee::TOutcome::FullBoard: {
                // Winner and ending are not set here, so a full board is reported with the values
                // a new TGameResult starts with.
                TGameResult result;
                result.moves = referee.Moves();
                return result;
            }
            case TReferee::TOutcome::GoesOn:
                break;
        }
    }
}

}  // namespace

// Plays one game from the opening and returns its result, or throws when the opening does not fit
// or a brain fails to start. When an exception leaves this function, the destructors of the
// players end the brains already running, with no grace time.
TGameResult PlayGame(const TMatchBrain& black, const TMatchBrain& white, const std::vector<TProtocolCell>& opening,
                     const TGameSettings& settings) {
    TReferee referee(settings.boardSize);
    for (const TProtocolCell& cell : opening) {
        // Each opening stone must leave the game open, so that there is a move to ask for. This is
        // checked before any process is started, and a failure is a logic_error because it lies
        // with the caller, not with a brain.
        if (referee.Play(cell) != TReferee::TOutcome::GoesOn)
            throw std::logic_error("the opening does not fit the board or ends the game");
    }

    TPlayer players[2] = {{black, nullptr}, {white, nullptr}};
    for (TPlayer& player : players) {
        try {
            player.process = std::make_unique<TMatchBrainProcess>(player.brain.command);
        } catch (const TBrainStartError& error) {
            // Wraps the process's own message, which has the program at most, so that the brain's
            // name is given too.
            throw StartError(player.brain, "cannot be started: " + std::string(error.what()));
        }
    }
    // Both are asked at once, so that two slow starters take the time of one.
    const Clock::time_point startDeadline = Clock::now() + std::chrono::milliseconds(settings.startTime);
    for (TPlayer& player : players) {
        if (!player.process->Send("START " + std::to_string(settings.boardSize), startDeadline))
            throw StartError(player.brain, "ended before taking START: " + player.Gone("it stopped reading"));
    }
    // The answers are awaited one after the other but against one deadline. An answer the second
    // brain wrote while the first was awaited is already there to be read.
    for (TPlayer& player : players) {
        Start(player, settings, startDeadline);
        SendLimits(player, settings);
    }

    TGameResult result = Play(players, referee, settings);
    // result.moves begins with the opening's stones, and this count tells where the brains' own
    // moves start.
    result.openingStones = opening.size();
    for (int side = 0; side < 2; ++side) {
        result.thinking[side] = players[side].used;
        result.movesMade[side] = players[side].moves;
    }

    // Both brains are told to end before either is waited for, so they use the same grace time
    // together. Finish then kills what is still running at the deadline.
    for (TPlayer& player : players) player.process->RequestEnd();
    const Clock::time_point endDeadline = Clock::now() + std::chrono::milliseconds(settings.endGrace);
    for (TPlayer& player : players) player.process->Finish(endDeadline);
    return result;
}

// The switch has no default, so compilers that check enum switches can warn when a new ending is
// given no name. The empty text after it is for a value outside the enumeration.
std::string EndingName(TEnding ending) {
    switch (ending) {
        case TEnding::Five:
            return "five in a row";
        case TEnding::FullBoard:
            return "full board";
        case TEnding::Timeout:
            return "timeout";
        case TEnding::Crash:
            return "crash";
        case TEnding::IllegalMove:
            return "illegal move";
        case TEnding::BrainError:
            return "error";
    }
    return "";
}
