#pragma once

#include <functional>
#include <string>

// The temporary files a save makes beside its target, named ".NAME.XXXXXXXX.tmp" after it.
//
// An existing target can only be replaced by renaming a file that has a name of its own, so a save
// killed between naming its temporary file and the rename leaves that file behind. Such a file
// must not outlast the next save of the same target, yet a file of another save still running (in
// another copy of the program) must never be taken from under it. A save therefore holds a lock on
// its temporary file from the moment it opens it, and the system drops the lock when the process
// ends, however it ends: a temporary file that nobody holds is one a killed save left.

// The folder that holds the file path names: "." for a bare name.
std::string FolderOf(const std::string& path);

// Tries fresh temporary names for targetPath until create makes a file under one, or fails for
// another reason than the name being taken. Returns the name, or "" on failure.
std::string CreateUnderTemporaryName(const std::string& targetPath,
                                     const std::function<bool(const std::string&)>& create);

// Marks the open temporary file as in use until the descriptor is closed. Waits while another save
// that is tidying the folder looks at the file.
void HoldWhileSaving(int descriptor);

// Removes the temporary files of targetPath that no save holds. What cannot be looked at (a folder
// that cannot be listed, another user's file that cannot be opened) is left as it is.
void RemoveAbandonedTemporaryFiles(const std::string& targetPath);
