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

TMatchRequest ParseMatchOptions(const std::vector<std::string>& arguments, TMatchSettings& settings,
                                std::string& error) {
    for (const std::string& argument : arguments) {
        if (argument == "--help") return TMatchRequest::Help;
        if (argument == "--version") return TMatchRequest::Version;
    }
    std::vector<std::string> brains;
    bool matchTimeGiven = false;
    std::string bookText;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--no-openings") {
            settings.openings = false;
            continue;
        }
        if (argument.size() < 2 || argument.compare(0, 2, "--") != 0) {
            brains.push_back(argument);
            continue;
        }
        if (i + 1 >= arguments.size()) {
            error = argument + " needs a value";
            return TMatchRequest::Wrong;
        }
        const std::string& value = arguments[++i];
        long long number = 0;
        const auto number_in = [&](long long lowest, long long highest) {
            if (ReadWholeNumber(value, lowest, highest, number)) return true;
            error = argument + " takes a whole number from " + std::to_string(lowest) + " to " +
                    std::to_string(highest) + ": " + value;
            return false;
        };
        if (argument == "--games") {
            if (!number_in(1, 1000000)) return TMatchRequest::Wrong;
            settings.games = static_cast<int>(number);
        } else if (argument == "--board") {
            // Five must fit; the largest is the game's own, which a .psq record can hold.
            if (!number_in(5, cLargestBoardSize)) return TMatchRequest::Wrong;
            settings.game.boardSize = static_cast<int>(number);
        } else if (argument == "--time") {
            if (!number_in(1, 3600000)) return TMatchRequest::Wrong;
            settings.game.turnTime = static_cast<int>(number);
        } else if (argument == "--match-time") {
            if (!number_in(1, 1000000000000)) return TMatchRequest::Wrong;
            settings.game.matchTime = number;
            matchTimeGiven = true;
        } else if (argument == "--tolerance") {
            if (!number_in(0, 3600000)) return TMatchRequest::Wrong;
            settings.game.tolerance = static_cast<int>(number);
        } else if (argument == "--start-time") {
            if (!number_in(1, 3600000)) return TMatchRequest::Wrong;
            settings.game.startTime = static_cast<int>(number);
        } else if (argument == "--max-memory") {
            if (!number_in(0, 1000000000000000)) return TMatchRequest::Wrong;
            settings.game.maxMemory = number;
        } else if (argument == "--seed") {
            if (!number_in(0, 4294967295)) return TMatchRequest::Wrong;
            settings.seed = static_cast<std::uint32_t>(number);
        } else if (argument == "--concurrency") {
            if (!number_in(1, 256)) return TMatchRequest::Wrong;
            settings.concurrency = static_cast<int>(number);
        } else if (argument == "--sprt") {
            error = ParseSprtSettings(value, settings.sprtSettings);
            if (!error.empty()) return TMatchRequest::Wrong;
            settings.sprt = true;
        } else if (argument == "--openings") {
            std::ifstream file(value, std::ios::binary);
            if (!file) {
                error = "--openings: cannot read " + value;
                return TMatchRequest::Wrong;
            }
            std::ostringstream text;
            text << file.rdbuf();
            settings.bookFile = value;
            bookText = text.str();
        } else if (argument == "--psq") {
            if (value.empty()) {
                error = "--psq needs a folder";
                return TMatchRequest::Wrong;
            }
            settings.psqFolder = value;
        } else {
            error = "unknown option: " + argument;
            return TMatchRequest::Wrong;
        }
    }
    if (brains.size() != 2) {
        error = "two brains are needed, " + std::to_string(brains.size()) + " given";
        return TMatchRequest::Wrong;
    }
    if (!SplitCommand(brains[0], settings.first.command) || !SplitCommand(brains[1], settings.second.command)) {
        error = "a brain's command is empty or has an unclosed quote";
        return TMatchRequest::Wrong;
    }
    // The book is read once the board's size is known, wherever --board stands.
    if (!settings.bookFile.empty() && !ReadOpeningBook(bookText, settings.game.boardSize, settings.book, error)) {
        error = "--openings " + settings.bookFile + ": " + error;
        return TMatchRequest::Wrong;
    }
    if (!matchTimeGiven)
        settings.game.matchTime =
            static_cast<long long>(settings.game.turnTime) * settings.game.boardSize * settings.game.boardSize;
    return TMatchRequest::Play;
}
