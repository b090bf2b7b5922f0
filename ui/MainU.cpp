#include "ui/MainU.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QShortcut>
#include <QShowEvent>
#include <functional>
#include <utility>

#include "engine/CompletedLines.h"
#include "engine/MorvelU.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/FormPosition.h"
#include "platform/widgets/ModalWindows.h"
#include "ui/AboutU.h"
#include "ui/ComputerHint.h"
#include "ui/GomocupRecords.h"
#include "ui/MainStatusBar.h"
#include "ui/MasterView.h"
#include "ui/MoveList.h"
#include "ui/OutcomeBox.h"
#include "ui/WeightPanel.h"
#include "ui/WindowFont.h"
#include "ui/board/BoardView.h"
#include "ui/board/CursorStart.h"
#include "ui/computer/ComputerPlayer.h"
#include "ui_MainU.h"

namespace {

// The help topic of the window, shown by Help > Index and by F1.
constexpr int cHelpContext = 1;

std::unique_ptr<TFileDialog> GameDialog(QWidget* owner, TFileDialog::Kind kind, const char* name, const char* filter) {
    auto dialog = std::make_unique<TFileDialog>(owner, kind, name);
    dialog->SetFilter(filter);
    dialog->SetDefaultExt("*.mvl");
    return dialog;
}

// The game's own style, unless the computer that plays it goes by another name ("Master").
QString StrategyText(const TComputerPlayer& computer, const tmorvelGame& game) {
    const QString playing = computer.StrategyText();
    if (!playing.isEmpty()) {
        return playing;
    }
    return game.GetStrategy() == stgdefensive ? "defensive" : "ofensive";
}

// Who plays the computer: in the status bar, and in the Strategy box when it goes by a name of its
// own.
void ShowPlayer(TMainStatusBar& status, QLineEdit& strategy, const TComputerPlayer& computer, const tmorvelGame* game) {
    status.SetPlayer(computer.PlayerName());
    if (game) {
        strategy.setText(StrategyText(computer, *game));
    }
}

}  // namespace

TfrmMain::TfrmMain() : QMainWindow(nullptr), ui(std::make_unique<Ui::TfrmMain>()) {
    ui->setupUi(this);
    ui->centralwidget->setFont(WindowFont());
    ui->N1->setSeparator(true);
    ui->N2->setSeparator(true);
    ui->miZoomIn->setShortcuts({QKeySequence("Ctrl++"), QKeySequence("Ctrl+=")});
    ui->miRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    ui->lblThinking->hide();
    board = std::make_unique<TBoardView>(*ui->dgboard);
    panel = std::make_unique<TWeightPanel>(*ui, *board);
    resize(686, 484);
    CenterOnScreen(*this);
    dlgOpen = GameDialog(this, TFileDialog::Kind::Open, "dlgOpen", "Morvel games|*.mvl");
    dlgSave = GameDialog(this, TFileDialog::Kind::Save, "dlgSave", "Morvel Games|*.mvl");
    computer = std::make_unique<TComputerPlayer>(*this, *ui->miOwnChoice, *ui->miMaster, *ui->miBrain, *ui->miBrainTime,
                                                 [this] { return game.get(); });
    status = new TMainStatusBar(*this, *ui->sbMain, *ui->miStatusBar);
    hint = new TComputerHint(*this, *computer, *board, *status);
    new TMasterView(*this, *ui->miMasterView, *computer, *board, *status);
    records = std::make_unique<TGomocupRecords>(*this);
    // The move list lies right of the board, hidden until View > Moves shows it.
    moveList = new TMoveList(ui->centralwidget);
    ui->centralLayout->addWidget(moveList);
    moveList->hide();
    ConnectCommands();
    UpdateEditCommands();
}

TfrmMain::~TfrmMain() = default;

// Every handler runs behind the application's catch point.
void TfrmMain::ConnectCommands() {
    ui->dgboard->SetOnDrawCell([this](int col, int row, const QRect& rect, QPainter& canvas, TGridDrawState state) {
        RunGuarded([&] { dgboardDrawCell(col, row, rect, canvas, state); });
    });
    ConnectGuarded(ui->dgboard, &TDrawGrid::Clicked, this, &TfrmMain::sgBoardClick);
    ConnectGuarded(ui->dgboard, &TDrawGrid::Moved, this, &TfrmMain::sgBoardMouseMove);
    ConnectGuarded(ui->dgboard, &TDrawGrid::Scrolled, this, [this] { board->ViewChanged(); });
    ConnectGuarded(ui->dgboard, &TDrawGrid::Resized, this, [this] {
        board->Refit();
        board->ViewChanged();
        UpdateZoomCommands();
    });
    ConnectGuarded(ui->dgboard, &TDrawGrid::ZoomWheel, this, [this](int delta, QPoint point) {
        board->Wheel(delta, point);
        UpdateZoomCommands();
    });
    ConnectGuarded(computer.get(), &TComputerPlayer::ReplyReady, this, &TfrmMain::FinishTurn);
    ConnectGuarded(computer.get(), &TComputerPlayer::PlayerChanged, this,
                   [this] { ShowPlayer(*status, *ui->edtStrategy, *computer, game.get()); });
    ConnectGuarded(ui->miKeyboardCursor, &QAction::toggled, this, [this](bool checked) {
        ui->dgboard->SetKeyboardCursor(checked);
        if (checked && game) {
            const TBoardCell start = CursorStart(*game, turnInProgress);
            ui->dgboard->SetCurrent(start.x, start.y);
            ui->dgboard->setFocus(Qt::OtherFocusReason);
        }
    });
    // A row of the move list takes the game to its turn as Undo and Redo would; the list keeps the
    // keys, so that the player steps on through the game.
    ConnectGuarded(moveList, &TMoveList::TurnChosen, this, [this](int turns) {
        std::unique_ptr<tmorvelGame> there;
        if (game && !turnInProgress && turns >= 0) {
            there = history.GoTo(*game, static_cast<std::size_t>(turns));
        }
        if (there) {
            SetGame(std::move(there), GameSource::History);
            moveList->setFocus(Qt::OtherFocusReason);
        } else {
            moveList->ShowGame(game.get(), history);
        }
    });
    ConnectMenus();
    // F10 opens the menu bar at its File menu, as desktop programs do, so that every command can be
    // reached from the keyboard; the arrow keys go on to the other menus. F1 shows the window's
    // help topic.
    ConnectGuarded(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this,
                   [this] { menuBar()->setActiveAction(ui->File1->menuAction()); });
    ConnectGuarded(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, &TfrmMain::Index1Click);
}

// The menu items, each with the whole of its command.
void TfrmMain::ConnectMenus() {
    const auto zoom = [this](std::function<void()> change) {
        return [this, change] {
            change();
            UpdateZoomCommands();
        };
    };
    const std::pair<QAction*, std::function<void()>> commands[] = {
        {ui->NewGame1, [this] { NewGame1Click(); }},
        {ui->LoadGame1, [this] { LoadGame1Click(); }},
        {ui->SaveGame1, [this] { SaveGame1Click(); }},
        {ui->miExportPsq,
         [this] { records->Export(game.get(), turnInProgress ? turnInProgress->human : TBoardCell::None()); }},
        {ui->miImportPsq,
         [this] {
             if (std::unique_ptr<tmorvelGame> imported = records->Import()) {
                 SetGame(std::move(imported), GameSource::Fresh);
             }
         }},
        {ui->miExit, [this] { miExitClick(); }},
        {ui->miUndo, [this] { miUndoClick(); }},
        {ui->miRedo, [this] { miRedoClick(); }},
        {ui->miHint, [this] { miHintClick(); }},
        {ui->miMarks, [this] { board->SetMarks(ui->miMarks->isChecked()); }},
        {ui->miWeights,
         [this] {
             board->SetWeightsShown(ui->miWeights->isChecked());
             panel->ShowAsViewSays();
         }},
        {ui->miDistinctPieces, [this] { board->SetDistinctPieces(ui->miDistinctPieces->isChecked()); }},
        {ui->miMoves,
         [this] {
             moveList->setVisible(game && ui->miMoves->isChecked());
             moveList->ShowGame(game.get(), history);
             // Laid out at once, so that the board is drawn at its new size before anything else.
             ui->centralwidget->layout()->activate();
         }},
        {ui->miZoomIn, zoom([this] { board->ZoomBy(1, board->Centre()); })},
        {ui->miZoomOut, zoom([this] { board->ZoomBy(-1, board->Centre()); })},
        {ui->miActualSize, zoom([this] { board->SetZoomStep(0, board->Centre()); })},
        {ui->miFitToWindow, zoom([this] { board->SetFitToWindow(ui->miFitToWindow->isChecked()); })},
        {ui->Index1, [this] { Index1Click(); }},
        {ui->About1, [this] { About1Click(); }},
    };
    for (const auto& [item, command] : commands) {
        ConnectGuarded(item, &QAction::triggered, this, command);
    }
}

void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!event->spontaneous()) {
        RunGuarded([this] { FormShow(); });
    }
}

// The end signals and Exit may ask for the close while a box of a turn or a command is open, from
// the box's own event loop: the game must outlive the turn, which goes on once the box returns. The
// box is closed, the turn runs to its end, and the window closes after.
void TfrmMain::closeEvent(QCloseEvent* event) {
    if (ModalWindowOpen()) {
        event->ignore();
        CloseAfterModalWindows(*this);
        return;
    }
    RunGuarded([this] { FormClose(); });
    QMainWindow::closeEvent(event);
}

// ---- Window life ----

void TfrmMain::FormShow() {
    DropGame();
    ui->pnlGame->hide();
    // The weight panel is kept up to date but not shown to the player.
    panel->Hide();
    board->Open();
}

void TfrmMain::FormClose() {
    DropGame();
    board->Close();
}

// ---- Menu ----

void TfrmMain::miExitClick() {
    close();
}

void TfrmMain::Index1Click() {
    if (TApplication* application = TApplication::Instance()) {
        application->HelpContext(cHelpContext);
    }
}

void TfrmMain::About1Click() {
    TfrmAbout about(this);
    about.exec();
}

// The turn in progress belongs to the game that goes: it is dropped, and a reply still coming for
// it is passed over. Then the window shows the new game, and the computer gets it.
void TfrmMain::SetGame(std::unique_ptr<tmorvelGame> replacement, GameSource source) {
    const int leftCol = ui->dgboard->LeftCol();
    const int topRow = ui->dgboard->TopRow();
    DropGame();
    game = std::move(replacement);
    if (source == GameSource::Fresh) {
        history.Clear();
    }
    ShowGame();
    if (source == GameSource::History) {
        // Only a new or loaded game starts at its top-left cell; the turn history keeps the view
        // where the player was looking.
        ui->dgboard->SetLeftCol(leftCol);
        ui->dgboard->SetTopRow(topRow);
    } else if (ui->dgboard->KeyboardCursor()) {
        // Nothing is left to redo, and the keyboard cursor starts where the game is.
        const TBoardCell start = CursorStart(*game, turnInProgress);
        ui->dgboard->SetCurrent(start.x, start.y);
    }
    computer->GameChanged(*game, source == GameSource::Fresh);
    status->SetGame(game.get());
    board->ClearHint();
    UpdateEditCommands();
    // A fitted board takes the new game's size, and the move list shows the game.
    UpdateZoomCommands();
    moveList->setVisible(ui->miMoves->isChecked());
    moveList->ShowGame(game.get(), history);
    // With the keyboard cursor on, the board takes the keys of every new, loaded or replayed game.
    if (ui->dgboard->KeyboardCursor()) {
        ui->dgboard->setFocus(Qt::OtherFocusReason);
    }
}

// The game goes with its turn in progress, and nothing shows it any more.
void TfrmMain::DropGame() {
    DropTurn();
    board->SetGame(nullptr);
    panel->SetGame(nullptr);
    status->SetGame(nullptr);
    game.reset();
    moveList->ShowGame(nullptr, history);
}

// ---- Displays ----

void TfrmMain::ShowGame() {
    ui->edtStrategy->setText(StrategyText(*computer, *game));
    ui->pnlGame->show();
    panel->SetGame(game.get());
    const std::int32_t boardSize = game->GetBoardSize();
    ui->dgboard->SetColCount(boardSize + 1);
    ui->dgboard->SetRowCount(boardSize + 1);
    // Every game starts at its top-left cell, wherever the last one was scrolled to.
    ui->dgboard->SetLeftCol(1);
    ui->dgboard->SetTopRow(1);
    ui->edtLineSize->setText(QString::number(game->GetLineSize()));
    board->SetGame(game.get());
    panel->ShowGameChoice();
    ShowTurnNumber();
    ui->dgboard->RepaintNow();
}

void TfrmMain::ShowTurnNumber() {
    ui->edtTurn->setText(QString::number(game->TurnNumber()));
}

void TfrmMain::dgboardDrawCell(int col, int row, const QRect& rect, QPainter& canvas, TGridDrawState) {
    board->DrawCell(col, row, rect, canvas);
}

// ---- The View menu ----

// A zoom switches Fit to Window off.
void TfrmMain::UpdateZoomCommands() {
    ui->miZoomIn->setEnabled(board->CanZoomIn());
    ui->miZoomOut->setEnabled(board->CanZoomOut());
    ui->miFitToWindow->setChecked(board->FitsToWindow());
    status->SetZoom(board->ZoomPercent());
}
