#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <array>
#include <memory>
#include <vector>

#include "FakeBrains.h"
#include "ModalDriver.h"
#include "WindowSuite.h"

class QAction;
class TDrawGrid;

// The base of the suites that play the main window against a computer other than Morvel's own
// choice: a Gomocup brain (the fake brains of tests/brains, each with one way of behaving, stand in
// for real ones) or Morvel Master. Around each test a log of
// what the brains receive and a driver for the boxes and dialogs, and the menu commands a player
// uses with a brain. The fakes' FAKE_BRAIN_* settings are cleared after each test.
class TBrainWindowSuite : public TWindowSuite {
    Q_OBJECT
protected:
    void Prepare() override;
    void Tidy() override;

    static QString Fake(const QString& mode) { return FakeBrain(mode); }
    TDrawGrid& Board() const;
    QAction& Item(const char* name) const;
    bool ThinkingShown() const;
    void Click(int col, int row);
    // Computer > Gomocup Brain... with the program's path typed into the file dialog; waits until
    // the brain has answered and is the computer.
    void ChooseBrain(const QString& program, bool waitUntilChosen = true);
    void ChooseTimePerMove(int seconds);
    int TurnsPlayed() const;
    QPoint Reply(int turn) const;
    QStringList Received() const { return log->Received(); }
    // The command that reached the brain last before its last BOARD (after the INFO lines that
    // precede every BOARD), and that BOARD to its DONE.
    QString SentBeforeTheLastBoard() const;
    QStringList LastBoardSent() const;
    // Writes a saved game of line size 5, played by the defensive style, with these turns.
    QString SaveGameFile(const QString& name, int size, const std::vector<std::array<int, 4>>& turns);
    void LoadGame(const QString& path);
    qint64 BrainProcessId() const { return log->LastBrainProcessId(); }

    std::unique_ptr<ModalDriver> driver;
    QTemporaryDir scratch;
    std::unique_ptr<BrainLog> log;
};
