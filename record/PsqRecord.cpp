/*
 * Converts games between the saved-game record and Piskvork's text, in both directions. Writing
 * replays the turns on an occupancy grid while it builds the text, so a record that cannot be
 * shown fails before any output exists. Reading takes the header, then collects the stones in a
 * flat list of coordinates, then pairs them into turns in a local record that is copied to the
 * caller's at the end. The file and command functions wrap these two conversions. Faults travel as
 * AppError exceptions, except those in the options, which are returned as text.
 */
#include "record/PsqRecord.h"

#include <fstream>
#include <istream>
#include <ostream>

#include "engine/GameLimits.h"
#include "engine/GameRecord.h"
#include "engine/MorvelU.h"
#include "platform/persistence/AppError.h"
#include "protocol/ProtocolText.h"
#include "record/GameFile.h"
#include "record/ReadOnlyFile.h"
#include "record/SaveFile.h"

namespace {

// Which cells a replay has filled, for boards of up to 99 a side.
class TOccupancy {
public:
    explicit TOccupancy(std::int32_t size) : boardSize(size), cells(static_cast<std::size_t>(size * size), false) {}
    bool OnBoard(std::int32_t x, std::int32_t y) const { return x >= 1 && x <= boardSize && y >= 1 && y <= boardSize; }
    bool Taken(std::int32_t x, std::int32_t y) const { return cells[Index(x, y)]; }
    // Counts without looking, so taking a cell twice would throw Full off; callers test Taken
    // beforehand.
    void Take(std::int32_t x, std::int32_t y) {
        cells[Index(x, y)] = true;
        ++taken;
    }
    bool Full() const { return taken == boardSize * boardSize; }

private:
    // Row by row from 1-based coordinates: on a board of 15, (1,1) is 0, (3,2) is 17 and (15,15)
    // is 224. Nothing is range-checked, so OnBoard has to pass first; (0,2) would give 14, the
    // cell of (15,1).
    std::size_t Index(std::int32_t x, std::int32_t y) const {
        return static_cast<std::size_t>((y - 1) * boardSize + x - 1);
    }
    std::int32_t boardSize;
    std::vector<bool> cells;
    std::int32_t taken = 0;
};

std::string CellText(std::int32_t x, std::int32_t y) {
    return std::to_string(x) + "," + std::to_string(y);
}

std::string SizeText(std::int32_t size) {
    return std::to_string(size) + "x" + std::to_string(size);
}

// Moves position only on a match, so that an optional part can be tried and passed over.
bool ReadLiteral(const std::string& text, std::size_t& position, char literal) {
    if (position >= text.size() || text[position] != literal) return false;
    ++position;
    return true;
}

void SkipBlanks(const std::string& text, std::size_t& position) {
    while (position < text.size() && (text[position] == ' ' || text[position] == '\t')) ++position;
}

// "Piskvorky WxH, A:B, H" as Piskvork reads it: blanks may stand wherever its format has a space.
bool ReadHeader(const std::string& line, std::int32_t& width, std::int32_t& height) {
    static const std::string cWord = "Piskvorky";
    if (line.compare(0, cWord.size(), cWord) != 0) return false;
    std::size_t position = cWord.size();
    std::int32_t first = 0;
    std::int32_t second = 0;
    std::int32_t starter = 0;
    // Each call starts where the one before it stopped, and the first failure ends the scan. The
    // values of first and second are read only to hold the line to its form.
    if (!ScanNumber(line, position, width) || !ReadLiteral(line, position, 'x') ||
        !ScanNumber(line, position, height) || !ReadLiteral(line, position, ',') ||
        !ScanNumber(line, position, first) || !ReadLiteral(line, position, ':') ||
        !ScanNumber(line, position, second) || !ReadLiteral(line, position, ',') ||
        !ScanNumber(line, position, starter))
        return false;
    // Trailing blanks pass, any other text after the last number does not. The starter is checked
    // but not handed back: the reader takes the first stone as the human's either way.
    SkipBlanks(line, position);
    return position == line.size() && (starter == 0 || starter == 1);
}

// A move line is "x,y" or "x,y,time". A line that does not begin with a number and a comma is no
// move at all: the names, the error code and the rule that may follow the moves.
enum class TLineKind { Move, NotAMove, BrokenMove };

// The comma after x decides whether the line claims to be a move. "-1" has none and is NotAMove,
// which ends the moves quietly, while "7," and "7,8,z" are BrokenMove, which the caller reports.
// The time must be a number if its comma is there, but is then dropped.
TLineKind ReadMove(const std::string& line, std::int32_t& x, std::int32_t& y) {
    std::size_t position = 0;
    if (!ScanNumber(line, position, x)) return TLineKind::NotAMove;
    SkipBlanks(line, position);
    if (!ReadLiteral(line, position, ',')) return TLineKind::NotAMove;
    if (!ScanNumber(line, position, y)) return TLineKind::BrokenMove;
    SkipBlanks(line, position);
    std::int32_t time = 0;
    if (ReadLiteral(line, position, ',') && !ScanNumber(line, position, time)) return TLineKind::BrokenMove;
    SkipBlanks(line, position);
    return position == line.size() ? TLineKind::Move : TLineKind::BrokenMove;
}

AppError LineError(std::size_t lineNumber, const std::string& message) {
    return AppError("line " + std::to_string(lineNumber) + ": " + message);
}

}  // namespace

// One turn with stones at (8,8) and (8,9) on a board of 15 gives the lines "Piskvorky 15x15,
// 11:11, 0", "8,8,0" and "8,9,0". A record without turns gives the header alone.
std::string PsqFromRecord(const tgameInfo& record) {
    const std::int32_t boardSize = record.boardSize();
    if (!IsPlayableBoardSize(boardSize))
        throw AppError("boardSize " + std::to_string(boardSize) + " is outside 3 to 99");
    std::string psq = "Piskvorky " + SizeText(boardSize) + ", 11:11, 0\n";
    TOccupancy board(boardSize);
    const TTurns& turns = record.Moves();
    for (std::size_t i = 0; i < turns.Count(); ++i) {
        const TTurn turn = turns.Item(i);
        const std::string where = "turn " + std::to_string(i + 1) + ": ";
        if (!board.OnBoard(turn.px, turn.py) || board.Taken(turn.px, turn.py))
            throw AppError(where + "the human's stone at " + CellText(turn.px, turn.py) +
                           " is off the board or on a taken cell");
        board.Take(turn.px, turn.py);
        psq += CellText(turn.px, turn.py) + ",0\n";
        // Both pairs stand for no stone. A mixed pair such as (0,-1) does not, and fails below as
        // off the board.
        const bool noReply = (turn.sx == -1 && turn.sy == -1) || (turn.sx == 0 && turn.sy == 0);
        if (noReply) {
            // A .psq tells the players apart only by the order of the lines, so a gap in mid-game
            // would hand the human's next stone to the computer.
            if (i + 1 < turns.Count())
                throw AppError(where +
                               "the computer did not reply, yet the game goes on; the moves would not "
                               "alternate");
            continue;
        }
        if (!board.OnBoard(turn.sx, turn.sy) || board.Taken(turn.sx, turn.sy))
            throw AppError(where + "the computer's stone at " + CellText(turn.sx, turn.sy) +
                           " is off the board or on a taken cell");
        board.Take(turn.sx, turn.sy);
        psq += CellText(turn.sx, turn.sy) + ",0\n";
    }
    return psq;
}

namespace {

// A record's lines, read a byte at a time up to each line's end, so that no line longer than a
// record's is ever held.
class TPsqLines {
public:
    explicit TPsqLines(std::istream& input) : in(input) {}

    // The next line, without its line end, in line; false at the end of the record.
    bool Next() {
        line.clear();
        char byte = 0;
        // Tells an empty line, which had at least its '\n', from the end of the input; it also
        // lets a last line without '\n' count.
        bool any = false;
        while (in.get(byte)) {
            any = true;
            if (byte == '\n') break;
            // Tested before the byte is stored: 4096 bytes pass and one more fails. The '\r' of a
            // CR LF counts towards the limit, as it is removed only afterwards. number still
            // belongs to the previous line, hence the + 1.
            if (line.size() == cLongestPsqLine)
                throw LineError(number + 1, "the line is longer than " + std::to_string(cLongestPsqLine) + " bytes");
            line.push_back(byte);
        }
        if (!any) return false;
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    }

    std::istream& in;
    // Overwritten by the next call of Next.
    std::string line;
    // The 1-based number of the line held, for messages; 0 before the first.
    std::size_t number = 0;
};

// The board's size from the header line, checked against the game's limits and the line size.
std::int32_t ReadBoardSize(TPsqLines& lines, std::int32_t lineSize) {
    if (!lines.Next()) throw LineError(1, "the record is empty");
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (!ReadHeader(lines.line, width, height))
        throw LineError(1, "not a Piskvork record: \"Piskvorky WxH, A:B, H\" expected");
    // Once the sides are known to be equal, width stands for both in the checks below.
    if (width != height)
        throw LineError(1, "the board is " + std::to_string(width) + "x" + std::to_string(height) +
                               "; only square boards are taken");
    if (!IsPlayableBoardSize(width))
        throw LineError(1, "a " + std::to_string(width) + "x" + std::to_string(width) +
                               " board; the board is 3 to 99 cells a side");
    if (!LineSizeFits(lineSize, width))
        throw LineError(1, "line size " + std::to_string(lineSize) + " does not fit a " + SizeText(width) +
                               " board: it is the board's size, or 5 up to it (--line)");
    return width;
}

// The stones in play order, the human's first, as x, y pairs; the moves end at the first line that
// is not one.
std::vector<std::int32_t> ReadStones(TPsqLines& lines, std::int32_t boardSize, TOccupancy& board) {
    std::vector<std::int32_t> stones;
    while (lines.Next()) {
        std::size_t position = 0;
        SkipBlanks(lines.line, position);
        // Blank lines are passed over between moves but still count in the line numbers.
        if (position == lines.line.size()) continue;
        std::int32_t x = 0;
        std::int32_t y = 0;
        const TLineKind kind = ReadMove(lines.line, x, y);
        // Nothing after this line is read, so a move further down would not be seen.
        if (kind == TLineKind::NotAMove) break;
        if (kind == TLineKind::BrokenMove)
            throw LineError(lines.number,
                            "a move is x,y or x,y,time: " + ShownText(lines.line, 40, TShownBytes::NoControls));
        if (!board.OnBoard(x, y))
            throw LineError(lines.number, CellText(x, y) + " is off the " + SizeText(boardSize) + " board");
        if (board.Taken(x, y)) throw LineError(lines.number, CellText(x, y) + " is already taken");
        board.Take(x, y);
        stones.push_back(x);
        stones.push_back(y);
    }
    // Next returns false on a read error as well as at the end; without this test a record cut off
    // by an error would pass for a shorter game.
    if (lines.in.bad()) throw AppError("the record cannot be read");
    return stones;
}

// The game records (0, 0) when the human's stone filled the board without a line, and (-1, -1)
// when it made one; a record that simply stops gets (-1, -1) as well.
TTurn LastHumanTurn(const std::vector<std::int32_t>& stones, const TOccupancy& board, std::int32_t boardSize,
                    std::int32_t lineSize) {
    tmorvelGame game(boardSize, lineSize);
    // stone counts list entries, two to a stone: entries 0, 4 and 8 start the human's stones, 2, 6
    // and 10 the computer's.
    for (std::size_t stone = 0; stone < stones.size(); stone += 2)
        game.PlaceStone(stones[stone], stones[stone + 1], (stone / 2) % 2 == 0 ? cHuman : cComputer);
    const bool filled = board.Full() && !game.HasWon(true);
    TTurn turn;
    // Needs at least one stone, which the caller's remainder test guarantees.
    turn.px = stones[stones.size() - 2];
    turn.py = stones[stones.size() - 1];
    turn.sx = filled ? 0 : -1;
    turn.sy = filled ? 0 : -1;
    return turn;
}

}  // namespace

void RecordFromPsq(std::istream& in, std::int32_t lineSize, tstrategy strategy, tgameInfo& record) {
    TPsqLines lines(in);
    const std::int32_t boardSize = ReadBoardSize(lines, lineSize);
    TOccupancy board(boardSize);
    const std::vector<std::int32_t> stones = ReadStones(lines, boardSize, board);

    tgameInfo result;
    result.setBoardSize(boardSize);
    result.setLineSize(lineSize);
    result.setStrategy(strategy);
    // The bound holds back a last stone without a reply: 6 entries make one turn from 0 to 3 and
    // leave 4 and 5 for LastHumanTurn, while 8 make two turns here. Adding to i, not subtracting
    // from the size, keeps an empty list from wrapping around.
    for (std::size_t i = 0; i + 2 < stones.size(); i += 4) {
        TTurn turn;
        turn.px = stones[i];
        turn.py = stones[i + 1];
        turn.sx = stones[i + 2];
        turn.sy = stones[i + 3];
        result.Moves().Add(turn);
    }
    // An odd number of stones: the human's last one got no reply.
    if (stones.size() % 4 == 2) result.Moves().Add(LastHumanTurn(stones, board, boardSize, lineSize));
    // The caller's record changes only from here on, after every check of the input has passed.
    record.setBoardSize(result.boardSize());
    record.setLineSize(result.lineSize());
    record.setStrategy(result.strategy());
    record.setMoves(&result.Moves());
}

// Options are applied as they are read, so a repeated one takes its last value, and after an error
// the earlier ones remain set.
std::string ParsePsqOptions(const std::vector<std::string>& arguments, std::size_t first, TPsqOptions& options) {
    for (std::size_t i = first; i < arguments.size(); ++i) {
        if (arguments[i] == "--defensive") {
            options.strategy = stgdefensive;
        } else if (arguments[i] == "--line" && i + 1 < arguments.size()) {
            // Steps onto the value, so that the loop moves past both. A --line with nothing after
            // it does not get here and is reported as not understood.
            const std::string& value = arguments[++i];
            std::size_t position = 0;
            std::int32_t lineSize = 0;
            // The whole argument must be the number, so "5x" is refused. Whether it fits the board
            // is tested later, once the header has given the size.
            if (!ScanNumber(value, position, lineSize) || position != value.size() || lineSize < cSmallestLineSize ||
                lineSize > cLargestLineSize)
                return "--line takes a line size of 3 to 99: " + value;
            options.lineSize = static_cast<std::int32_t>(lineSize);
        } else {
            return "cannot understand: " + arguments[i];
        }
    }
    return "";
}

void ReadPsqFile(const std::string& fileName, std::int32_t lineSize, tstrategy strategy, tgameInfo& record) {
    // Opened once as a saved game is, which refuses folders, devices and pipes with its message.
    { const TReadOnlyFile regular(fileName); }
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw AppError("Cannot open file " + fileName);
    RecordFromPsq(in, lineSize, strategy, record);
}

void WritePsqFile(const std::string& fileName, const tgameInfo& record) {
    // Built whole before the save is opened, so a record that cannot be shown throws before a
    // temporary file exists.
    const std::string psq = PsqFromRecord(record);
    TSaveFile file(fileName);
    file.WriteAt(0, reinterpret_cast<const std::uint8_t*>(psq.data()), psq.size());
    // If anything throws before this, the destructor discards the temporary file and the target
    // stays as it was.
    file.Commit();
}

int PrintPsq(const std::string& gameFile, std::ostream& out) {
    tgameInfo record;
    ReadGameFile(gameFile, record);
    out << PsqFromRecord(record);
    return 0;
}

int WriteGameFromPsq(const std::string& psqFile, const std::string& gameFile, const TPsqOptions& options) {
    tgameInfo record;
    // Read and checked in full before the output is opened, so a faulty .psq leaves gameFile
    // alone.
    ReadPsqFile(psqFile, options.lineSize, options.strategy, record);
    WriteGameFile(gameFile, record);
    return 0;
}
