#include "ui/MoveList.h"

#include <QAbstractTableModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "engine/MorvelU.h"
#include "engine/TurnHistory.h"
#include "platform/widgets/Application.h"

// The list's rows, made as the view asks for them: a game of thousands of turns costs the rows on
// view only.
class TMoveListModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // A move along the same turns (the player stepping through the game) only greys other rows,
    // and keeps the view's rows and current row valid while the view still handles the step.
    void SetTurns(std::vector<TTurn> shown, std::size_t playedTurns) {
        if (SameTurns(shown)) {
            played = std::min(playedTurns, turns.size());
            if (!turns.empty()) {
                emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::ForegroundRole});
            }
            return;
        }
        beginResetModel();
        turns = std::move(shown);
        played = std::min(playedTurns, turns.size());
        endResetModel();
    }
    std::size_t Played() const { return played; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(turns.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : 3; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount()) {
            return QVariant();
        }
        if (role == Qt::DisplayRole) {
            return Text(index.row(), index.column());
        }
        if (role == Qt::TextAlignmentRole) {
            return int(Qt::AlignRight | Qt::AlignVCenter);
        }
        if (role == Qt::ForegroundRole && static_cast<std::size_t>(index.row()) >= played) {
            return QColor(Qt::gray);
        }
        return QVariant();
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
            return QVariant();
        }
        static const char* const cTitles[] = {"Turn", "You", "Computer"};
        return section >= 0 && section < 3 ? QString(cTitles[section]) : QVariant();
    }

    // A reply of (-1, -1) (the human's stone completed a line) or (0, 0) (it filled the board) is
    // no stone, and its cell is left blank.
    QString Text(int row, int column) const {
        const TTurn& turn = turns[static_cast<std::size_t>(row)];
        if (column == 0) {
            return QString::number(row + 1);
        }
        const std::int32_t x = column == 1 ? turn.px : turn.sx;
        const std::int32_t y = column == 1 ? turn.py : turn.sy;
        return x > 0 && y > 0 ? QString("(%1,%2)").arg(x).arg(y) : QString();
    }

private:
    bool SameTurns(const std::vector<TTurn>& other) const {
        return std::equal(turns.begin(), turns.end(), other.begin(), other.end(), [](const TTurn& a, const TTurn& b) {
            return a.px == b.px && a.py == b.py && a.sx == b.sx && a.sy == b.sy;
        });
    }

    std::vector<TTurn> turns;
    std::size_t played = 0;
};

TMoveList::TMoveList(QWidget* parent) : QFrame(parent), model(new TMoveListModel(this)) {
    setObjectName("pnlMoves");
    // Framed as the weight panel is: navy round the list.
    setAutoFillBackground(true);
    QPalette navy = palette();
    navy.setColor(QPalette::Window, QColor(0x00, 0x00, 0x80));
    setPalette(navy);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(0);

    // A tree of one level, as the list of rows it is: Home and End go to the first and last row.
    sgMoves = new QTreeView(this);
    sgMoves->setObjectName("sgMoves");
    sgMoves->setModel(model);
    sgMoves->setRootIsDecorated(false);
    sgMoves->setItemsExpandable(false);
    sgMoves->setUniformRowHeights(true);
    sgMoves->setAllColumnsShowFocus(true);
    sgMoves->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgMoves->setSelectionMode(QAbstractItemView::SingleSelection);
    sgMoves->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgMoves->setWordWrap(false);
    // The columns are as wide as the widest texts of the largest board and its longest game.
    const QFontMetrics metrics(font());
    QHeaderView& columns = *sgMoves->header();
    columns.setStretchLastSection(false);
    columns.setSectionResizeMode(QHeaderView::Fixed);
    columns.setSectionsMovable(false);
    columns.setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A cell's text keeps a margin of a character or so at either end; a heading needs what the
    // header's style gives it.
    const int margin = 12;
    const int cellWidth = metrics.horizontalAdvance("(99,99)") + margin;
    columns.resizeSection(0, std::max(metrics.horizontalAdvance("9999") + margin, columns.sectionSizeHint(0)));
    columns.resizeSection(1, std::max(cellWidth, columns.sectionSizeHint(1)));
    columns.resizeSection(2, std::max(cellWidth, columns.sectionSizeHint(2)));
    const int listWidth = columns.sectionSize(0) + columns.sectionSize(1) + columns.sectionSize(2) +
                          sgMoves->verticalScrollBar()->sizeHint().width() + 2 * sgMoves->frameWidth();
    sgMoves->setFixedWidth(listWidth);
    layout->addWidget(sgMoves);
    setFocusProxy(sgMoves);
    setFixedWidth(listWidth + 10);

    connect(sgMoves->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                RunGuarded([this, current] { CurrentRowChanged(current.isValid() ? current.row() : -1); });
            });
}

TMoveList::~TMoveList() = default;

void TMoveList::ShowTurns(std::vector<TTurn> turns, std::size_t played) {
    following = true;
    model->SetTurns(std::move(turns), played);
    const int current = static_cast<int>(model->Played()) - 1;
    if (current >= 0) {
        const QModelIndex index = model->index(current, 0);
        sgMoves->selectionModel()->setCurrentIndex(index,
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        sgMoves->scrollTo(index);
    } else {
        sgMoves->selectionModel()->clear();
        sgMoves->scrollToTop();
    }
    following = false;
}

void TMoveList::ShowGame(const tmorvelGame* game, const TTurnHistory& history) {
    std::vector<TTurn> turns;
    std::size_t played = 0;
    if (game) {
        played = game->Turns().Count();
        turns.reserve(played);
        for (std::size_t i = 0; i < played; ++i) {
            turns.push_back(game->Turns().Item(i));
        }
        const std::vector<TTurn> later = history.TurnsToRedo(*game);
        turns.insert(turns.end(), later.begin(), later.end());
    }
    ShowTurns(std::move(turns), played);
}

void TMoveList::CurrentRowChanged(int row) {
    if (following || row < 0) {
        return;
    }
    emit TurnChosen(row + 1);
}

int TMoveList::RowCount() const {
    return model->rowCount();
}

QString TMoveList::Text(int row, int column) const {
    return model->Text(row, column);
}

int TMoveList::CurrentRow() const {
    const QModelIndex current = sgMoves->selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

bool TMoveList::IsTakenBack(int row) const {
    return static_cast<std::size_t>(row) >= model->Played();
}
