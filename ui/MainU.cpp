#include "ui/MainU.h"

#include <QCloseEvent>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QShowEvent>

#include "engine/MorvelU.h"
#include "engine/ReplayedChoice.h"
#include "engine/TurnPlay.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/FormPosition.h"
#include "platform/widgets/MessageBoxes.h"
#include "record/GameFile.h"
#include "ui/AboutU.h"
#include "ui/NewGameU.h"
#include "ui/WindowFont.h"
#include "ui/board/BoardView.h"
#include "ui/computer/ComputerPlayer.h"
#include "ui_MainU.h"

namespace {

// The width a read-only box needs to show text whole: the text and the box's frame and margins
// (what its size hint adds to the 17 characters it is made for).
int EditWidthFor(const QLineEdit& edit, const QString& text) {
    const QFontMetrics metrics(edit.font());
    const int margins = edit.sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
    return metrics.horizontalAdvance(text) + margins;
}

// "%5.2f" with the decimal separator of the player's locale.
QString FormatWeight(double weight) {
    QString text = QString::asprintf("%5.2f", weight);
    return text.replace('.', QLocale().decimalPoint());
}

void ShowNotice(QWidget* owner, const QString& text) {
    ShowMessageBox(owner, "Message", text);
}

}  // namespace

TfrmMain::TfrmMain() : QMainWindow(nullptr), ui(std::make_unique<Ui::TfrmMain>()) {
    ui->setupUi(this);
    ui->centralwidget->setFont(WindowFont());
    ui->N1->setSeparator(true);
    ui->N2->setSeparator(true);
    ui->miZoomIn->setShortcuts({QKeySequence("Ctrl++"), QKeySequence("Ctrl+=")});
    board = std::make_unique<TBoardView>(*ui->dgboard);
    resize(686, 484);
    CenterOnScreen(*this);

    dlgOpen = std::make_unique<TFileDialog>(this, TFileDialog::Kind::Open, "dlgOpen");
    dlgOpen->SetFilter("Morvel games|*.mvl");
    dlgOpen->SetDefaultExt("*.mvl");
    dlgSave = std::make_unique<TFileDialog>(this, TFileDialog::Kind::Save, "dlgSave");
    dlgSave->SetFilter("Morvel Games|*.mvl");
    dlgSave->SetDefaultExt("*.mvl");

    ui->dgboard->SetOnDrawCell([this](int col, int row, const QRect& rect, QPainter& canvas, TGridDrawState state) {
        RunGuarded([&] { dgboardDrawCell(col, row, rect, canvas, state); });
    });
    connect(ui->dgboard, &TDrawGrid::Clicked, this, [this] { RunGuarded([this] { sgBoardClick(); }); });
    connect(ui->dgboard, &TDrawGrid::Moved, this,
            [this](Qt::KeyboardModifiers shift, int x, int y) { RunGuarded([&] { sgBoardMouseMove(shift, x, y); }); });

    connect(ui->NewGame1, &QAction::triggered, this, [this] { RunGuarded([this] { NewGame1Click(); }); });
    connect(ui->LoadGame1, &QAction::triggered, this, [this] { RunGuarded([this] { LoadGame1Click(); }); });
    connect(ui->SaveGame1, &QAction::triggered, this, [this] { RunGuarded([this] { SaveGame1Click(); }); });
    connect(ui->miExit, &QAction::triggered, this, [this] { RunGuarded([this] { miExitClick(); }); });
    connect(ui->miMarks, &QAction::triggered, this, [this] { RunGuarded([this] { miMarksClick(); }); });
    connect(ui->miWeights, &QAction::triggered, this, [this] { RunGuarded([this] { miWeightsClick(); }); });
    connect(ui->miDistinctPieces, &QAction::triggered, this,
            [this] { RunGuarded([this] { miDistinctPiecesClick(); }); });
    connect(ui->miZoomIn, &QAction::triggered, this, [this] {
        RunGuarded([this] {
            board->ZoomBy(1, board->Centre());
            UpdateZoomCommands();
        });
    });
    connect(ui->miZoomOut, &QAction::triggered, this, [this] {
        RunGuarded([this] {
            board->ZoomBy(-1, board->Centre());
            UpdateZoomCommands();
        });
    });
    connect(ui->miActualSize, &QAction::triggered, this, [this] {
        RunGuarded([this] {
            board->SetZoomStep(0, board->Centre());
            UpdateZoomCommands();
        });
    });
    connect(ui->miFitToWindow, &QAction::triggered, this, [this] {
        RunGuarded([this] {
            board->SetFitToWindow(ui->miFitToWindow->isChecked());
            UpdateZoomCommands();
        });
    });
    connect(ui->dgboard, &TDrawGrid::Resized, this, [this] {
        RunGuarded([this] {
            board->Refit();
            board->ViewChanged();
            UpdateZoomCommands();
        });
    });
    connect(ui->dgboard, &TDrawGrid::Scrolled, this, [this] { RunGuarded([this] { board->ViewChanged(); }); });
    connect(ui->dgboard, &TDrawGrid::ZoomWheel, this, [this](int delta, QPoint point) {
        RunGuarded([&] {
            board->Wheel(delta, point);
            UpdateZoomCommands();
        });
    });
    connect(ui->Index1, &QAction::triggered, this, [this] { RunGuarded([this] { Index1Click(); }); });
    connect(ui->About1, &QAction::triggered, this, [this] { RunGuarded([this] { About1Click(); }); });

    computer = std::make_unique<TComputerPlayer>(
        *this, *ui->miOwnChoice, *ui->miMaster, *ui->miBrain, *ui->miBrainTime, [this] { return game.get(); },
        [this] { return turnInProgress ? &*turnInProgress : nullptr; });
    connect(computer.get(), &TComputerPlayer::Replied, this,
            [this](int col, int row) { RunGuarded([&] { FinishTurnWithReply(col, row); }); });
    connect(computer.get(), &TComputerPlayer::Withdrawn, this,
            [this] { RunGuarded([this] { FinishTurnWithOwnChoice(); }); });
    ui->lblThinking->hide();
    ui->sgweight->SetScrolledTexts([this](int col, int row) { return WeightText(col, row); });

    // F10 opens the menu bar at its File menu, as desktop programs do, so that every command can be
    // reached from the keyboard; the arrow keys go on to the other menus.
    auto* menus = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menus, &QShortcut::activated, this,
            [this] { RunGuarded([this] { menuBar()->setActiveAction(ui->File1->menuAction()); }); });

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] {
        RunGuarded([this] {
            if (TApplication* application = TApplication::Instance()) {
                application->HelpContext(helpContext);
            }
        });
    });

    SetupEditCommands();
    SetupStatusBar();
}

TfrmMain::~TfrmMain() {
    computer.reset();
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
    DropTurn();
    board->SetGame(nullptr);
    game.reset();
    ui->pnlGame->hide();
    // The weight panel is kept up to date but not shown to the player.
    ui->pnlWeight->hide();
    ui->splMain->hide();
    board->Open();
    outcome = TGameOutcome::Open;
    UpdateStatus();
}

void TfrmMain::FormClose() {
    DropTurn();
    board->SetGame(nullptr);
    game.reset();
    board->Close();
}

// ---- Menu ----

void TfrmMain::NewGame1Click() {
    TfrmNewGame dialog(this);
    dialog.exec();
    if (!dialog.Confirmed()) {
        return;
    }
    // The old game goes first, then the new one is built.
    DropTurn();
    board->SetGame(nullptr);
    game.reset();
    auto created = std::make_unique<tmorvelGame>(dialog.NewSize(), dialog.NewLineSize());
    created->SetStrategy(dialog.StyleText() == "Defensive" ? stgdefensive : stgofensiveDefensive);
    SetGame(std::move(created), GameSource::Fresh);
}

void TfrmMain::miExitClick() {
    close();
}

void TfrmMain::Index1Click() {
    if (TApplication* application = TApplication::Instance()) {
        application->HelpContext(1);
    }
}

void TfrmMain::About1Click() {
    TfrmAbout about(this);
    about.exec();
}

// ---- Saving and loading ----

void TfrmMain::SaveGame1Click() {
    if (!game || !dlgSave->Execute()) {
        return;
    }
    tgameInfo record;
    record.GetGameInfo(*game);
    WriteGameFile(QFile::encodeName(dlgSave->FileName()).toStdString(), record);
    // A file holds whole turns, and a turn without a reply would read as the human's win: a stone
    // still waiting for the computer's reply is left out, and the player is told.
    if (turnInProgress) {
        ShowNotice(this, QString("The game is saved without your stone at (%1,%2), which is waiting for the "
                                 "computer's reply: the file holds the turns before it.")
                             .arg(turnInProgress->human.x)
                             .arg(turnInProgress->human.y));
    }
}

// The game in progress is replaced only once the file has been read and a game built from it, so a
// mistyped name, a damaged file or a file too large for memory leaves it, its board and its bar as
// they were. The new game takes the record's turns rather than a copy of them.
void TfrmMain::LoadGame1Click() {
    if (!dlgOpen->Execute()) {
        return;
    }
    tgameInfo record;
    ReadGameFile(QFile::encodeName(dlgOpen->FileName()).toStdString(), record);
    SetGame(tmorvelGame::CreateFromInfo(std::move(record)), GameSource::Fresh);
}

// The turn in progress belongs to the game that goes: it is dropped, and a reply still coming for
// it is passed over. Then the window shows the new game, and the computer gets it.
void TfrmMain::SetGame(std::unique_ptr<tmorvelGame> replacement, GameSource source) {
    DropTurn();
    const int leftCol = ui->dgboard->LeftCol();
    const int topRow = ui->dgboard->TopRow();
    board->SetGame(nullptr);
    game = std::move(replacement);
    if (source == GameSource::Fresh) {
        // Nothing is left to redo, and the keyboard cursor starts on the top-left cell, where the
        // view starts.
        history.Clear();
        if (ui->dgboard->KeyboardCursor()) {
            ui->dgboard->SetCurrent(1, 1);
        }
    }
    ShowGame();
    if (source == GameSource::History) {
        // Only a new or loaded game starts at its top-left cell; the turn history keeps the view
        // where the player was looking.
        ui->dgboard->SetLeftCol(leftCol);
        ui->dgboard->SetTopRow(topRow);
    }
    computer->GameChanged(*game, source == GameSource::Fresh);
    FindOutcome();
    ClearHint();
    UpdateEditCommands();
    // A fitted board takes the new game's size.
    UpdateZoomCommands();
    // With the keyboard cursor on, the board takes the keys of every new, loaded or replayed game.
    if (ui->dgboard->KeyboardCursor()) {
        ui->dgboard->setFocus(Qt::OtherFocusReason);
    }
}

// ---- Displays ----

void TfrmMain::ShowGame() {
    ui->edtStrategy->setText(game->GetStrategy() == stgdefensive ? "defensive" : "ofensive");
    ui->pnlGame->show();
    ui->pnlWeight->setVisible(board->WeightsShown());
    ui->splMain->setVisible(board->WeightsShown());
    SetupWeightGrid(*ui->sgweight);
    // The panel was hidden until now; lay it out so that the repaint below draws the grid at its size.
    ui->centralwidget->layout()->activate();
    const std::int32_t boardSize = game->GetBoardSize();
    ui->dgboard->SetColCount(boardSize + 1);
    ui->dgboard->SetRowCount(boardSize + 1);
    // Every game starts at its top-left cell, wherever the last one was scrolled to.
    ui->dgboard->SetLeftCol(1);
    ui->dgboard->SetTopRow(1);
    ui->edtLineSize->setText(QString::number(game->GetLineSize()));
    board->SetGame(game.get());
    // No move choice has run in this engine: with the panel shown, the choice behind its position
    // is made again.
    panelReplays = true;
    replayMade = false;
    replayedChoice.reset();
    ShowWeights();
    ShowTurnNumber();
    ui->dgboard->RepaintNow();
}

void TfrmMain::ShowTurnNumber() {
    ui->edtTurn->setText(QString::number(game->TurnNumber()));
}

void TfrmMain::SetupWeightGrid(TStringGrid& grid) {
    const std::int32_t boardSize = game->GetBoardSize();
    grid.SetColCount(boardSize + 1);
    grid.SetRowCount(boardSize + 1);
    for (std::int32_t i = 1; i <= boardSize; ++i) {
        grid.SetCell(0, i, QString::number(i));
        grid.SetCell(i, 0, QString::number(i));
    }
}

// The weight texts are made only for the cells the panel draws (or a reader reads), so a turn
// formats the few hundred cells on view rather than every cell of a big board.
void TfrmMain::ShowWeights() {
    ShowChoice();
    ui->sgweight->ScrolledTextsChanged();
}

QString TfrmMain::WeightText(int col, int row) const {
    const tmorvelGame* choice = ShownChoice();
    return choice ? FormatWeight(choice->GetWeight(col, row)) : QString();
}

void TfrmMain::ShowHighest(std::int32_t col, std::int32_t row) {
    highestCoordText = QString::asprintf("(%d,%d)", col, row);
    highestValueText = FormatWeight(game->GetWeight(col, row));
    ShowHighestBoxes();
}

// ---- The move choice the weight panel shows ----

// Hidden, the panel follows the game's own move choice only. Shown, it shows the choice that led to
// the position on the board: the game's own after a reply it chose, and after a new, loaded or
// replayed game (whose engine has chosen nothing yet) that choice made again from the record.
const tmorvelGame* TfrmMain::ShownChoice() const {
    return board->WeightsShown() && panelReplays ? replayedChoice.get() : game.get();
}

// The board's tint and the Highest boxes follow the choice shown; the replayed one is made once
// for each game, when the panel is first shown for it.
void TfrmMain::ShowChoice() {
    if (!game) {
        return;
    }
    const bool shown = board->WeightsShown();
    if (shown && panelReplays && !replayMade) {
        replayedChoice = ReplayLastMoveChoice(*game, replayedCell);
        replayMade = true;
    }
    board->SetWeightSource(ShownChoice(), shown && panelReplays ? replayedCell : TBoardCell::None());
    if (shown) {
        board->WeightsChanged();
    }
    ShowHighestBoxes();
}

void TfrmMain::ShowHighestBoxes() {
    if (board->WeightsShown() && panelReplays) {
        const bool any = replayedChoice && replayedCell.IsCell();
        ui->edtHighestCoord->setText(any ? QString::asprintf("(%d,%d)", replayedCell.x, replayedCell.y) : QString());
        ui->edtHighestValue->setText(any ? FormatWeight(replayedChoice->GetWeight(replayedCell.x, replayedCell.y))
                                         : QString());
    } else {
        ui->edtHighestCoord->setText(highestCoordText);
        ui->edtHighestValue->setText(highestValueText);
    }
    if (board->WeightsShown()) {
        FitWeightPanel();
    }
}

// The weight columns are as wide as the widest text they can hold now (the highest and lowest
// weights and the headings' numbers), and the Highest boxes as wide as their texts, in the panel's
// own font at whatever pixel ratio; the panel widens when they need more than its own width.
void TfrmMain::FitWeightPanel() {
    TStringGrid& grid = *ui->sgweight;
    // An empty panel (before the first reply) holds no weights to make room for.
    QString lowestText;
    QString highestText;
    if (const tmorvelGame* choice = ShownChoice()) {
        double lowest = 0;
        double highest = 0;
        for (std::int32_t row = 1; row <= game->GetBoardSize(); ++row) {
            for (std::int32_t col = 1; col <= game->GetBoardSize(); ++col) {
                lowest = std::min(lowest, choice->GetWeight(col, row));
                highest = std::max(highest, choice->GetWeight(col, row));
            }
        }
        lowestText = FormatWeight(lowest);
        highestText = FormatWeight(highest);
    }
    const QString heading = QString::number(grid.ColCount() - 1);
    const QString value = ui->edtHighestValue->text();
    // Measuring texts costs more than the rest of a turn's panel work: only new texts are measured.
    const QStringList texts{heading, lowestText, highestText, value};
    if (texts == weightPanelFittedTo) {
        return;
    }
    weightPanelFittedTo = texts;

    const QFontMetrics metrics(grid.font());
    const int widest = std::max({metrics.horizontalAdvance(heading), metrics.horizontalAdvance(lowestText),
                                 metrics.horizontalAdvance(highestText)});
    // The texts start 2 pixels into the cell and keep one free at its end.
    const int colWidth = std::max(23, widest + 2 + 3);
    if (grid.DefaultColWidth() != colWidth) {
        grid.SetDefaultColWidth(colWidth);
    }
    const int rowHeight = std::max(17, metrics.height() + 4);
    if (grid.DefaultRowHeight() != rowHeight) {
        grid.SetDefaultRowHeight(rowHeight);
    }

    const int coordLeft = std::max(64, ui->Label1->x() + ui->Label1->sizeHint().width() + 2);
    const int coordWidth = std::max(69, EditWidthFor(*ui->edtHighestCoord, "(" + heading + "," + heading + ")"));
    ui->edtHighestCoord->setGeometry(coordLeft, 4, coordWidth, 21);
    const int valueLeft = coordLeft + coordWidth + 7;
    const int valueWidth = std::max(85, EditWidthFor(*ui->edtHighestValue, value));
    ui->edtHighestValue->setGeometry(valueLeft, 4, valueWidth, 21);
    // The bar's outline and the panel's border of 5 pixels round it.
    const int panelWidth = std::max(233, valueLeft + valueWidth + 8 + 2 + 2 * 5);
    if (ui->pnlWeight->width() != panelWidth) {
        ui->pnlWeight->setFixedWidth(panelWidth);
    }
}

void TfrmMain::dgboardDrawCell(int col, int row, const QRect& rect, QPainter& canvas, TGridDrawState) {
    board->DrawCell(col, row, rect, canvas);
}

// ---- The View menu ----

void TfrmMain::miMarksClick() {
    board->SetMarks(ui->miMarks->isChecked());
}

void TfrmMain::miWeightsClick() {
    board->SetWeightsShown(ui->miWeights->isChecked());
    ShowWeightPanel();
}

void TfrmMain::ShowWeightPanel() {
    if (!game) {
        return;
    }
    const bool shown = board->WeightsShown();
    ShowWeights();
    ui->pnlWeight->setVisible(shown);
    ui->splMain->setVisible(shown);
    // Laid out at once, so that the board is drawn at its new place before anything else happens.
    ui->centralwidget->layout()->activate();
    ui->dgboard->viewport()->update();
}

void TfrmMain::miDistinctPiecesClick() {
    board->SetDistinctPieces(ui->miDistinctPieces->isChecked());
}

// A zoom switches Fit to Window off.
void TfrmMain::UpdateZoomCommands() {
    ui->miZoomIn->setEnabled(board->CanZoomIn());
    ui->miZoomOut->setEnabled(board->CanZoomOut());
    ui->miFitToWindow->setChecked(board->FitsToWindow());
    UpdateStatus();
}

// ---- The turn cycle ----

// What the window does between the steps of a turn: the board is repainted before the computer
// thinks and before any message opens, and the weight panel follows Morvel's own move choice
// (only when that choice ran).
struct TfrmMain::BoardSteps : TTurnSteps {
    explicit BoardSteps(TfrmMain& owner) : window(owner) {}
    void HumanPlaced(std::int32_t col, std::int32_t row) override { window.board->ShowStone(TBoardCell{col, row}); }
    void HumanWon() override { ShowNotice(&window, "You are victorious!!!"); }
    void ReplyChosen(std::int32_t, std::int32_t) override {
        window.panelReplays = false;
        window.ShowWeights();
        window.replayedChoice.reset();
        weighed = true;
    }
    void ReplyPlaced(std::int32_t col, std::int32_t row) override {
        if (weighed) {
            window.ShowHighest(col, row);
        }
        window.board->ShowStone(TBoardCell{col, row});
    }
    void ComputerWon() override { ShowNotice(&window, "I am victorious!!!"); }
    void Tied() override { ShowNotice(&window, "Tie !!!"); }
    TfrmMain& window;
    bool weighed = false;
};

void TfrmMain::sgBoardMouseMove(Qt::KeyboardModifiers, int x, int y) {
    mouseX = x;
    mouseY = y;
}

// One whole turn: the human's stone, the computer's reply, the outcome and the turn record. When
// the computer finds its reply elsewhere, the turn is held after the human's stone and goes on when
// the reply comes; the window stays live meanwhile.
void TfrmMain::sgBoardClick() {
    if (!game || Thinking()) {
        return;
    }
    const TGridCoord cell = ui->dgboard->MouseCoord(mouseX, mouseY);
    if (!cell.IsValid() || !CanPlayTurn(*game, cell.col, cell.row)) {
        return;
    }
    BoardSteps steps(*this);
    const TTurnInProgress turn = BeginTurn(*game, cell.col, cell.row, steps);
    if (IsReplyDue(*game, turn) && computer->RepliesElsewhere()) {
        turnInProgress = turn;
        ShowThinking(true);
        UpdateEditCommands();
        computer->AskReply();
        return;
    }
    NoteOutcome(EndTurnWithOwnChoice(*game, turn, steps));
    ShowTurnNumber();
    UpdateEditCommands();
    UpdateStatus();
}

void TfrmMain::FinishTurnWithReply(std::int32_t col, std::int32_t row) {
    FinishTurn(TBoardCell{col, row});
}

// Morvel's own choice plays the reply the computer could not give.
void TfrmMain::FinishTurnWithOwnChoice() {
    FinishTurn(TBoardCell::None());
}

// The held turn ends with the reply when there is one, else with Morvel's own choice. No move choice
// of Morvel's runs for a reply from elsewhere, so the weight panel keeps what it showed then.
void TfrmMain::FinishTurn(TBoardCell reply) {
    if (!game || !turnInProgress) {
        return;
    }
    const TTurnInProgress turn = *turnInProgress;
    turnInProgress.reset();
    ShowThinking(false);
    BoardSteps steps(*this);
    NoteOutcome(reply.IsCell() ? EndTurnWithReply(*game, turn, reply, steps)
                               : EndTurnWithOwnChoice(*game, turn, steps));
    ShowTurnNumber();
    UpdateEditCommands();
    UpdateStatus();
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
    ui->lblThinking->setVisible(thinking);
    UpdateStatus();
    if (thinking) {
        ui->dgboard->viewport()->setCursor(Qt::BusyCursor);
    } else {
        ui->dgboard->viewport()->unsetCursor();
    }
}
