#include "ui/WeightPanel.h"

#include <QFontMetrics>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <algorithm>

#include "engine/MorvelU.h"
#include "engine/ReplayedChoice.h"
#include "platform/widgets/StringGrid.h"
#include "ui/board/BoardView.h"
#include "ui_MainU.h"

namespace {

// "%5.2f" with the decimal separator of the player's locale.
QString FormatWeight(double weight) {
    QString text = QString::asprintf("%5.2f", weight);
    return text.replace('.', QLocale().decimalPoint());
}

QString CellText(TBoardCell cell) {
    return QString::asprintf("(%d,%d)", cell.x, cell.y);
}

// The width a read-only box needs to show text whole: the text and the box's frame and margins
// (what its size hint adds to the 17 characters it is made for).
int EditWidthFor(const QLineEdit& edit, const QString& text) {
    const QFontMetrics metrics(edit.font());
    const int margins = edit.sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
    return metrics.horizontalAdvance(text) + margins;
}

}  // namespace

TWeightPanel::TWeightPanel(Ui::TfrmMain& windowUi, TBoardView& boardView) : ui(windowUi), board(boardView) {
    ui.sgweight->SetScrolledTexts([this](int col, int row) { return WeightText(col, row); });
}

TWeightPanel::~TWeightPanel() = default;

void TWeightPanel::SetGame(const tmorvelGame* shown) {
    game = shown;
    if (!game) {
        return;
    }
    ui.pnlWeight->setVisible(board.WeightsShown());
    ui.splMain->setVisible(board.WeightsShown());
    TStringGrid& grid = *ui.sgweight;
    const std::int32_t boardSize = game->GetBoardSize();
    grid.SetColCount(boardSize + 1);
    grid.SetRowCount(boardSize + 1);
    for (std::int32_t i = 1; i <= boardSize; ++i) {
        grid.SetCell(0, i, QString::number(i));
        grid.SetCell(i, 0, QString::number(i));
    }
    // The panel may have been hidden until now; laid out, the grid is drawn at its size.
    ui.centralwidget->layout()->activate();
}

void TWeightPanel::ShowGameChoice() {
    replays = true;
    replayMade = false;
    replayedChoice.reset();
    ShowWeights();
}

void TWeightPanel::ShowAsViewSays() {
    if (!game) {
        return;
    }
    const bool shown = board.WeightsShown();
    ShowWeights();
    ui.pnlWeight->setVisible(shown);
    ui.splMain->setVisible(shown);
    // Laid out at once, so that the board is drawn at its new place before anything else happens.
    ui.centralwidget->layout()->activate();
    ui.dgboard->viewport()->update();
}

void TWeightPanel::Hide() {
    ui.pnlWeight->hide();
    ui.splMain->hide();
}

void TWeightPanel::OwnChoiceMade() {
    replays = false;
    ShowWeights();
    replayedChoice.reset();
}

void TWeightPanel::ShowHighest(TBoardCell cell) {
    highestCoordText = CellText(cell);
    highestValueText = FormatWeight(game->GetWeight(cell.x, cell.y));
    ShowHighestBoxes();
}

bool TWeightPanel::ShowsReplay() const {
    return board.WeightsShown() && replays;
}

const tmorvelGame* TWeightPanel::ShownChoice() const {
    return ShowsReplay() ? replayedChoice.get() : game;
}

// The board's tint and the Highest boxes follow the choice shown. The weight texts are made only
// for the cells the panel draws (or a reader reads), so a turn formats the few hundred cells on
// view rather than every cell of a big board.
void TWeightPanel::ShowWeights() {
    if (game) {
        if (ShowsReplay() && !replayMade) {
            replayedChoice = ReplayLastMoveChoice(*game, replayedCell);
            replayMade = true;
        }
        board.SetWeightSource(ShownChoice(), ShowsReplay() ? replayedCell : TBoardCell::None());
        if (board.WeightsShown()) {
            board.WeightsChanged();
        }
        ShowHighestBoxes();
    }
    ui.sgweight->ScrolledTextsChanged();
}

QString TWeightPanel::WeightText(int col, int row) const {
    const tmorvelGame* choice = ShownChoice();
    return choice ? FormatWeight(choice->GetWeight(col, row)) : QString();
}

void TWeightPanel::ShowHighestBoxes() {
    if (ShowsReplay()) {
        const bool any = replayedChoice && replayedCell.IsCell();
        ui.edtHighestCoord->setText(any ? CellText(replayedCell) : QString());
        ui.edtHighestValue->setText(any ? FormatWeight(replayedChoice->GetWeight(replayedCell.x, replayedCell.y))
                                        : QString());
    } else {
        ui.edtHighestCoord->setText(highestCoordText);
        ui.edtHighestValue->setText(highestValueText);
    }
    if (board.WeightsShown()) {
        Fit();
    }
}

// The weight columns are as wide as the widest text they can hold now (the highest and lowest
// weights and the headings' numbers), in the panel's own font at whatever pixel ratio.
void TWeightPanel::Fit() {
    TStringGrid& grid = *ui.sgweight;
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
    const QString value = ui.edtHighestValue->text();
    // Measuring texts costs more than the rest of a turn's panel work: only new texts are measured.
    const QStringList texts{heading, lowestText, highestText, value};
    if (texts == fittedTo) {
        return;
    }
    fittedTo = texts;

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
    FitBoxes(heading, value);
}

// The Highest boxes are as wide as their texts; the panel widens when they need more than its own
// width.
void TWeightPanel::FitBoxes(const QString& heading, const QString& value) {
    const int coordLeft = std::max(64, ui.Label1->x() + ui.Label1->sizeHint().width() + 2);
    const int coordWidth = std::max(69, EditWidthFor(*ui.edtHighestCoord, "(" + heading + "," + heading + ")"));
    ui.edtHighestCoord->setGeometry(coordLeft, 4, coordWidth, 21);
    const int valueLeft = coordLeft + coordWidth + 7;
    const int valueWidth = std::max(85, EditWidthFor(*ui.edtHighestValue, value));
    ui.edtHighestValue->setGeometry(valueLeft, 4, valueWidth, 21);
    // The bar's outline and the panel's border of 5 pixels round it.
    const int panelWidth = std::max(233, valueLeft + valueWidth + 8 + 2 + 2 * 5);
    if (ui.pnlWeight->width() != panelWidth) {
        ui.pnlWeight->setFixedWidth(panelWidth);
    }
}
