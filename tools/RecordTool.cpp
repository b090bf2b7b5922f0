#include "tools/RecordTool.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <stdexcept>

#include "engine/GameRecord.h"
#include "platform/persistence/AppError.h"
#include "record/GameFile.h"
#include "record/GameText.h"
#include "record/PsqRecord.h"

namespace {
constexpr int cDone = 0;
constexpr int cRefused = 1;
constexpr int cUsage = 2;

const char* const cUsageText =
    "usage: morvel-record show FILE\n"
    "       morvel-record text FILE\n"
    "       morvel-record write FILE BOARD LINE STRATEGY [px,py,sx,sy ...]\n"
    "       morvel-record psq FILE\n"
    "       morvel-record from-psq PSQFILE FILE [--line N] [--defensive]\n"
    "       morvel-record --help | --version\n"
    "\n"
    "  show   reads a saved game (.mvl) and prints one line:\n"
    "           ok lineSize=L boardSize=B strategy=S turns=px,py,sx,sy;...\n"
    "         or \"error: \" and the reason the game cannot be loaded\n"
    "  text   prints the saved game in the text form of object streams\n"
    "  write  saves a game of board size BOARD, line size LINE and strategy STRATEGY\n"
    "         (0 defensive, 1 offensive and defensive) with the turns given, each the\n"
    "         human's cell px,py and the computer's reply sx,sy\n"
    "  psq    prints the saved game as a Piskvork record (.psq): a header, then x,y,0 for\n"
    "         each stone in play order (1-based column and row, the human first)\n"
    "  from-psq  saves the game of a Piskvork record, the first mover as the human, with\n"
    "         line size 5 (or N) and the offensive strategy (or the defensive one)\n"
    "\n"
    "Exit status: 0 done, 1 the file was refused, 2 the command line was not understood.\n";

struct TUsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::int32_t ParseInteger(const std::string& text) {
    if (text.empty() || text.find_first_not_of("+-0123456789") != std::string::npos) {
        throw TUsageError("not a whole number: " + text);
    }
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < INT32_MIN || value > INT32_MAX) {
        throw TUsageError("not a 32-bit whole number: " + text);
    }
    return static_cast<std::int32_t>(value);
}

TTurn ParseTurn(const std::string& text) {
    std::int32_t values[4];
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t comma = text.find(',', start);
        if ((i < 3) == (comma == std::string::npos)) throw TUsageError("a turn is px,py,sx,sy: " + text);
        values[i] = ParseInteger(text.substr(start, i < 3 ? comma - start : std::string::npos));
        start = comma + 1;
    }
    return TTurn{values[0], values[1], values[2], values[3]};
}

// Written turn by turn, so that a game of millions of turns is never held as text as well.
void WriteSummaryLine(std::ostream& out, const tgameInfo& record) {
    out << "ok lineSize=" << record.lineSize() << " boardSize=" << record.boardSize()
        << " strategy=" << static_cast<int>(record.strategy()) << " turns=";
    for (std::size_t i = 0; i < record.Moves().Count(); ++i) {
        const TTurn turn = record.Moves().Item(i);
        if (i > 0) out << ';';
        out << turn.px << ',' << turn.py << ',' << turn.sx << ',' << turn.sy;
    }
    out << '\n';
}

int Show(const std::string& fileName, std::ostream& out) {
    tgameInfo record;
    ReadGameFile(fileName, record);
    WriteSummaryLine(out, record);
    return cDone;
}

int Text(const std::string& fileName, std::ostream& out) {
    tgameInfo record;
    ReadGameFile(fileName, record);
    WriteGameInfoText(out, record);
    return cDone;
}

int Write(const std::vector<std::string>& arguments) {
    tgameInfo record;
    record.setBoardSize(ParseInteger(arguments[2]));
    record.setLineSize(ParseInteger(arguments[3]));
    const std::int32_t strategy = ParseInteger(arguments[4]);
    if (strategy != stgdefensive && strategy != stgofensiveDefensive) {
        throw TUsageError("the strategy is 0 or 1: " + arguments[4]);
    }
    record.setStrategy(static_cast<tstrategy>(strategy));
    for (std::size_t i = 5; i < arguments.size(); ++i) record.Moves().Add(ParseTurn(arguments[i]));
    WriteGameFile(arguments[1], record);
    return cDone;
}

int Run(const std::vector<std::string>& arguments, std::ostream& out) {
    const std::string command = arguments.empty() ? "" : arguments[0];
    if (command == "show" && arguments.size() == 2) return Show(arguments[1], out);
    if (command == "text" && arguments.size() == 2) return Text(arguments[1], out);
    if (command == "write" && arguments.size() >= 5) return Write(arguments);
    if (command == "psq" && arguments.size() == 2) return PrintPsq(arguments[1], out);
    if (command == "from-psq" && arguments.size() >= 3) {
        TPsqOptions options;
        const std::string problem = ParsePsqOptions(arguments, 3, options);
        if (!problem.empty()) throw TUsageError(problem);
        return WriteGameFromPsq(arguments[1], arguments[2], options);
    }
    throw TUsageError(command.empty() ? "no command given" : "cannot understand: " + command);
}
}  // namespace

int RunRecordTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    // Asked for, the usage is the answer, not a complaint: standard output and success.
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        out << cUsageText;
        return cDone;
    }
    if (arguments.size() == 1 && arguments[0] == "--version") {
        out << "morvel-record (Morvel) " MORVEL_VERSION "\n";
        return cDone;
    }
    try {
        return Run(arguments, out);
    } catch (const TUsageError& error) {
        err << "morvel-record: " << error.what() << "\n\n" << cUsageText;
        return cUsage;
    } catch (const std::exception& error) {
        out << "error: " << ErrorMessage(error) << '\n';
        return cRefused;
    }
}
