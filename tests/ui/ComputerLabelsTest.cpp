#include <QAction>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "BrainWindowSuite.h"
#include "ModalDriver.h"
#include "SuiteRegistry.h"
#include "UiActions.h"
#include "engine/master/MasterLevels.h"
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
    // Master's level, or 0 for Morvel's own choice.
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("strategy");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("question");
    const QString brainQuestion = "Seconds the brain may think per move (1 to 60):";
    const QString computerQuestion = "Seconds the computer may think per move (1 to 60):";
    QTest::newRow("Morvel, Defensive") << 0 << 0 << "defensive"
                                       << "Morvel, Defensive" << brainQuestion;
    QTest::newRow("Morvel, Ofensive") << 1 << 0 << "ofensive"
                                      << "Morvel, Ofensive" << brainQuestion;
    QTest::newRow("Master, Defensive game") << 0 << cMasterLevelCount << QString("Master %1").arg(cMasterLevelCount)
                                            << "Morvel Master, Full strength" << computerQuestion;
    QTest::newRow("Master, Ofensive game") << 1 << cMasterLevelCount << QString("Master %1").arg(cMasterLevelCount)
                                           << "Morvel Master, Full strength" << computerQuestion;
    QTest::newRow("Master's weakest level") << 1 << 1 << "Master 1"
                                            << "Morvel Master, Beginner" << computerQuestion;
}

void ComputerLabelsTest::textsSayWhoPlays() {
    QFETCH(int, styleIndex);
    QFETCH(int, level);
    QFETCH(QString, strategy);
    QFETCH(QString, named);
    QFETCH(QString, question);
    ChooseMenuItem(*window, "View1", "miStatusBar");
    StartGame(*window, 10, 5, styleIndex);
    if (level == 0) {
        ChooseMenuItem(*window, "Computer1", "miOwnChoice");
    } else {
        ChooseMasterLevel(*window, level);
    }
    QCOMPARE(Strategy(), strategy);
    QCOMPARE(Computer(), named);
    QCOMPARE(TimeQuestion(), question);
    // A new game keeps them.
    StartGame(*window, 12, 5, styleIndex);
    QCOMPARE(Strategy(), strategy);
    QCOMPARE(Computer(), named);
}

void ComputerLabelsTest::goingBackToMorvelGivesBackItsTexts() {
    ChooseMenuItem(*window, "View1", "miStatusBar");
    StartGame(*window, 10, 5, 1);
    ChooseMasterLevel(*window, 3);
    QCOMPARE(Strategy(), QString("Master 3"));
    ChooseMenuItem(*window, "Computer1", "miOwnChoice");
    QCOMPARE(Strategy(), QString("ofensive"));
    QCOMPARE(Computer(), QString("Morvel, Ofensive"));
    QCOMPARE(TimeQuestion(), QString("Seconds the brain may think per move (1 to 60):"));
}

MORVEL_UI_SUITE("computer_labels", ComputerLabelsTest)

#include "ComputerLabelsTest.moc"
