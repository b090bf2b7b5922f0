#include <signal.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>
#include <optional>

#include "BrainWindowSuite.h"
#include "FakeBrains.h"
#include "SuiteRegistry.h"
#include "UiActions.h"
#include "Waits.h"
#include "engine/GameRecord.h"
#include "platform/widgets/EndSignals.h"
#include "record/GameFile.h"
#include "ui/MainU.h"

Q_DECLARE_METATYPE(QList<QPoint>)

// The program is ended (by a desktop logging out, Ctrl+C, its terminal closing, or Exit) while a box
// of a turn or a command is open: the box closes, the turn or the command runs to its end on a game
// that is still there, and then the window closes as Exit closes it. Before, the window closed and
// freed the game inside the box's own event loop, and the turn went on with it.
class EndDuringABoxTest : public TBrainWindowSuite {
    Q_OBJECT
private slots:
    void boxClosesTurnEndsWindowCloses_data();
    void boxClosesTurnEndsWindowCloses();

private:
    QString TurnShown() const { return window->findChild<QLineEdit*>("edtTurn")->text(); }
};

namespace {

// How long a box waits for the end to close it before the driver does (and the test fails): far
// longer than the end takes, so that only a fault runs into it.
constexpr qint64 cBoxGraceMilliseconds = 10000;

}  // namespace

void EndDuringABoxTest::boxClosesTurnEndsWindowCloses_data() {
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("turnAfter");
    struct BoxCase {
        const char* box;
        const char* turnAfter;  // the turn number the bar shows once the turn is whole
    };
    // The outcomes on 3 x 3 boards with lines of 3 against the defensive computer; the brain's
    // error, after which Morvel's own choice plays the reply; the save made while a brain thinks,
    // whose turn Exit drops as it always does.
    const BoxCase boxes[] = {
        {"human wins", "5"}, {"computer wins", "4"}, {"tie", "6"}, {"brain error", "2"}, {"save message", "1"}};
    for (const char* end : {"SIGTERM", "SIGINT", "SIGHUP", "Exit"}) {
        for (const BoxCase& c : boxes) {
            QTest::addRow("%s during %s", end, c.box) << end << c.box << c.turnAfter;
        }
    }
}

void EndDuringABoxTest::boxClosesTurnEndsWindowCloses() {
    QFETCH(QString, end);
    QFETCH(QString, box);
    QFETCH(QString, turnAfter);
    std::optional<TEndSignals> endSignals;
    endSignals.emplace(*window);
    const bool withBrain = box == "brain error" || box == "save message";
    if (withBrain) {
        qputenv("FAKE_BRAIN_DELAY", box == "save message" ? "20000" : "0");
        StartGame(*window, 10, 5);
        ChooseBrain(Fake(box == "brain error" ? "error" : "neighbour"));
    } else {
        StartGame(*window, 3, 3);
    }
    const qint64 brain = withBrain ? BrainProcessId() : 0;

    // The box stays open until the end closes it; the driver only steps in after the grace, too
    // late for the test to pass.
    QElapsedTimer sinceTheEnd;
    QStringList seen;
    driver->HoldBoxesUntil([&] { return sinceTheEnd.isValid() && sinceTheEnd.hasExpired(cBoxGraceMilliseconds); });
    driver->OnEveryBox([&](const SeenBox& shown) {
        seen.append(shown.text);
        if (sinceTheEnd.isValid()) {
            return;
        }
        sinceTheEnd.start();
        if (end == "Exit") {
            QTimer::singleShot(0, window.get(), [this] { Item("miExit").trigger(); });
        } else {
            ::kill(::getpid(), end == "SIGTERM" ? SIGTERM : end == "SIGINT" ? SIGINT : SIGHUP);
        }
    });

    const QString path = QDir(scratch.path()).filePath("saved.mvl");
    if (box == "human wins") {
        for (const QPoint& cell : QList<QPoint>{{3, 1}, {2, 2}, {3, 2}, {1, 2}}) Click(cell.x(), cell.y());
    } else if (box == "computer wins") {
        for (const QPoint& cell : QList<QPoint>{{1, 1}, {2, 1}, {1, 2}}) Click(cell.x(), cell.y());
    } else if (box == "tie") {
        for (const QPoint& cell : QList<QPoint>{{1, 1}, {2, 1}, {3, 2}, {2, 3}, {1, 3}}) Click(cell.x(), cell.y());
    } else if (box == "brain error") {
        Click(5, 5);
    } else {
        Click(5, 5);
        QVERIFY(ThinkingShown());
        driver->OnNextDialog([path](QDialog& dialog) { TypeFileName(dialog, path); });
        ChooseMenuItem(*window, "File1", "SaveGame1");
    }

    QTRY_VERIFY2_WITH_TIMEOUT(!window->isVisible(), "the window closes once the box has closed and the turn is whole",
                              cEventWait);
    QCOMPARE(seen.size(), 1);
    QVERIFY2(driver->boxes.isEmpty(), "the end, not the driver, closed the box");
    QVERIFY2(!QApplication::activeModalWidget(), "no box is left open");
    QCOMPARE(TurnShown(), turnAfter);
    QVERIFY(!window->Game());
    if (box == "save message") {
        tgameInfo saved;
        ReadGameFile(QFile::encodeName(path).toStdString(), saved);
        QCOMPARE(saved.Moves().Count(), std::size_t{0});
    }
    if (withBrain) {
        QTRY_VERIFY2_WITH_TIMEOUT(!ProcessRuns(brain), "the brain ends with the window", cEventWait);
    }
    window.reset();
    endSignals.reset();
}

MORVEL_UI_SUITE("ending", EndDuringABoxTest)

#include "EndDuringABoxTest.moc"
