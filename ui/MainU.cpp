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
#include "platform/widgets/MessageBoxes.h"
#include "ui/AboutU.h"
#include "ui/GomocupRecords.h"
#include "ui/MainStatusBar.h"
#include "ui/MoveList.h"
#include "ui/OutcomeBox.h"
#include "ui/WeightPanel.h"
#include "ui/WindowFont.h"
#include "ui/board/BoardView.h"
#include "ui/computer/ComputerPlayer.h"
#include "ui_MainU.h"

namespace {

std::unique_ptr<TFileDialog> GameDialog(QWidget* owner, TFileDialog::Kind kind, const char* name, const char* filter) {
    auto dialog = std::make_unique<TFileDialog>(owner, kind, name);
    dialog->SetFilter(filter);
    dialog->SetDefaultExt("*.mvl");
    return dialog;
}

// Where the keyboard cursor starts: on the last stone played (a stone waiting for the computer's
// reply is the last), or in the middle of an empty board.
TBoardCell CursorStart(const tmorvelGame& game, const std::optional<TTurnInProgress>& turn) {
    if (turn) {
        return turn->human;
    }
    const std::size_t turns = game.Turns().Count();
    if (turns == 0) {
        const std::int32_t middle = (game.GetBoardSize() + 1) / 2;
        return TBoardCell{middle, middle};
    }
    const TTurn last = game.Turns().Item(turns - 1);
    return last.sx > 0 && last.sy > 0 ? TBoardCell{last.sx, last.sy} : TBoardCell{last.px, last.py};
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
                   [this] { status->SetPlayer(computer->PlayerName()); });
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

void TfrmMain::closeEvent(QCloseEvent* event) {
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
        application->HelpContext(helpContext);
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
    ui->edtStrategy->setText(game->GetStrategy() == stgdefensive ? "defensive" : "ofensive");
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

// ---- The turn cycle ----

// What the window does between the steps of a turn: the board is repainted before the computer
// thinks and before any message opens, and the weight panel follows Morvel's own move choice
// (only when that choice ran).
struct TfrmMain::TBoardSteps : TTurnSteps {
    explicit TBoardSteps(TfrmMain& owner) : window(owner) {}
    void HumanPlaced(std::int32_t col, std::int32_t row) override { window.board->ShowStone(TBoardCell{col, row}); }
    // The bar says how the game ended before the box that says it opens, clear of the line.
    void HumanWon() override {
        TTurnOutcome turn;
        turn.humanWon = true;
        Ended(turn, "You are victorious!!!");
    }
    void ReplyChosen(std::int32_t, std::int32_t) override {
        window.panel->OwnChoiceMade();
        weighed = true;
    }
    void ReplyPlaced(std::int32_t col, std::int32_t row) override {
        if (weighed) {
            window.panel->ShowHighest(TBoardCell{col, row});
        }
        window.board->ShowStone(TBoardCell{col, row});
    }
    void ComputerWon() override {
        TTurnOutcome turn;
        turn.computerWon = true;
        Ended(turn, "I am victorious!!!");
    }
    void Tied() override {
        TTurnOutcome turn;
        turn.tie = true;
        Ended(turn, "Tie !!!");
    }
    void Ended(const TTurnOutcome& turn, const QString& text) {
        window.status->TurnEnding(turn);
        ShowOutcomeBox(window, *window.ui->dgboard, CompletedLineCells(*window.game), text);
    }
    TfrmMain& window;
    bool weighed = false;
};

void TfrmMain::sgBoardMouseMove(Qt::KeyboardModifiers, int x, int y) {
    mouseX = x;
    mouseY = y;
}

// One whole turn: the human's stone, the computer's reply, the outcome and the turn record. The
// turn is held after the human's stone until the computer's reply is there: at once for Morvel's
// own choice, later for one found elsewhere, while the window stays live.
void TfrmMain::sgBoardClick() {
    if (!game || turnInProgress) {
        return;
    }
    const TGridCoord cell = ui->dgboard->MouseCoord(mouseX, mouseY);
    if (!cell.IsValid() || !CanPlayTurn(*game, cell.col, cell.row)) {
        return;
    }
    TBoardSteps steps(*this);
    turnInProgress = BeginTurn(*game, cell.col, cell.row, steps);
    if (!IsReplyDue(*game, *turnInProgress)) {
        FinishTurn(TBoardCell::None());
        return;
    }
    computer->AskReply(*game, turnInProgress->human);
    if (turnInProgress) {
        ShowThinking(true);
        UpdateEditCommands();
    }
}

// The held turn ends with the reply when there is one, else with Morvel's own choice (which also
// records a turn with no reply due).
void TfrmMain::FinishTurn(TBoardCell reply) {
    if (!game || !turnInProgress) {
        return;
    }
    const TTurnInProgress turn = *turnInProgress;
    turnInProgress.reset();
    ShowThinking(false);
    TBoardSteps steps(*this);
    status->TurnEnded(reply.IsCell() ? EndTurnWithReply(*game, turn, reply, steps)
                                     : EndTurnWithOwnChoice(*game, turn, steps));
    ShowTurnNumber();
    UpdateEditCommands();
    moveList->ShowGame(game.get(), history);
}

// The game of the turn in progress goes: the human's stone stays on its board, nothing is recorded,
// and the computer passes over the reply it may still give.
void TfrmMain::DropTurn() {
    computer->DropReply();
    if (turnInProgress) {
        turnInProgress.reset();
        ShowThinking(false);
    }
}

// While the computer thinks, the bar says so and the board shows a busy pointer; clicks on it are
// ignored.
void TfrmMain::ShowThinking(bool thinking) {
    if (ui->lblThinking->isHidden() != thinking) {
        return;
    }
    ui->lblThinking->setVisible(thinking);
    status->SetThinking(thinking);
    // The game cannot go to another turn while the computer finds its reply.
    moveList->setEnabled(!thinking);
    if (thinking) {
        ui->dgboard->viewport()->setCursor(Qt::BusyCursor);
    } else {
        ui->dgboard->viewport()->unsetCursor();
    }
}
