#include "brain/BrainSession.h"

#include <cctype>

#include "engine/GameLimits.h"
#include "engine/MorvelU.h"
#include "engine/TurnPlay.h"
#include "protocol/ProtocolText.h"

namespace {

// The protocol's game (five or more in a row) on any board that takes such a line, up to the
// engine's largest.
constexpr std::int32_t cLargestBoard = cMaxBoardSize;

constexpr std::int32_t SmallestBoard() {
    std::int32_t size = 1;
    while (!LineSizeFits(cProtocolLineSize, size)) ++size;
    return size;
}
constexpr std::int32_t cSmallestBoard = SmallestBoard();

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::string UpperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// A piece of the input fit to be repeated in an answer: printable ASCII only, and short, so that
// binary garbage never travels back to the manager.
std::string Printable(std::string_view text) {
    constexpr std::size_t cLongest = 32;
    return ShownText(text, cLongest, TShownBytes::PrintableAscii);
}

std::string Cell(std::int32_t x, std::int32_t y) {
    return ProtocolCellText(TBoardCell{x, y});
}

bool IsCommandWord(const std::string& word) {
    for (const char* known :
         {"START", "RECTSTART", "RESTART", "TURN", "BEGIN", "BOARD", "INFO", "END", "ABOUT", "TAKEBACK"})
        if (word == known) return true;
    return false;
}

}  // namespace

TBrainSession::TBrainSession(tstrategy strategy) : TBrainSession(MakeMorvelPlayer(strategy)) {}

TBrainSession::TBrainSession(std::unique_ptr<TBrainPlayer> chosenPlayer) : player(std::move(chosenPlayer)) {}

TBrainSession::~TBrainSession() = default;

std::string TBrainSession::About() const {
    return player->About();
}

bool TBrainSession::HandleLine(std::string_view rawLine, bool truncated, std::string& answer) {
    const std::string_view line = Trimmed(rawLine);
    if (line.empty() && !truncated) return true;
    const std::size_t blank = line.find_first_of(" \t\v\f");
    const std::string word = UpperCase(line.substr(0, blank));
    const std::string_view parameters = blank == std::string_view::npos ? "" : Trimmed(line.substr(blank));

    if (inBoard) {
        if (word == "END") return false;
        if (word == "DONE" && parameters.empty() && !truncated) {
            BoardDone(answer);
            return true;
        }
        if (!IsCommandWord(word) || truncated) {
            BoardLine(line, truncated);
            return true;
        }
        // A command in place of DONE: the BOARD is given up and the command handled as usual.
        inBoard = false;
        answer += "ERROR BOARD ended without DONE; the position is unchanged\n";
    }

    if (word == "END") return false;
    if (truncated) {
        answer += "ERROR the line is too long\n";
        return true;
    }
    if (word == "INFO") {
        // Never answered; the player takes the keys it uses (the time and memory limits).
        const std::size_t gap = parameters.find_first_of(" \t\v\f");
        const std::string key = LowerCase(parameters.substr(0, gap));
        player->Info(key, gap == std::string_view::npos ? "" : Trimmed(parameters.substr(gap)));
        return true;
    }
    if (word == "START") {
        Start(parameters, answer);
    } else if (word == "RECTSTART") {
        answer += "ERROR rectangular boards are not supported; the board is square (START)\n";
    } else if (word == "RESTART") {
        Restart(answer);
    } else if (word == "TURN") {
        Turn(parameters, answer);
    } else if (word == "BEGIN") {
        Begin(answer);
    } else if (word == "BOARD") {
        inBoard = true;
        boardStones.clear();
        boardLines = 0;
        boardFault = parameters.empty() ? "" : "BOARD takes no parameters";
    } else if (word == "TAKEBACK") {
        TakeBack(parameters, answer);
    } else if (word == "ABOUT") {
        answer += About() + "\n";
    } else {
        answer += "UNKNOWN command " + Printable(word) + "\n";
    }
    return true;
}

void TBrainSession::Start(std::string_view parameters, std::string& answer) {
    std::int32_t size = 0;
    if (!ParseNumber(parameters, size)) {
        answer += "ERROR START needs the board size: START " + Printable(parameters) + "\n";
        return;
    }
    // A refused START leaves no game, as the manager may try another size.
    game.reset();
    stones.clear();
    boardSize = 0;
    if (size < cSmallestBoard || size > cLargestBoard) {
        answer += "ERROR unsupported board size " + std::to_string(size) + ": the board is " +
                  std::to_string(cSmallestBoard) + " to " + std::to_string(cLargestBoard) + " cells a side\n";
        return;
    }
    boardSize = size;
    Rebuild();
    answer += "OK\n";
}

void TBrainSession::Restart(std::string& answer) {
    if (!Started("RESTART", answer)) return;
    stones.clear();
    Rebuild();
    answer += "OK\n";
}

void TBrainSession::Turn(std::string_view parameters, std::string& answer) {
    std::int32_t x = 0;
    std::int32_t y = 0;
    if (!CommandCell("TURN", parameters, x, y, answer)) return;
    if (game->GetCell(x, y) != 0) {
        answer += "ERROR TURN " + Cell(x, y) + " is already taken\n";
        return;
    }
    if (Decided()) {
        answer += "ERROR the game is over: there are five in a row\n";
        return;
    }
    TTurnSteps none;
    TTurnInProgress turn = BeginTurn(*game, x, y, none);
    if (!turn.outcome.humanWon) player->Reply(*game, turn.outcome);
    EndTurn(*game, turn);
    const TTurnOutcome& outcome = turn.outcome;
    stones.push_back({x, y, cHuman});
    if (outcome.humanWon) {
        answer += "ERROR the game is over: " + Cell(x, y) + " makes five in a row\n";
    } else if (!outcome.replied) {
        answer += "ERROR the board is full\n";
    } else {
        stones.push_back({outcome.sx, outcome.sy, cComputer});
        answer += Cell(outcome.sx, outcome.sy) + "\n";
    }
}

void TBrainSession::Begin(std::string& answer) {
    if (!Started("BEGIN", answer)) return;
    if (Decided()) {
        answer += "ERROR the game is over: there are five in a row\n";
        return;
    }
    Move(answer);
}

void TBrainSession::Move(std::string& answer) {
    TTurnOutcome outcome;
    player->Reply(*game, outcome);
    if (!outcome.replied) {
        answer += "ERROR the board is full\n";
        return;
    }
    stones.push_back({outcome.sx, outcome.sy, cComputer});
    answer += Cell(outcome.sx, outcome.sy) + "\n";
}

void TBrainSession::TakeBack(std::string_view parameters, std::string& answer) {
    std::int32_t x = 0;
    std::int32_t y = 0;
    if (!CommandCell("TAKEBACK", parameters, x, y, answer)) return;
    for (auto stone = stones.begin(); stone != stones.end(); ++stone) {
        if (stone->x == x && stone->y == y) {
            // Stones are never lifted from an engine; a new one is built without this stone.
            stones.erase(stone);
            Rebuild();
            answer += "OK\n";
            return;
        }
    }
    answer += "ERROR TAKEBACK there is no stone at " + Cell(x, y) + "\n";
}

void TBrainSession::BoardLine(std::string_view line, bool truncated) {
    ++boardLines;
    if (!boardFault.empty()) return;
    const std::string where = "BOARD line " + std::to_string(boardLines) + ": ";
    std::int32_t values[3];
    if (truncated || !ParseNumbers(line, values, 3)) {
        boardFault = where + "X,Y,FIELD or DONE expected: " + Printable(line);
        return;
    }
    if (boardSize == 0) return;  // told at DONE
    if (values[0] < 0 || values[0] >= boardSize || values[1] < 0 || values[1] >= boardSize) {
        boardFault = where + Printable(line) + " is off the " + std::to_string(boardSize) + "x" +
                     std::to_string(boardSize) + " board";
        return;
    }
    if (values[2] < 1 || values[2] > 3) {
        boardFault = where + "the field is 1 (own stone), 2 or 3 (the opponent's): " + Printable(line);
        return;
    }
    const TBoardCell cell = BoardCellOf(TProtocolCell{values[0], values[1]});
    const std::int32_t x = cell.x;
    const std::int32_t y = cell.y;
    for (const TBoardStone& stone : boardStones) {
        if (stone.x == x && stone.y == y) {
            boardFault = where + Cell(x, y) + " is already taken";
            return;
        }
    }
    // A continuous game's winning stones (field 3) are taken as the opponent's.
    boardStones.push_back({x, y, values[2] == 1 ? cComputer : cHuman});
}

void TBrainSession::BoardDone(std::string& answer) {
    inBoard = false;
    if (!boardFault.empty()) {
        answer += "ERROR " + boardFault + "; the position is unchanged\n";
        return;
    }
    if (!Started("BOARD", answer)) return;
    stones = boardStones;
    Rebuild();
    if (Decided()) {
        answer += "ERROR the game is over: there are five in a row\n";
        return;
    }
    Move(answer);
}

void TBrainSession::Rebuild() {
    game = std::make_unique<tmorvelGame>(boardSize, cProtocolLineSize);
    for (const TBoardStone& stone : stones) game->PlaceStone(stone.x, stone.y, stone.code);
}

bool TBrainSession::Started(const char* command, std::string& answer) const {
    if (boardSize != 0) return true;
    answer += std::string("ERROR ") + command + " before START\n";
    return false;
}

bool TBrainSession::CommandCell(const char* command, std::string_view parameters, std::int32_t& x, std::int32_t& y,
                                std::string& answer) const {
    if (!Started(command, answer)) return false;
    std::int32_t values[2];
    std::string fault;
    if (!ParseNumbers(parameters, values, 2))
        fault = "needs X,Y: " + Printable(parameters);
    else if (values[0] < 0 || values[0] >= boardSize || values[1] < 0 || values[1] >= boardSize)
        fault = Printable(parameters) + " is off the " + std::to_string(boardSize) + "x" + std::to_string(boardSize) +
                " board";
    if (!fault.empty()) {
        answer += std::string("ERROR ") + command + " " + fault + "\n";
        return false;
    }
    const TBoardCell cell = BoardCellOf(TProtocolCell{values[0], values[1]});
    x = cell.x;
    y = cell.y;
    return true;
}

// Whether a line of five is on the board, whoever made it.
bool TBrainSession::Decided() {
    return game->HasWon(true) || game->HasWon(false);
}
