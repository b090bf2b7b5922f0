// The main window's status bar (View > Status Bar): whose turn it is or what the game came to, who
// plays the computer, and the zoom.

#include <QLabel>
#include <QStatusBar>

#include "engine/MorvelU.h"
#include "engine/TurnPlay.h"
#include "platform/widgets/Application.h"
#include "protocol/ProtocolText.h"
#include "ui/MainU.h"
#include "ui/board/BoardView.h"
#include "ui/computer/ComputerPlayer.h"
#include "ui_MainU.h"

namespace {

// The most of a player's name shown; a brain's answer to ABOUT can be any length.
constexpr std::size_t cLongestName = 64;

QString TurnsText(std::size_t turns) {
    return turns == 1 ? QString("1 turn") : QString("%1 turns").arg(turns);
}

QLabel* StatusLabel(QStatusBar& bar, const char* name) {
    auto* label = new QLabel(&bar);
    label->setObjectName(name);
    // A brain's name is shown as it is, never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setContentsMargins(4, 0, 4, 0);
    return label;
}

void SetText(QLabel& label, const QString& text) {
    if (label.text() != text) {
        label.setText(text);
    }
}

}  // namespace

void TfrmMain::SetupStatusBar() {
    ui->sbMain->hide();
    ui->sbMain->setSizeGripEnabled(false);
    lblGameState = StatusLabel(*ui->sbMain, "lblGameState");
    lblComputer = StatusLabel(*ui->sbMain, "lblComputer");
    lblZoom = StatusLabel(*ui->sbMain, "lblZoom");
    ui->sbMain->addWidget(lblGameState, 1);
    ui->sbMain->addPermanentWidget(lblComputer);
    ui->sbMain->addPermanentWidget(lblZoom);
    connect(ui->miStatusBar, &QAction::triggered, this, [this] { RunGuarded([this] { miStatusBarClick(); }); });
    connect(computer.get(), &TComputerPlayer::PlayerChanged, this, [this] { RunGuarded([this] { UpdateStatus(); }); });
    UpdateStatus();
}

// The window grows by the bar's height and shrinks by it again, so that the board keeps the room it
// had; a maximised or full-screen window keeps its size.
void TfrmMain::miStatusBarClick() {
    const bool shown = ui->miStatusBar->isChecked();
    if (shown == !ui->sbMain->isHidden()) {
        return;
    }
    const bool resizable = !isMaximized() && !isFullScreen();
    if (shown) {
        statusBarGrowth = resizable ? ui->sbMain->sizeHint().height() : 0;
        ui->sbMain->show();
        resize(width(), height() + statusBarGrowth);
    } else {
        ui->sbMain->hide();
        resize(width(), height() - statusBarGrowth);
        statusBarGrowth = 0;
    }
}

void TfrmMain::UpdateStatus() {
    if (!lblGameState) {
        return;
    }
    SetText(*lblGameState, GameStateText());
    SetText(*lblComputer, ComputerText());
    SetText(*lblZoom, QString("%1%").arg(board->ZoomPercent()));
}

QString TfrmMain::GameStateText() const {
    if (!game) {
        return QString();
    }
    const std::size_t turns = game->Turns().Count();
    switch (outcome) {
        case TGameOutcome::HumanWon:
            return "Game over: you won in " + TurnsText(turns) + ".";
        case TGameOutcome::ComputerWon:
            return "Game over: the computer won in " + TurnsText(turns) + ".";
        case TGameOutcome::Tie:
            return "Game over: a tie after " + TurnsText(turns) + ".";
        case TGameOutcome::Open:
            break;
    }
    return Thinking() ? QString("The computer is thinking...") : QString("Your turn.");
}

QString TfrmMain::ComputerText() const {
    if (!game) {
        return QString();
    }
    const QString player = computer->PlayerName();
    if (!player.isEmpty()) {
        return QString::fromStdString(ShownText(player.toStdString(), cLongestName, TShownBytes::PrintableUtf8));
    }
    return game->GetStrategy() == stgdefensive ? QString("Morvel, Defensive") : QString("Morvel, Ofensive");
}

// A game handed to the window may be over already (a loaded one, or one replayed by the Edit menu);
// asking the game is what the next click would do anyway.
void TfrmMain::FindOutcome() {
    outcome = TGameOutcome::Open;
    if (!game || !game->IsGameOver()) {
        return;
    }
    if (game->Winner() == cHuman) {
        outcome = TGameOutcome::HumanWon;
    } else if (game->Winner() == cComputer) {
        outcome = TGameOutcome::ComputerWon;
    } else {
        outcome = TGameOutcome::Tie;
    }
}

void TfrmMain::NoteOutcome(const TTurnOutcome& turn) {
    if (turn.humanWon) {
        outcome = TGameOutcome::HumanWon;
    } else if (turn.computerWon) {
        outcome = TGameOutcome::ComputerWon;
    } else if (turn.tie) {
        outcome = TGameOutcome::Tie;
    }
}
