#include "BrainWindowSuite.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QSpinBox>
#include <QtTest>

#include "UiActions.h"
#include "Waits.h"
#include "engine/MorvelU.h"
#include "platform/widgets/DrawGrid.h"
#include "record/GameFile.h"

namespace {

void ClearFakeSettings() {
    for (const char* variable : {"FAKE_BRAIN_DELAY", "FAKE_BRAIN_BYTES", "FAKE_BRAIN_NAME", "FAKE_BRAIN_NAME_LENGTH"}) {
        qunsetenv(variable);
    }
}

}  // namespace

void TBrainWindowSuite::Prepare() {
    QVERIFY(scratch.isValid());
    log = std::make_unique<BrainLog>();
    ClearFakeSettings();
    driver = std::make_unique<ModalDriver>();
}

void TBrainWindowSuite::Tidy() {
    driver.reset();
    log.reset();
    ClearFakeSettings();
}

TDrawGrid& TBrainWindowSuite::Board() const {
    return *window->findChild<TDrawGrid*>("dgboard");
}

QAction& TBrainWindowSuite::Item(const char* name) const {
    return *window->findChild<QAction*>(name);
}

bool TBrainWindowSuite::ThinkingShown() const {
    return window->findChild<QLabel*>("lblThinking")->isVisible();
}

void TBrainWindowSuite::Click(int col, int row) {
    QTest::mouseClick(Board().viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(Board(), col, row));
}

int TBrainWindowSuite::TurnsPlayed() const {
    return static_cast<int>(window->Game()->Turns().Count());
}

QPoint TBrainWindowSuite::Reply(int turn) const {
    const TTurn played = window->Game()->Turns().Item(static_cast<std::size_t>(turn));
    return {played.sx, played.sy};
}

void TBrainWindowSuite::ChooseBrain(const QString& program, bool waitUntilChosen) {
    driver->OnNextDialog([program](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        QVERIFY(files);
        QCOMPARE(files->objectName(), QString("dlgBrain"));
        TypeFileName(dialog, program);
    });
    ChooseMenuItem(*window, "Computer1", "miBrain");
    if (waitUntilChosen) {
        QTRY_VERIFY2_WITH_TIMEOUT(Item("miBrain").isChecked(), "the brain has answered and is the computer",
                                  cEventWait);
    }
}

void TBrainWindowSuite::ChooseTimePerMove(int seconds) {
    driver->OnNextDialog([seconds](QDialog& dialog) {
        auto* spin = dialog.findChild<QSpinBox*>();
        QVERIFY(spin);
        QCOMPARE(spin->minimum(), 1);
        QCOMPARE(spin->maximum(), 60);
        spin->setFocus();
        QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(spin, QString::number(seconds));
        QTest::keyClick(spin, Qt::Key_Return);
    });
    ChooseMenuItem(*window, "Computer1", "miBrainTime");
}

QString TBrainWindowSuite::SentBeforeTheLastBoard() const {
    const QStringList lines = Received();
    for (auto i = lines.lastIndexOf("BOARD") - 1; i >= 0; --i) {
        if (!lines[i].startsWith("INFO ")) {
            return lines[i];
        }
    }
    return {};
}

QStringList TBrainWindowSuite::LastBoardSent() const {
    const QStringList lines = Received();
    const auto board = lines.lastIndexOf("BOARD");
    return board < 0 ? QStringList() : lines.mid(board, lines.indexOf("DONE", board) - board + 1);
}

QString TBrainWindowSuite::SaveGameFile(const QString& name, int size, const std::vector<std::array<int, 4>>& turns) {
    tgameInfo record;
    record.setLineSize(5);
    record.setBoardSize(size);
    record.setStrategy(stgdefensive);
    for (const auto& [px, py, sx, sy] : turns) {
        record.Moves().Add(TTurn{px, py, sx, sy});
    }
    const QString path = QDir(scratch.path()).filePath(name);
    WriteGameFile(QFile::encodeName(path).toStdString(), record);
    return path;
}

void TBrainWindowSuite::LoadGame(const QString& path) {
    driver->OnNextDialog([path](QDialog& dialog) { TypeFileName(dialog, path); });
    ChooseMenuItem(*window, "File1", "LoadGame1");
}
