// pbrain-morvel: the game's computer player as a Gomocup brain, driven over standard input and
// output by a tournament manager or a GUI that speaks the Gomoku AI protocol.

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "brain/BrainSession.h"
#include "brain/LineReader.h"
#include "engine/master/MasterLevels.h"
#include "protocol/ProtocolText.h"

namespace {

std::string Usage() {
    return "usage: pbrain-morvel [--defensive | --master [--level N]]\n"
           "       pbrain-morvel --help | --version\n"
           "\n"
           "Plays gomoku (five or more in a row win) over the Gomoku AI protocol on standard input and\n"
           "output, as tournament managers and GUIs start a brain. The computer builds its own lines and\n"
           "blocks the opponent's; with --defensive it only blocks. With --master, Morvel Master plays:\n"
           "it searches within the manager's timeout_turn, time_left and max_memory. --level N plays\n"
           "its level N, from 1, the weakest, to " +
           std::to_string(cMasterLevelCount) +
           ", full Master; each level below the top\n"
           "thinks to a node budget of its own and plays the same games on every machine.\n";
}

// Writes all of text; false when the other end is gone.
bool WriteAll(const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = ::write(STDOUT_FILENO, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    tstrategy strategy = stgofensiveDefensive;
    bool master = false;
    // 0: full Master as --master alone plays it, without a level's name.
    std::int32_t level = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--defensive") == 0 && !master) {
            strategy = stgdefensive;
        } else if (std::strcmp(argv[i], "--master") == 0 && strategy != stgdefensive) {
            master = true;
        } else if (std::strcmp(argv[i], "--level") == 0 && level == 0 && i + 1 < argc &&
                   ParseNumber(argv[i + 1], level) && level >= 1 && level <= cMasterLevelCount) {
            ++i;
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            WriteAll(Usage());
            return 0;
        } else if (std::strcmp(argv[i], "--version") == 0) {
            WriteAll("pbrain-morvel (Morvel) " MORVEL_VERSION "\n");
            return 0;
        } else {
            std::fputs(Usage().c_str(), stderr);
            return 2;
        }
    }
    // A level is one of Master's.
    if (level != 0 && !master) {
        std::fputs(Usage().c_str(), stderr);
        return 2;
    }
    // A manager that has gone away must not kill the brain with a signal; a failed write ends it.
    std::signal(SIGPIPE, SIG_IGN);

    TBrainSession session(master ? MakeMasterPlayer(level) : MakeMorvelPlayer(strategy));
    if (::isatty(STDIN_FILENO))
        WriteAll("MESSAGE pbrain-morvel speaks the Gomoku AI protocol here; try START 20, then BEGIN\n");

    // Each answer is written with one call as soon as its command is handled, so nothing waits in
    // a buffer while the manager waits for the move.
    TLineReader input(STDIN_FILENO);
    std::string line;
    bool truncated = false;
    std::string answer;
    while (input.Next(line, truncated)) {
        answer.clear();
        const bool goOn = session.HandleLine(line, truncated, answer);
        if (!answer.empty() && !WriteAll(answer)) return 1;
        if (!goOn) return 0;
    }
    return 0;
}
