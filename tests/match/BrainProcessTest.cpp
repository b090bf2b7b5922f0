#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/match/BrainProcess.h"

// A brain's process as the runner drives it, with small shell scripts standing in for brains:
// lines split at any line end, an overlong line refused, a silent brain timed out, how it ended
// told, its own folder and its process group, and a brain that stops reading or ignores END
// never holding the runner.
namespace {

using Clock = TMatchBrainProcess::Clock;
using Reading = TMatchBrainProcess::TReading;

std::vector<std::string> Shell(const std::string& script) {
    return {"/bin/sh", "-c", script};
}

Clock::time_point In(int milliseconds) {
    return Clock::now() + std::chrono::milliseconds(milliseconds);
}

// True once no process has the id, or only a dead one not yet reaped by its parent.
bool Gone(pid_t pid) {
    for (int tries = 0; tries < 500; ++tries) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string text;
        if (!std::getline(stat, text)) return true;
        const std::size_t close = text.rfind(')');
        if (close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z') return true;
        usleep(10000);
    }
    return false;
}

TEST(TMatchBrainProcess, SplitsLinesAtAnyLineEndAndSkipsEmptyOnes) {
    TMatchBrainProcess brain(Shell("printf 'OK\\r\\n3,4\\nMESSAGE hi\\r\\r\\nlast'"));
    std::vector<std::string> lines;
    std::string line;
    while (brain.ReadLine(line, In(10000)) == Reading::Line) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"OK", "3,4", "MESSAGE hi"}));
    // The unfinished last line is not a line: the brain ended without its line end.
    EXPECT_EQ(brain.ReadLine(line, In(10000)), Reading::Closed);
}

TEST(TMatchBrainProcess, ReadsWhatItWasSent) {
    TMatchBrainProcess brain({"/bin/cat"});
    ASSERT_TRUE(brain.Send("START 15", In(1000)));
    std::string line;
    ASSERT_EQ(brain.ReadLine(line, In(10000)), Reading::Line);
    EXPECT_EQ(line, "START 15");
}

TEST(TMatchBrainProcess, PassesOverLinesWrittenWhileNoAnswerWasAwaited) {
    TMatchBrainProcess brain(Shell("echo 1,1; echo 2,2; echo MESSAGE late; read line; echo \"$line\""));
    std::string line;
    ASSERT_EQ(brain.ReadLine(line, In(10000)), Reading::Line);
    EXPECT_EQ(line, "1,1");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    brain.DiscardWaiting();
    ASSERT_TRUE(brain.Send("TURN 3,3", In(1000)));
    ASSERT_EQ(brain.ReadLine(line, In(10000)), Reading::Line);
    EXPECT_EQ(line, "TURN 3,3");
}

TEST(TMatchBrainProcess, RefusesALineLongerThan64KiB) {
    TMatchBrainProcess brain(Shell("head -c 70000 /dev/zero | tr '\\000' x; echo; echo 1,1"));
    std::string line;
    EXPECT_EQ(brain.ReadLine(line, In(10000)), Reading::TooLong);

    TMatchBrainProcess longest(Shell("head -c 65536 /dev/zero | tr '\\000' x; echo"));
    ASSERT_EQ(longest.ReadLine(line, In(10000)), Reading::Line);
    EXPECT_EQ(line.size(), TMatchBrainProcess::cLongestLine);
}

TEST(TMatchBrainProcess, TimesOutWhenNoLineComes) {
    TMatchBrainProcess brain(Shell("sleep 10"));
    std::string line;
    const Clock::time_point deadline = In(100);
    EXPECT_EQ(brain.ReadLine(line, deadline), Reading::Timeout);
    EXPECT_GE(Clock::now(), deadline);
}

TEST(TMatchBrainProcess, TellsHowItEnded) {
    std::string line;
    TMatchBrainProcess exited(Shell("exit 3"));
    ASSERT_EQ(exited.ReadLine(line, In(10000)), Reading::Closed);
    EXPECT_EQ(exited.HowItEnded(), "exited with status 3");

    TMatchBrainProcess killed(Shell("kill -SEGV $$"));
    ASSERT_EQ(killed.ReadLine(line, In(10000)), Reading::Closed);
    EXPECT_EQ(killed.HowItEnded().rfind("was killed by signal 11", 0), 0u) << killed.HowItEnded();

    TMatchBrainProcess running(Shell("exec >&-; sleep 10"));
    ASSERT_EQ(running.ReadLine(line, In(10000)), Reading::Closed);
    EXPECT_EQ(running.HowItEnded(), "");
}

TEST(TMatchBrainProcess, RunsInAFolderOfItsOwnThatIsRemovedAfterwards) {
    std::string folder;
    {
        TMatchBrainProcess brain(Shell("echo oops >&2; pwd -P"));
        folder = brain.Folder();
        std::string line;
        ASSERT_EQ(brain.ReadLine(line, In(10000)), Reading::Line);
        // The error output goes nowhere: the first line is the folder.
        EXPECT_EQ(line, std::filesystem::canonical(folder).string());
        EXPECT_EQ(std::filesystem::canonical(std::filesystem::path(folder).parent_path()),
                  std::filesystem::canonical(std::filesystem::temp_directory_path()));
        EXPECT_EQ(std::filesystem::path(folder).filename().string().rfind("morvel-match-", 0), 0u);
        brain.Finish(In(1000));
        EXPECT_FALSE(std::filesystem::exists(folder));
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(TMatchBrainProcess, FindsAProgramByARelativePathFromTheCurrentFolder) {
    const std::filesystem::path script =
        std::filesystem::current_path() / ("brain-process-test-" + std::to_string(::getpid()) + ".sh");
    std::ofstream(script) << "#!/bin/sh\necho found\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    {
        TMatchBrainProcess brain({"./" + script.filename().string()});
        std::string line;
        EXPECT_EQ(brain.ReadLine(line, In(10000)), Reading::Line);
        EXPECT_EQ(line, "found");
    }
    std::filesystem::remove(script);
}

TEST(TMatchBrainProcess, AProgramThatCannotRunIsAStartError) {
    try {
        TMatchBrainProcess brain({"/no/such/pbrain-nothing"});
        FAIL() << "started";
    } catch (const TBrainStartError& error) {
        EXPECT_EQ(std::string(error.what()), "cannot run /no/such/pbrain-nothing: No such file or directory");
    }
    EXPECT_THROW(TMatchBrainProcess({"pbrain-not-on-any-path-at-all"}), TBrainStartError);
    EXPECT_THROW(TMatchBrainProcess({}), TBrainStartError);
}

TEST(TMatchBrainProcess, ABrainThatIgnoresEndIsKilledWithItsWholeGroup) {
    // The brain starts a helper in its group and then neither reads nor ends.
    TMatchBrainProcess brain(Shell("trap '' TERM HUP; sleep 60 & echo $!; exec sleep 60"));
    std::string line;
    ASSERT_EQ(brain.ReadLine(line, In(10000)), Reading::Line);
    const pid_t helper = std::stoi(line);
    const pid_t leader = brain.Pid();
    brain.RequestEnd();
    brain.Finish(In(200));
    EXPECT_TRUE(Gone(leader));
    EXPECT_TRUE(Gone(helper));
}

TEST(TMatchBrainProcess, ABrainThatStopsReadingFailsTheWriteByItsDeadline) {
    TMatchBrainProcess brain(Shell("sleep 10"));
    EXPECT_FALSE(brain.Send(std::string(1 << 20, 'x'), In(100)));

    TMatchBrainProcess ended(Shell("exit 0"));
    std::string line;
    ASSERT_EQ(ended.ReadLine(line, In(10000)), Reading::Closed);
    // Its output may show closed a moment before its input is; once it has exited, both are.
    ASSERT_EQ(ended.HowItEnded(), "exited with status 0");
    EXPECT_FALSE(ended.Send("TURN 1,1", In(1000)));
}

}  // namespace
