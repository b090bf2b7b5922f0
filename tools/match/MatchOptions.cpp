#include "tools/match/MatchOptions.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/GameLimits.h"
#include "tools/match/Openings.h"

const char* const cMatchUsage =
    "usage: morvel-match [options] BRAIN1 BRAIN2\n"
    "\n"
    "Plays games of freestyle gomoku (five or more in a row win) between two Gomocup\n"
    "brains and prints the results from BRAIN1's view. Each brain is a command, its\n"
    "words split as a shell does, e.g. \"pbrain-morvel --defensive\".\n"
    "\n"
    "  --games N          games to play (default 100)\n"
    "  --board N          board size, 5 to 99 (default 15)\n"
    "  --time MS          time per move in milliseconds, sent as timeout_turn (default 1000)\n"
    "  --match-time MS    time a brain has for a whole game, sent as timeout_match and\n"
    "                     time_left (default: the time per move for every cell of the board)\n"
    "  --tolerance MS     how late beyond either limit an answer may come (default 1000)\n"
    "  --start-time MS    how long a brain may take to answer START (default 5000)\n"
    "  --max-memory BYTES sent as max_memory, not enforced (default 0, no limit)\n"
    "  --seed N           which openings are dealt, and in what order (default 1)\n"
    "  --no-openings      start every game on the empty board\n"
    "  --openings FILE    play the openings of a book instead of the built-in ones: one\n"
    "                     a line, its stones as 1-based x,y pairs in play order, black\n"
    "                     first, and anything after # a comment\n"
    "  --sprt BOUNDS      stop once a sequential probability ratio test decides; BOUNDS is\n"
    "                     elo0=A,elo1=B,alpha=C,beta=D (defaults 0, 10, 0.05, 0.05)\n"
    "  --psq DIR          save each game in DIR as game-NNNN.psq\n"
    "  --concurrency N    games played at once (default 1)\n"
    "  --help             print this text\n"
    "  --version          print the version\n"
    "\n"
    "Exit status: 0 the match was played, 1 a brain could not be started or a record not\n"
    "written, 2 the command line was not understood.\n";

namespace {

bool ReadWholeNumber(const std::string& text, long long lowest, long long highest, long long& value) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    errno = 0;
    value = std::strtoll(text.c_str(), nullptr, 10);
    return errno == 0 && value >= lowest && value <= highest;
}

}  // namespace

bool SplitCommand(const std::string& text, std::vector<std::string>& words) {
    words.clear();
    std::string word;
    bool inWord = false;
    char quote = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote == '\'') {
            if (c == '\'') {
                quote = 0;
            } else {
                word += c;
            }
        } else if (quote == '"') {
            if (c == '"') {
                quote = 0;
            } else if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) {
                word += text[++i];
            } else {
                word += c;
            }
        } else if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            inWord = true;
            if (c == '\'' || c == '"') {
                quote = c;
            } else if (c == '\\' && i + 1 < text.size()) {
                word += text[++i];
            } else {
                word += c;
            }
        }
    }
    if (quote != 0) return false;
    if (inWord) words.push_back(word);
    return !words.empty();
}

namespace {
// The options that take a whole number: the range each accepts and where its value goes.
struct TNumberOption {
    const char* name;
    long long lowest;
    long long highest;
    void (*store)(TMatchSettings& settings, long long number);
};

const TNumberOption cNumberOptions[] = {
    {"--games", 1, 1000000, [](TMatchSettings& s, long long n) { s.games = static_cast<int>(n); }},
    // Five must fit; the largest is the game's own, which a .psq record can hold.
    {"--board", 5, cLargestBoardSize, [](TMatchSettings& s, long long n) { s.game.boardSize = static_cast<int>(n); }},
    {"--time", 1, 3600000, [](TMatchSettings& s, long long n) { s.game.turnTime = static_cast<int>(n); }},
    {"--match-time", 1, 1000000000000, [](TMatchSettings& s, long long n) { s.game.matchTime = n; }},
    {"--tolerance", 0, 3600000, [](TMatchSettings& s, long long n) { s.game.tolerance = static_cast<int>(n); }},
    {"--start-time", 1, 3600000, [](TMatchSettings& s, long long n) { s.game.startTime = static_cast<int>(n); }},
    {"--max-memory", 0, 1000000000000000, [](TMatchSettings& s, long long n) { s.game.maxMemory = n; }},
    {"--seed", 0, 4294967295, [](TMatchSettings& s, long long n) { s.seed = static_cast<std::uint32_t>(n); }},
    {"--concurrency", 1, 256, [](TMatchSettings& s, long long n) { s.concurrency = static_cast<int>(n); }},
};

// What the command line has given so far beyond the settings themselves.
struct TParsedExtras {
    std::vector<std::string> brains;
    bool matchTimeGiven = false;
    std::string bookText;
};

// One option with its value. Returns false, with error set, when either is not understood.
bool ApplyOption(const std::string& argument, const std::string& value, TMatchSettings& settings, TParsedExtras& extras,
                 std::string& error) {
    for (const TNumberOption& option : cNumberOptions) {
        if (argument != option.name) continue;
        long long number = 0;
        if (!ReadWholeNumber(value, option.lowest, option.highest, number)) {
            error = argument + " takes a whole number from " + std::to_string(option.lowest) + " to " +
                    std::to_string(option.highest) + ": " + value;
            return false;
        }
        option.store(settings, number);
        if (argument == "--match-time") extras.matchTimeGiven = true;
        return true;
    }
    if (argument == "--sprt") {
        error = ParseSprtSettings(value, settings.sprtSettings);
        settings.sprt = error.empty();
        return settings.sprt;
    }
    if (argument == "--openings") {
        std::ifstream file(value, std::ios::binary);
        if (!file) {
            error = "--openings: cannot read " + value;
            return false;
        }
        std::ostringstream text;
        text << file.rdbuf();
        settings.bookFile = value;
        extras.bookText = text.str();
        return true;
    }
    if (argument == "--psq") {
        if (value.empty()) {
            error = "--psq needs a folder";
            return false;
        }
        settings.psqFolder = value;
        return true;
    }
    error = "unknown option: " + argument;
    return false;
}

// What needs the whole command line: the two brains, the book (read once the board's size is
// known, wherever --board stands) and the match time that follows from the board.
bool FinishOptions(const TParsedExtras& extras, TMatchSettings& settings, std::string& error) {
    if (extras.brains.size() != 2) {
        error = "two brains are needed, " + std::to_string(extras.brains.size()) + " given";
        return false;
    }
    if (!SplitCommand(extras.brains[0], settings.first.command) ||
        !SplitCommand(extras.brains[1], settings.second.command)) {
        error = "a brain's command is empty or has an unclosed quote";
        return false;
    }
    if (!settings.bookFile.empty() &&
        !ReadOpeningBook(extras.bookText, settings.game.boardSize, settings.book, error)) {
        error = "--openings " + settings.bookFile + ": " + error;
        return false;
    }
    if (!extras.matchTimeGiven)
        settings.game.matchTime =
            static_cast<long long>(settings.game.turnTime) * settings.game.boardSize * settings.game.boardSize;
    return true;
}
}  // namespace

TMatchRequest ParseMatchOptions(const std::vector<std::string>& arguments, TMatchSettings& settings,
                                std::string& error) {
    for (const std::string& argument : arguments) {
        if (argument == "--help") return TMatchRequest::Help;
        if (argument == "--version") return TMatchRequest::Version;
    }
    TParsedExtras extras;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--no-openings") {
            settings.openings = false;
        } else if (argument.size() < 2 || argument.compare(0, 2, "--") != 0) {
            extras.brains.push_back(argument);
        } else if (i + 1 >= arguments.size()) {
            error = argument + " needs a value";
            return TMatchRequest::Wrong;
        } else if (!ApplyOption(argument, arguments[++i], settings, extras, error)) {
            return TMatchRequest::Wrong;
        }
    }
    return FinishOptions(extras, settings, error) ? TMatchRequest::Play : TMatchRequest::Wrong;
}
