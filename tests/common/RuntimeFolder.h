#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

// Qt keeps its runtime files where XDG_RUNTIME_DIR says, and when nothing says, in runtime-<user>
// in the temporary folder, which it never removes. A window test program names a folder of its
// own before its application object exists, and the folder goes with everything in it when the
// program ends; the variable is as it was afterwards.
class TRuntimeFolder {
public:
    TRuntimeFolder() : hadPrevious(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")), previous(qgetenv("XDG_RUNTIME_DIR")) {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.path()));
    }
    ~TRuntimeFolder() {
        if (hadPrevious) {
            qputenv("XDG_RUNTIME_DIR", previous);
        } else {
            qunsetenv("XDG_RUNTIME_DIR");
        }
    }
    TRuntimeFolder(const TRuntimeFolder&) = delete;
    TRuntimeFolder& operator=(const TRuntimeFolder&) = delete;

private:
    bool hadPrevious;
    QByteArray previous;
    // Made private to its owner (0700), as Qt wants a runtime folder.
    QTemporaryDir folder;
};
