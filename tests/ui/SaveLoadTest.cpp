#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QUrl>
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

// File > Save Game and File > Load Game, driven through the menu and the file dialogs.
class SaveLoadTest : public TWindowSuite {
    Q_OBJECT
protected:
    void Prepare() override { QVERIFY(folder.isValid()); }
    void Tidy() override { driver.reset(); }

private slots:

    void saveBeforeAnyGameShowsNoDialog();
    void savedGameLoadsBackWhole();
    void savingTwiceGivesIdenticalFiles();
    void cancellingTheOpenDialogKeepsTheGame();
    void failedLoadKeepsTheCurrentGame_data();
    void failedLoadKeepsTheCurrentGame();
    void failedLoadBeforeAnyGameShowsNoBoard();
    void finishedGameLoadsFinished();
    void eachDialogOpensWithItsLastFileName();
    void eachDialogStartsInItsLastFilesFolder();
    void dialogsReadAndWriteNoSettingsFile();
    void gameSavedAfterAnUndoIsTheGameAsItStands();

private:
    QString Text(const char* edit) const { return window->findChild<QLineEdit*>(edit)->text(); }
    TDrawGrid& Board() const { return *window->findChild<TDrawGrid*>("dgboard"); }
    void Click(int col, int row) {
        QTest::mouseClick(Board().viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(Board(), col, row));
    }
    QString PathOf(const QString& name) const { return QDir(folder.path()).filePath(name); }
    // Chooses File > <action> and types the file name into the dialog that opens, as a person would;
    // returns what the dialog showed and every message box that followed.
    ModalDriver* Choose(const char* action, const QString& fileName);
    QByteArray Bytes(const QString& path) const;

    std::unique_ptr<ModalDriver> driver;
    QTemporaryDir folder;
    QString dialogTitle;
    QStringList dialogFilters;
    QString dialogOpenedWith;
    QString dialogFolder;
};

ModalDriver* SaveLoadTest::Choose(const char* action, const QString& fileName) {
    driver = std::make_unique<ModalDriver>();
    driver->OnNextDialog([this, fileName](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        QVERIFY(files);
        dialogTitle = files->objectName();
        dialogFilters = files->nameFilters();
        auto* name = files->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(name);
        dialogOpenedWith = name->text();
        dialogFolder = files->directory().absolutePath();
        name->setFocus();
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(name, fileName);
        QTest::keyClick(name, Qt::Key_Return);
    });
    ChooseMenuItem(*window, "File1", action);
    return driver.get();
}

QByteArray SaveLoadTest::Bytes(const QString& path) const {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void SaveLoadTest::saveBeforeAnyGameShowsNoDialog() {
    ModalDriver watcher;
    ChooseMenuItem(*window, "File1", "SaveGame1");
    QVERIFY(watcher.unexpectedDialogs.isEmpty());
    QVERIFY(watcher.boxes.isEmpty());
    QVERIFY(QDir(folder.path()).isEmpty());
}

void SaveLoadTest::savedGameLoadsBackWhole() {
    StartGame(*window, 12, 5, 1);
    Click(5, 5);
    Click(7, 3);
    Click(12, 12);
    const auto turns = TurnsOf(*window->Game());
    const auto cells = BoardOf(*window->Game());
    QCOMPARE(turns.size(), std::size_t(3));

    const QString path = PathOf("three turns.mvl");
    ModalDriver* saved = Choose("SaveGame1", path);
    QCOMPARE(dialogTitle, QString("dlgSave"));
    QCOMPARE(dialogFilters, QStringList{"Morvel Games (*.mvl)"});
    QVERIFY(saved->boxes.isEmpty());
    QVERIFY(QFile::exists(path));

    StartGame(*window, 5, 5);
    ModalDriver* loaded = Choose("LoadGame1", path);
    QCOMPARE(dialogTitle, QString("dlgOpen"));
    QCOMPARE(dialogFilters, QStringList{"Morvel games (*.mvl)"});
    QVERIFY(loaded->boxes.isEmpty());
    const tmorvelGame& game = *window->Game();
    QCOMPARE(game.GetBoardSize(), 12);
    QCOMPARE(game.GetLineSize(), 5);
    QCOMPARE(game.GetStrategy(), stgofensiveDefensive);
    QCOMPARE(TurnsOf(game), turns);
    QCOMPARE(BoardOf(game), cells);
    QCOMPARE(Text("edtTurn"), QString("4"));
    QCOMPARE(Text("edtStrategy"), QString("ofensive"));
    QCOMPARE(Board().ColCount(), 13);
    // Play goes on from the loaded turn.
    QVERIFY(!QApplication::activePopupWidget());
    Click(1, 1);
    QCOMPARE(game.GetCell(1, 1), cHuman);
    QCOMPARE(Text("edtTurn"), QString("5"));
}

void SaveLoadTest::savingTwiceGivesIdenticalFiles() {
    StartGame(*window, 10, 5);
    Click(5, 5);
    Click(5, 6);
    const QString path = PathOf("game");
    Choose("SaveGame1", path);
    // A name typed without an extension gets ".mvl".
    const QByteArray first = Bytes(path + ".mvl");
    QCOMPARE(first.size(), 134);
    Choose("SaveGame1", path + ".mvl");
    QCOMPARE(Bytes(path + ".mvl"), first);
    QVERIFY(driver->boxes.isEmpty());
}

void SaveLoadTest::cancellingTheOpenDialogKeepsTheGame() {
    StartGame(*window, 10, 5);
    Click(4, 4);
    const tmorvelGame* before = window->Game();
    ModalDriver watcher;  // cancels the dialog it finds no script for
    ChooseMenuItem(*window, "File1", "LoadGame1");
    QCOMPARE(watcher.unexpectedDialogs, QStringList{"dlgOpen"});
    QCOMPARE(window->Game(), before);
    QCOMPARE(Text("edtTurn"), QString("2"));
}

void SaveLoadTest::failedLoadKeepsTheCurrentGame_data() {
    QTest::addColumn<QByteArray>("content");  // empty: no file at all
    QTest::addColumn<QString>("message");     // %1 stands for the file name

    QTest::newRow("not a saved game") << QByteArray("hello, this is no game") << "Invalid stream format.";
    QTest::newRow("missing file") << QByteArray() << "Cannot open file %1.";
    QTest::newRow("cut inside the turns") << QByteArray::fromHex(
                                                 "ff0a005447414d45494e464f0030100000000054504630097467616d65496e666f00"
                                                 "086c696e6553697a650205"
                                                 "09626f61726453697a65020a"
                                                 "054d6f7665730e01")
                                          << "Error reading tgameInfo.Moves: Stream read error.";
    // Names from the file are shown as a brain's are: U+202E would turn the rest of the box round.
    QTest::newRow("object name with a direction override")
        << QByteArray::fromHex(
               "ff0a005447414d45494e464f0030100000000054504630097467616d65496e666f"
               "076162e280ae63640000")
        << "''ab?cd'' is not a valid component name.";
    // A board larger than the game can hold is refused before anything is replaced.
    QTest::newRow("board too large") << QByteArray::fromHex(
                                            "ff0a005447414d45494e464f0030100000000054504630097467616d65496e666f00"
                                            "086c696e6553697a650205"
                                            "09626f61726453697a650396000000")
                                     << "Invalid board size 150.";
}

void SaveLoadTest::failedLoadKeepsTheCurrentGame() {
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const QString path = PathOf(QString("%1.mvl").arg(QTest::currentDataTag()));
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    StartGame(*window, 10, 5, 1);
    Click(3, 3);
    const tmorvelGame* before = window->Game();
    const auto cells = BoardOf(*before);

    ModalDriver* seen = Choose("LoadGame1", path);
    QCOMPARE(seen->boxes.size(), 1);
    QCOMPARE(seen->boxes[0].caption, QString("Morvel"));
    QCOMPARE(seen->boxes[0].text, message.arg(path));
    QCOMPARE(seen->boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(seen->boxes[0].buttons, QStringList{"OK"});

    // The game in progress, its board and its bar are as they were, and play goes on.
    QCOMPARE(window->Game(), before);
    QCOMPARE(BoardOf(*window->Game()), cells);
    QCOMPARE(Text("edtTurn"), QString("2"));
    QCOMPARE(Text("edtStrategy"), QString("ofensive"));
    QCOMPARE(Board().ColCount(), 11);
    Click(8, 8);
    QCOMPARE(Text("edtTurn"), QString("3"));
}

void SaveLoadTest::failedLoadBeforeAnyGameShowsNoBoard() {
    ModalDriver* seen = Choose("LoadGame1", PathOf("nothing here.mvl"));
    QCOMPARE(seen->boxes.size(), 1);
    QVERIFY(window->Game() == nullptr);
    QVERIFY(!window->findChild<QWidget*>("pnlGame")->isVisible());
}

void SaveLoadTest::finishedGameLoadsFinished() {
    // The human's five stones along row 1 won; the last turn has no reply.
    tgameInfo record;
    record.setBoardSize(10);
    record.setLineSize(5);
    const std::int32_t replies[4][2] = {{1, 2}, {2, 2}, {3, 2}, {4, 2}};
    for (std::int32_t i = 0; i < 5; ++i) {
        record.Moves().Add(TTurn{i + 1, 1, i < 4 ? replies[i][0] : -1, i < 4 ? replies[i][1] : -1});
    }
    const QString path = PathOf("won.mvl");
    WriteGameFile(path.toStdString(), record);

    Choose("LoadGame1", path);
    QVERIFY(driver->boxes.isEmpty());
    QCOMPARE(Text("edtTurn"), QString("6"));
    Click(9, 9);
    QCOMPARE(window->Game()->GetCell(9, 9), 0);
    QCOMPARE(Text("edtTurn"), QString("6"));
    QVERIFY(driver->boxes.isEmpty());
}

void SaveLoadTest::eachDialogOpensWithItsLastFileName() {
    StartGame(*window, 10, 5);
    const QString path = PathOf("first.mvl");
    Choose("SaveGame1", path);
    Choose("SaveGame1", path);
    QCOMPARE(dialogOpenedWith, QString("first.mvl"));
    // The open dialog keeps its own name: none yet.
    Choose("LoadGame1", path);
    QCOMPARE(dialogOpenedWith, QString());
    Choose("LoadGame1", path);
    QCOMPARE(dialogOpenedWith, QString("first.mvl"));
}

void SaveLoadTest::eachDialogStartsInItsLastFilesFolder() {
    StartGame(*window, 10, 5);
    QDir(folder.path()).mkdir("saves");
    const QString saves = QDir(PathOf("saves")).absolutePath();
    // Nothing chosen yet: the folder the program runs in.
    Choose("SaveGame1", QDir(saves).filePath("one.mvl"));
    QCOMPARE(dialogFolder, QDir::currentPath());
    QVERIFY(QFile::exists(QDir(saves).filePath("one.mvl")));
    // The open dialog has its own last file: none yet.
    Choose("LoadGame1", QDir(saves).filePath("one.mvl"));
    QCOMPARE(dialogFolder, QDir::currentPath());
    QVERIFY(driver->boxes.isEmpty());
    Choose("SaveGame1", PathOf("two.mvl"));
    QCOMPARE(dialogFolder, saves);
    Choose("LoadGame1", PathOf("two.mvl"));
    QCOMPARE(dialogFolder, saves);
    Choose("SaveGame1", PathOf("three.mvl"));
    QCOMPARE(dialogFolder, QDir(folder.path()).absolutePath());
}

// Qt's file dialog keeps a folder history in the user's QtProject.conf; the program keeps no
// settings, so it must neither follow a history found there nor leave one behind.
void SaveLoadTest::dialogsReadAndWriteNoSettingsFile() {
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (configHome.isEmpty()) {
        QSKIP("needs XDG_CONFIG_HOME pointed at a folder of the test's own");
    }
    QDir(configHome).removeRecursively();
    QVERIFY(QDir().mkpath(configHome));
    QDir(folder.path()).mkdir("elsewhere");
    const QString planted =
        "[FileDialog]\nlastVisited=" + QUrl::fromLocalFile(PathOf("elsewhere")).toString() + "\nviewMode=List\n";
    QFile settings(QDir(configHome).filePath("QtProject.conf"));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write(planted.toUtf8());
    settings.close();

    StartGame(*window, 10, 5);
    Choose("SaveGame1", PathOf("game.mvl"));
    QCOMPARE(dialogFolder, QDir::currentPath());
    Choose("LoadGame1", PathOf("game.mvl"));
    QCOMPARE(dialogFolder, QDir::currentPath());
    // The dialogs go with their window, which is when Qt would write its settings.
    window->close();
    window.reset();
    window = std::make_unique<TfrmMain>();

    QCOMPARE(Bytes(settings.fileName()), planted.toUtf8());
    QCOMPARE(QDir(configHome).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"QtProject.conf"});
}

// Saved after an undo, a game is the game without the turn taken back: the same bytes as the game
// that never played it, and it loads back with nothing left to redo.
void SaveLoadTest::gameSavedAfterAnUndoIsTheGameAsItStands() {
    StartGame(*window, 10, 5, 1);
    Click(5, 5);
    Click(7, 3);
    const QString neverPlayed = PathOf("two turns.mvl");
    Choose("SaveGame1", neverPlayed);
    Click(2, 8);
    ChooseMenuItem(*window, "Edit1", "miUndo");
    const auto turns = TurnsOf(*window->Game());
    const auto cells = BoardOf(*window->Game());
    QCOMPARE(turns.size(), std::size_t(2));

    const QString undone = PathOf("undone.mvl");
    Choose("SaveGame1", undone);
    QVERIFY(driver->boxes.isEmpty());
    QCOMPARE(Bytes(undone), Bytes(neverPlayed));

    auto* redo = window->findChild<QAction*>("miRedo");
    QVERIFY(redo->isEnabled());
    Choose("LoadGame1", undone);
    QVERIFY(driver->boxes.isEmpty());
    QCOMPARE(TurnsOf(*window->Game()), turns);
    QCOMPARE(BoardOf(*window->Game()), cells);
    QCOMPARE(Text("edtTurn"), QString("3"));
    QVERIFY(!redo->isEnabled());
}

MORVEL_UI_SUITE("files", SaveLoadTest)

#include "SaveLoadTest.moc"
