// A stand-in for a Gomocup brain that misbehaves in one way, chosen when it is built
// (FAKE_BRAIN_MODE), so that the tests can hand the game a brain that plays on a taken cell, stays
// silent, crashes, talks nonsense or thinks too long. Every line it receives is appended to the
// file named by FAKE_BRAIN_LOG (when set), after two lines with its working folder and its process
// id, so the tests can see what the game sent and whether the brain is still running.
//
// The modes of output without bounds write their flood in lines of 4 KiB: "longline" answers a
// move with FAKE_BRAIN_BYTES bytes and no line end, "flood" follows its answer to ABOUT with
// FAKE_BRAIN_BYTES bytes of DEBUG lines and then logs "flooded". "parent" starts a child process
// that outlives it unless it is killed, logs "child PID", and thinks FAKE_BRAIN_DELAY milliseconds. "named" gives
// FAKE_BRAIN_NAME as its name, or FAKE_BRAIN_NAME_LENGTH letters. "neighbour" thinks FAKE_BRAIN_DELAY milliseconds and
// plays beside the opponent's last stone, so that its answer tells which position it was given.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

const std::string mode = FAKE_BRAIN_MODE;
constexpr std::size_t cFloodLine = 4096;

int size = 0;
std::vector<int> board;  // 0 empty, 1 own, 2 opponent
int lastX = -1;
int lastY = -1;

void Say(const std::string& line) {
    std::cout << line << "\r\n" << std::flush;
}

void Log(const std::string& line) {
    if (const char* path = std::getenv("FAKE_BRAIN_LOG")) {
        std::ofstream(path, std::ios::app) << line << "\n";
    }
}

bool Parse(const std::string& text, int& x, int& y, int* field = nullptr) {
    if (field) {
        return std::sscanf(text.c_str(), "%d,%d,%d", &x, &y, field) == 3;
    }
    return std::sscanf(text.c_str(), "%d,%d", &x, &y) == 2;
}

void Set(int x, int y, int who) {
    if (x >= 0 && y >= 0 && x < size && y < size) {
        board[static_cast<std::size_t>(y * size + x)] = who;
    }
}

long long EnvironmentNumber(const char* variable, long long otherwise) {
    const char* value = std::getenv(variable);
    return value ? std::atoll(value) : otherwise;
}

void Delay(long long otherwise) {
    std::this_thread::sleep_for(std::chrono::milliseconds(EnvironmentNumber("FAKE_BRAIN_DELAY", otherwise)));
}

bool Empty(int x, int y) {
    return x >= 0 && y >= 0 && x < size && y < size && board[static_cast<std::size_t>(y * size + x)] == 0;
}

// Bytes of output in lines of cFloodLine bytes, each line starting with prefix, and with no end to
// the last line when ended is false.
void Flood(long long bytes, const std::string& prefix, bool ended) {
    std::string line = prefix + std::string(cFloodLine - prefix.size() - 2, 'x') + "\r\n";
    if (!ended) line = std::string(cFloodLine, 'x');
    for (long long written = 0; written < bytes; written += static_cast<long long>(line.size())) {
        std::cout.write(line.data(), static_cast<std::streamsize>(line.size()));
    }
    std::cout.flush();
}

std::string Name() {
    if (const char* name = std::getenv("FAKE_BRAIN_NAME")) return name;
    return std::string(static_cast<std::size_t>(EnvironmentNumber("FAKE_BRAIN_NAME_LENGTH", 10)), 'N');
}

// The first empty cell, row by row.
void FirstEmpty(int& x, int& y) {
    for (y = 0; y < size; ++y) {
        for (x = 0; x < size; ++x) {
            if (board[static_cast<std::size_t>(y * size + x)] == 0) return;
        }
    }
    x = y = 0;
}

void Move() {
    if (mode == "silent" || mode == "mute") return;
    if (mode == "crash") std::abort();
    if (mode == "garbage") return Say("hello there");
    if (mode == "error") return Say("ERROR out of ideas");
    if (mode == "offboard") return Say(std::to_string(size) + ",0");
    if (mode == "occupied" && lastX >= 0) return Say(std::to_string(lastX) + "," + std::to_string(lastY));
    if (mode == "longline") return Flood(EnvironmentNumber("FAKE_BRAIN_BYTES", 1 << 24), "", false);
    if (mode == "slow" || mode == "neighbour") Delay(3000);
    if (mode == "parent") Delay(0);
    int x = 0;
    int y = 0;
    FirstEmpty(x, y);
    if (mode == "neighbour" && Empty(lastX + 1, lastY)) {
        x = lastX + 1;
        y = lastY;
    }
    if (mode == "suggest") return Say("SUGGEST " + std::to_string(x) + "," + std::to_string(y));
    Set(x, y, 1);
    Say("MESSAGE thinking about it");
    Say("DEBUG first empty cell");
    Say(std::to_string(x) + "," + std::to_string(y));
}

}  // namespace

int main() {
    char folder[4096] = {0};
    Log(std::string("cwd ") + (getcwd(folder, sizeof folder) ? folder : "?"));
    Log("pid " + std::to_string(getpid()));
    if (mode == "parent") {
        const pid_t child = fork();
        if (child == 0) {
            // Deaf to the polite signals, and holding the brain's pipes open, as a careless helper
            // program would.
            signal(SIGTERM, SIG_IGN);
            signal(SIGHUP, SIG_IGN);
            signal(SIGINT, SIG_IGN);
            for (;;) pause();
        }
        Log("child " + std::to_string(child));
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        Log(line);
        if (mode == "mute") continue;
        const std::string word = line.substr(0, line.find(' '));
        const std::string rest = line.size() > word.size() ? line.substr(word.size() + 1) : std::string();
        if (word == "START") {
            const int asked = std::atoi(rest.c_str());
            if (asked < 5 || (mode == "picky" && asked != 20)) {
                Say("ERROR only 20x20 boards");
                continue;
            }
            size = asked;
            board.assign(static_cast<std::size_t>(size * size), 0);
            lastX = lastY = -1;
            Say("OK");
        } else if (word == "RESTART") {
            if (mode == "norestart") {
                Say("UNKNOWN RESTART");
                continue;
            }
            board.assign(static_cast<std::size_t>(size * size), 0);
            lastX = lastY = -1;
            Say("OK");
        } else if (word == "ABOUT") {
            if (mode == "noname") {
                Say("UNKNOWN ABOUT");
            } else if (mode == "named") {
                Say("name=\"" + Name() + "\", version=\"1.0\"");
            } else if (mode == "flood") {
                Say("name=\"Fake flood\"");
                Flood(EnvironmentNumber("FAKE_BRAIN_BYTES", 1 << 26), "DEBUG ", true);
                Log("flooded");
            } else {
                Say("name=\"Fake " + mode + "\", version=\"1.0\", author=\"Morvel tests\"");
            }
        } else if (word == "INFO") {
        } else if (word == "TURN") {
            int x = 0;
            int y = 0;
            if (Parse(rest, x, y)) {
                Set(x, y, 2);
                lastX = x;
                lastY = y;
            }
            Move();
        } else if (word == "BEGIN") {
            Move();
        } else if (word == "BOARD") {
            board.assign(static_cast<std::size_t>(size * size), 0);
            lastX = lastY = -1;
            while (std::getline(std::cin, line)) {
                if (!line.empty() && line.back() == '\r') line.pop_back();
                Log(line);
                if (line == "DONE") break;
                int x = 0;
                int y = 0;
                int field = 0;
                if (Parse(line, x, y, &field)) {
                    Set(x, y, field == 1 ? 1 : 2);
                    lastX = x;
                    lastY = y;
                }
            }
            Move();
        } else if (word == "PLAY") {
            int x = 0;
            int y = 0;
            if (Parse(rest, x, y)) Set(x, y, 1);
            Say(rest);
        } else if (word == "END") {
            return 0;
        } else {
            Say("UNKNOWN " + word);
        }
    }
    return 0;
}
