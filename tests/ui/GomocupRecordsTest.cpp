#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

#include "GameContents.h"
#include "ModalDriver.h"
#include "SuiteRegistry.h"
#include "UiActions.h"
#include "WindowSuite.h"
#include "engine/MorvelU.h"
#include "platform/widgets/DrawGrid.h"
#include "record/GameFile.h"
#include "ui/MainU.h"

Q_DECLARE_METATYPE(QList<QPoint>)

// File > Export Gomocup Record... and File > Import Gomocup Record...: a saved game taken to a
// .psq record and back is the same game, saved again to the same bytes; a record that cannot be
// read is reported and the game in progress goes on.
class GomocupRecordsTest : public TWindowSuite {
    Q_OBJECT
private slots:
    void itemsComeBelowSaveGame();
    void recordRoundTripGivesTheGameBack_data();
    void recordRoundTripGivesTheGameBack();
    void unreadableRecordKeepsTheGameInProgress_data();
    void unreadableRecordKeepsTheGameInProgress();

protected:
    void Prepare() override { QVERIFY(folder.isValid()); }
    void Shown() override;

private:
    TDrawGrid& Board() const { return *window->findChild<TDrawGrid*>("dgboard"); }
    QString Path(const char* name) const { return QDir(folder.path()).filePath(name); }
    // Runs a command of the File menu whose file dialog gets path typed into it.
    void FileCommand(const char* item, const QString& path, ModalDriver& driver) {
        driver.OnNextDialog([path](QDialog& dialog) { TypeFileName(dialog, path); });
        ChooseMenuItem(*window, "File1", item);
    }

    QTemporaryDir folder;
};

void GomocupRecordsTest::Shown() {
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

namespace {

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

void GomocupRecordsTest::itemsComeBelowSaveGame() {
    QStringList names;
    for (QAction* item : window->findChild<QMenu*>("File1")->actions()) {
        names << (item->isSeparator() ? QString("-") : item->objectName());
    }
    QCOMPARE(names,
             (QStringList{"NewGame1", "LoadGame1", "SaveGame1", "-", "miExportPsq", "miImportPsq", "-", "miExit"}));
    QCOMPARE(window->findChild<QAction*>("miExportPsq")->text(), QString("Export Gomocup Record..."));
    QCOMPARE(window->findChild<QAction*>("miImportPsq")->text(), QString("Import Gomocup Record..."));
}

void GomocupRecordsTest::recordRoundTripGivesTheGameBack_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<QPoint>>("clicks");
    // A game of line size 5 and the Ofensive style, which is what a record comes back as.
    QTest::newRow("open, 10x10") << 10 << QList<QPoint>{{5, 5}, {4, 4}, {7, 2}, {1, 9}};
    // The human's stones of a 5x5 game that ends in a tie after the seventh turn.
    QTest::newRow("a tie, 5x5") << 5 << QList<QPoint>{{1, 5}, {2, 1}, {3, 5}, {1, 3}, {5, 4}, {4, 4}, {5, 2}};
    // No clicks: a saved game already won, loaded over a game in progress.
    QTest::newRow("won, loaded over a game") << 10 << QList<QPoint>{};
}

// The game reaches the window as a saved game: played and saved, or saved already won and loaded;
// it is exported, a game is played meanwhile, and the record is imported over it.
void GomocupRecordsTest::recordRoundTripGivesTheGameBack() {
    QFETCH(int, size);
    QFETCH(QList<QPoint>, clicks);
    const QString original = Path("original.mvl");
    // A dialog the commands open gets its file name; StartGame answers its own dialog.
    auto driver = std::make_unique<ModalDriver>();
    if (clicks.isEmpty()) {
        tgameInfo record;
        record.setLineSize(5);
        record.setBoardSize(size);
        record.setStrategy(stgofensiveDefensive);
        for (int i = 0; i < 5; ++i) {
            record.Moves().Add(TTurn{i + 1, 1, i < 4 ? i + 1 : -1, i < 4 ? size : -1});
        }
        WriteGameFile(QFile::encodeName(original).toStdString(), record);
        driver.reset();
        StartGame(*window, 12, 5);
        driver = std::make_unique<ModalDriver>();
        QTest::mouseClick(Board().viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(Board(), 6, 6));
        FileCommand("LoadGame1", original, *driver);
        QCOMPARE(window->Game()->Winner(), cHuman);
    } else {
        driver.reset();
        StartGame(*window, size, 5, 1);
        driver = std::make_unique<ModalDriver>();
        for (const QPoint& cell : clicks) {
            QTest::mouseClick(Board().viewport(), Qt::LeftButton, Qt::NoModifier,
                              CellCentre(Board(), cell.x(), cell.y()));
        }
        FileCommand("SaveGame1", original, *driver);
    }
    const std::vector<std::array<std::int32_t, 4>> turns = TurnsOf(*window->Game());
    const std::vector<std::int32_t> cells = BoardOf(*window->Game());
    const std::int32_t winner = window->Game()->Winner();
    if (size == 5) {
        QCOMPARE(winner, 0);
        QCOMPARE(driver->boxes.size(), 1);
        QCOMPARE(driver->boxes[0].text, QString("Tie !!!"));
    }

    const QString psq = Path("game.psq");
    FileCommand("miExportPsq", psq, *driver);
    // The record: its header, then every stone in play order, the human's first.
    QString expected = QString("Piskvorky %1x%1, 11:11, 0\n").arg(size);
    for (const auto& [px, py, sx, sy] : turns) {
        expected += QString("%1,%2,0\n").arg(px).arg(py);
        if (sx > 0) {
            expected += QString("%1,%2,0\n").arg(sx).arg(sy);
        }
    }
    QCOMPARE(QString::fromLatin1(Bytes(psq)), expected);
    QVERIFY(driver->unexpectedDialogs.isEmpty());

    driver.reset();
    StartGame(*window, 7, 5);
    driver = std::make_unique<ModalDriver>();
    QTest::mouseClick(Board().viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(Board(), 4, 4));
    FileCommand("miImportPsq", psq, *driver);
    const tmorvelGame& imported = *window->Game();
    QCOMPARE(TurnsOf(imported), turns);
    QCOMPARE(BoardOf(imported), cells);
    QCOMPARE(imported.Winner(), winner);
    QCOMPARE(imported.GetLineSize(), 5);
    QCOMPARE(imported.GetStrategy(), stgofensiveDefensive);
    // Imported as a loaded game is: nothing to redo.
    QVERIFY(!window->findChild<QAction*>("miRedo")->isEnabled());
    const QString again = Path("again.mvl");
    FileCommand("SaveGame1", again, *driver);
    QCOMPARE(Bytes(again), Bytes(original));
    QVERIFY(driver->unexpectedDialogs.isEmpty());
}

void GomocupRecordsTest::unreadableRecordKeepsTheGameInProgress_data() {
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("message");
    QTest::newRow("not a record") << QByteArray("10,10,0\n")
                                  << "line 1: not a Piskvork record: \"Piskvorky WxH, A:B, H\" expected.";
    QTest::newRow("a stone on a taken cell")
        << QByteArray("Piskvorky 10x10, 11:11, 0\n1,1,0\n2,2,0\n1,1,0\n") << "line 4: 1,1 is already taken.";
    QTest::newRow("too small for a line of 5")
        << QByteArray("Piskvorky 4x4, 11:11, 0\n")
        << "line 1: line size 5 does not fit a 4x4 board: it is the board's size, or 5 up to it (--line)";
}

void GomocupRecordsTest::unreadableRecordKeepsTheGameInProgress() {
    QFETCH(QByteArray, record);
    QFETCH(QString, message);
    const QString psq = Path("bad.psq");
    QFile file(psq);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(record);
    file.close();
    StartGame(*window, 10, 5);
    ModalDriver driver;
    QTest::mouseClick(Board().viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(Board(), 5, 5));
    const std::vector<std::array<std::int32_t, 4>> turns = TurnsOf(*window->Game());
    FileCommand("miImportPsq", psq, driver);
    QCOMPARE(driver.boxes.size(), 1);
    QCOMPARE(driver.boxes[0].text, message);
    QCOMPARE(driver.boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(TurnsOf(*window->Game()), turns);
    QCOMPARE(window->Game()->GetBoardSize(), 10);
}

MORVEL_UI_SUITE("records", GomocupRecordsTest)

#include "GomocupRecordsTest.moc"
