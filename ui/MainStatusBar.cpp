#include "ui/MainStatusBar.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include "engine/MorvelU.h"
#include "engine/TurnPlay.h"
#include "platform/widgets/Application.h"
#include "protocol/ProtocolText.h"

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

TMainStatusBar::TMainStatusBar(QMainWindow& owner, QStatusBar& statusBar, QAction& menuItem)
    : QObject(&owner), window(owner), bar(statusBar), item(menuItem) {
    bar.hide();
    bar.setSizeGripEnabled(false);
    lblGameState = StatusLabel(bar, "lblGameState");
    lblComputer = StatusLabel(bar, "lblComputer");
    lblZoom = StatusLabel(bar, "lblZoom");
    lblMasterView = StatusLabel(bar, "lblMasterView");
    lblMasterView->hide();
    bar.addWidget(lblGameState, 1);
    bar.addPermanentWidget(lblMasterView);
    bar.addPermanentWidget(lblComputer);
    bar.addPermanentWidget(lblZoom);
    ConnectGuarded(&item, &QAction::triggered, this, &TMainStatusBar::ShowOrHide);
    Update();
}

// The window grows by the bar's height and shrinks by it again, so that the board keeps the room it
// had; a maximised or full-screen window keeps its size.
void TMainStatusBar::ShowOrHide() {
    const bool shown = item.isChecked();
    if (shown == !bar.isHidden()) {
        return;
    }
    const bool resizable = !window.isMaximized() && !window.isFullScreen();
    if (shown) {
        growth = resizable ? bar.sizeHint().height() : 0;
        bar.show();
        window.resize(window.width(), window.height() + growth);
    } else {
        bar.hide();
        window.resize(window.width(), window.height() - growth);
        growth = 0;
    }
}

// Asking the game whether it is over is what the next click would do anyway.
void TMainStatusBar::SetGame(tmorvelGame* shown) {
    game = shown;
    outcome = TOutcome::Open;
    ending = false;
    if (shown && shown->IsGameOver()) {
        if (shown->Winner() == cHuman) {
            outcome = TOutcome::HumanWon;
        } else if (shown->Winner() == cComputer) {
            outcome = TOutcome::ComputerWon;
        } else {
            outcome = TOutcome::Tie;
        }
    }
    Update();
}

// The box opens with its own event loop; the bar is painted first, so that it says how the game
// ended while the box is still opening.
void TMainStatusBar::TurnEnding(const TTurnOutcome& turn) {
    NoteOutcome(turn);
    ending = true;
    Update();
    lblGameState->repaint();
}

void TMainStatusBar::TurnEnded(const TTurnOutcome& turn) {
    NoteOutcome(turn);
    ending = false;
    Update();
}

void TMainStatusBar::NoteOutcome(const TTurnOutcome& turn) {
    if (turn.humanWon) {
        outcome = TOutcome::HumanWon;
    } else if (turn.computerWon) {
        outcome = TOutcome::ComputerWon;
    } else if (turn.tie) {
        outcome = TOutcome::Tie;
    }
}

void TMainStatusBar::SetThinking(bool on) {
    thinking = on;
    Update();
}

void TMainStatusBar::SetHintThinking(bool on) {
    hintThinking = on;
    Update();
}

void TMainStatusBar::SetMasterView(const QString& words) {
    SetText(*lblMasterView, words.isEmpty() ? QString() : "Master's view: " + words);
    lblMasterView->setVisible(!words.isEmpty());
}

void TMainStatusBar::SetPlayer(const QString& name) {
    player = QString::fromStdString(ShownText(name.toStdString(), cLongestName, TShownBytes::PrintableUtf8));
    Update();
}

void TMainStatusBar::SetZoom(int percent) {
    zoomPercent = percent;
    Update();
}

void TMainStatusBar::Update() {
    SetText(*lblGameState, GameStateText());
    SetText(*lblComputer, game ? player : QString());
    SetText(*lblZoom, QString("%1%").arg(zoomPercent));
}

QString TMainStatusBar::GameStateText() const {
    if (!game) {
        return QString();
    }
    const std::size_t turns = game->Turns().Count() + (ending ? 1 : 0);
    switch (outcome) {
        case TOutcome::HumanWon:
            return "Game over: you won in " + TurnsText(turns) + ".";
        case TOutcome::ComputerWon:
            return "Game over: the computer won in " + TurnsText(turns) + ".";
        case TOutcome::Tie:
            return "Game over: a tie after " + TurnsText(turns) + ".";
        case TOutcome::Open:
            break;
    }
    if (thinking) {
        return "The computer is thinking...";
    }
    return hintThinking ? QString("Master is thinking about a hint...") : QString("Your turn.");
}
