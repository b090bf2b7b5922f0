#include <QAction>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "BrainWindowSuite.h"
#include "ModalDriver.h"
#include "SuiteRegistry.h"
#include "UiActions.h"
#include "ui/MainU.h"

// The window says who plays the computer: the Strategy box, the status bar and the question of
// Computer > Time per Move... With Morvel's own choice every text is what it always was; with
// Morvel Master they speak of Master and of the computer, not of the game's style or a brain.
class ComputerLabelsTest : public TBrainWindowSuite {
    Q_OBJECT
private slots:
    void textsSayWhoPlays_data();
    void textsSayWhoPlays();
    void goingBackToMorvelGivesBackItsTexts();

private:
    QString Strategy() const { return window->findChild<QLineEdit*>("edtStrategy")->text(); }
    QString Computer() const { return window->findChild<QLabel*>("lblComputer")->text(); }
    // The question Time per Move... asks; the box is cancelled.
    QString TimeQuestion() {
        QString question;
        driver->OnNextDialog([&question](QDialog& dialog) {
            if (auto* input = qobject_cast<QInputDialog*>(&dialog)) {
                question = input->labelText();
            }
            dialog.reject();
        });
        ChooseMenuItem(*window, "Computer1", "miBrainTime");
        return question;
    }
};

void ComputerLabelsTest::textsSayWhoPlays_data() {
    QTest::addColumn<int>("styleIndex");
    QTest::addColumn<QString>("computer");
    QTest::addColumn<QString>("strategy");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("question");
    const QString brainQuestion = "Seconds the brain may think per move (1 to 60):";
    QTest::newRow("Morvel, Defensive") << 0 << "miOwnChoice"
                                       << "defensive"
                                       << "Morvel, Defensive" << brainQuestion;
    QTest::newRow("Morvel, Ofensive") << 1 << "miOwnChoice"
                                      << "ofensive"
                                      << "Morvel, Ofensive" << brainQuestion;
    // The level's rating is measured, so only the part before it is fixed here.
    QTest::newRow("Master at full strength, Defensive game") << 0 << "miMasterLevel12"
                                                             << "Master 12"
                                                             << "Morvel Master, Full strength (about "
                                                             << "Seconds the computer may think per move (1 to 60):";
    QTest::newRow("Master as a beginner, Ofensive game") << 1 << "miMasterLevel1"
                                                         << "Master 1"
                                                         << "Morvel Master, Beginner (about "
                                                         << "Seconds the computer may think per move (1 to 60):";
}

void ComputerLabelsTest::textsSayWhoPlays() {
    QFETCH(int, styleIndex);
    QFETCH(QString, computer);
    QFETCH(QString, strategy);
    QFETCH(QString, named);
    QFETCH(QString, question);
    ChooseMenuItem(*window, "View1", "miStatusBar");
    StartGame(*window, 10, 5, styleIndex);
    const bool master = computer.startsWith("miMasterLevel");
    if (master) {
        ChooseSubmenuItem(*window, "Computer1", "miMaster", qPrintable(computer));
    } else {
        ChooseMenuItem(*window, "Computer1", qPrintable(computer));
    }
    const auto checkTexts = [&] {
        QCOMPARE(Strategy(), strategy);
        if (master) {
            QVERIFY2(Computer().startsWith(named) && Computer().endsWith(")"), qPrintable(Computer()));
        } else {
            QCOMPARE(Computer(), named);
        }
    };
    checkTexts();
    QCOMPARE(TimeQuestion(), question);
    // A new game keeps them.
    StartGame(*window, 12, 5, styleIndex);
    checkTexts();
}

void ComputerLabelsTest::goingBackToMorvelGivesBackItsTexts() {
    ChooseMenuItem(*window, "View1", "miStatusBar");
    StartGame(*window, 10, 5, 1);
    ChooseSubmenuItem(*window, "Computer1", "miMaster", "miMasterLevel12");
    QCOMPARE(Strategy(), QString("Master 12"));
    ChooseMenuItem(*window, "Computer1", "miOwnChoice");
    QCOMPARE(Strategy(), QString("ofensive"));
    QCOMPARE(Computer(), QString("Morvel, Ofensive"));
    QCOMPARE(TimeQuestion(), QString("Seconds the brain may think per move (1 to 60):"));
}

MORVEL_UI_SUITE("computer_labels", ComputerLabelsTest)

#include "ComputerLabelsTest.moc"
