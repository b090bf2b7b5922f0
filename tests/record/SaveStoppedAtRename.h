#pragma once

#include <sys/types.h>

#include <string>

class tgameInfo;

// A save run in a child process that is traced and held as it enters the rename that puts its
// finished file in the target's place: the one moment at which a killed save leaves its temporary
// file behind. The child is killed with the object if it is still there.
class TSaveStoppedAtRename {
public:
    TSaveStoppedAtRename(const std::string& fileName, const tgameInfo& record);
    ~TSaveStoppedAtRename();
    TSaveStoppedAtRename(const TSaveStoppedAtRename&) = delete;
    TSaveStoppedAtRename& operator=(const TSaveStoppedAtRename&) = delete;

    // False when this system lets no process trace its child, or the save ended without a rename.
    bool AtRename() const { return atRename; }
    // Kills the child where it stands.
    void Kill();
    // Lets the child go on; true when its save then succeeded.
    bool Finish();

private:
    void RunToRename();

    pid_t child = -1;
    bool atRename = false;
};
