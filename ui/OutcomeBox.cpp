#include "ui/OutcomeBox.h"

#include <QMainWindow>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/widgets/DrawGrid.h"
#include "platform/widgets/MessageBoxes.h"

namespace {

// Room kept between the box and what it stays clear of, and from the window's edges.
constexpr int cGap = 8;

bool Meets(const QRect& place, const std::vector<QRect>& cells) {
    return std::any_of(cells.begin(), cells.end(), [&](const QRect& cell) { return place.intersects(cell); });
}

double Distance(QPoint a, QPoint b) {
    return std::hypot(double(a.x() - b.x()), double(a.y() - b.y()));
}

// A position between low and high, as near to wanted as they allow (low when they leave none).
int Clamped(int wanted, int low, int high) {
    return std::max(low, std::min(wanted, high));
}

// The place nearest to focus, or with far the one furthest from it; none when places is empty.
std::optional<QRect> Nearest(const std::vector<QRect>& places, QPoint focus, bool far) {
    std::optional<QRect> best;
    for (const QRect& place : places) {
        const double distance = Distance(place.center(), focus);
        if (!best || (far ? distance > Distance(best->center(), focus) : distance < Distance(best->center(), focus))) {
            best = place;
        }
    }
    return best;
}

// Where the box may go, and what it is to stay clear of.
struct TBoxRoom {
    QRect window;
    QRect board;
    const std::vector<QRect>& line;
    QRect screen;
    QSize box;
    QPoint focus;
    // The window less the gap kept from its edges.
    QRect room;

    QRect At(int x, int y) const { return QRect(QPoint(x, y), box); }
};

// Beside the board, in the window: right, left, below or above it, as near the line as it can be.
std::optional<QRect> BesideTheBoard(const TBoxRoom& r) {
    const int besideX = Clamped(r.focus.x() - r.box.width() / 2, r.room.left(), r.room.right() + 1 - r.box.width());
    const int besideY = Clamped(r.focus.y() - r.box.height() / 2, r.room.top(), r.room.bottom() + 1 - r.box.height());
    std::vector<QRect> beside;
    for (const QRect& place :
         {r.At(r.board.right() + 1 + cGap, besideY), r.At(r.board.left() - cGap - r.box.width(), besideY),
          r.At(besideX, r.board.bottom() + 1 + cGap), r.At(besideX, r.board.top() - cGap - r.box.height())}) {
        if (r.room.contains(place) && !place.intersects(r.board)) {
            beside.push_back(place);
        }
    }
    return Nearest(beside, r.focus, false);
}

// Over the board, at an edge or a corner of the window, clear of the line and as far from it as
// the window allows.
std::optional<QRect> AtAnEdge(const TBoxRoom& r) {
    const int left = r.room.left();
    const int right = r.room.right() + 1 - r.box.width();
    const int top = r.room.top();
    const int bottom = r.room.bottom() + 1 - r.box.height();
    const int middleX = (left + right) / 2;
    const int middleY = (top + bottom) / 2;
    std::vector<QRect> edges;
    for (const QPoint corner :
         {QPoint(left, top), QPoint(middleX, top), QPoint(right, top), QPoint(left, middleY), QPoint(right, middleY),
          QPoint(left, bottom), QPoint(middleX, bottom), QPoint(right, bottom)}) {
        const QRect place = r.At(corner.x(), corner.y());
        if (r.room.contains(place) && !Meets(place.adjusted(-cGap, -cGap, cGap, cGap), r.line)) {
            edges.push_back(place);
        }
    }
    return Nearest(edges, r.focus, true);
}

// A window too small for the box beside the line: beside the window, on the screen.
std::optional<QRect> BesideTheWindow(const TBoxRoom& r) {
    const QRect& screen = r.screen;
    const int screenX =
        Clamped(r.window.center().x() - r.box.width() / 2, screen.left(), screen.right() + 1 - r.box.width());
    const int screenY =
        Clamped(r.window.center().y() - r.box.height() / 2, screen.top(), screen.bottom() + 1 - r.box.height());
    std::vector<QRect> outside;
    for (const QRect& place :
         {r.At(r.window.right() + 1 + cGap, screenY), r.At(r.window.left() - cGap - r.box.width(), screenY),
          r.At(screenX, r.window.bottom() + 1 + cGap), r.At(screenX, r.window.top() - cGap - r.box.height())}) {
        if (screen.contains(place) && !Meets(place, r.line)) {
            outside.push_back(place);
        }
    }
    return Nearest(outside, r.focus, false);
}

}  // namespace

// Beside the board, the box is placed as near the line as it can be (the player's eyes are there);
// over the board, as far from it as the window allows.
QPoint OutcomeBoxPlace(const QRect& window, const QRect& board, const std::vector<QRect>& line, const QRect& screen,
                       QSize box) {
    QRect lineArea;
    for (const QRect& cell : line) {
        lineArea |= cell;
    }
    const QPoint focus = lineArea.isEmpty() ? board.center() : lineArea.center();
    const TBoxRoom room{window, board, line, screen, box, focus, window.adjusted(cGap, cGap, -cGap, -cGap)};
    for (const auto stage : {BesideTheBoard, AtAnEdge, BesideTheWindow}) {
        if (const std::optional<QRect> place = stage(room)) {
            return place->topLeft();
        }
    }
    // Nowhere clear of the line: where the box always opened, over the middle of the window.
    return window.center() - QPoint(box.width() / 2, box.height() / 2);
}

void ShowOutcomeBox(QWidget& window, const TDrawGrid& grid, const std::vector<TBoardCell>& line, const QString& text) {
    const QWidget& cells = *grid.viewport();
    const QRect view = cells.rect();
    const auto onScreen = [&](const QRect& rect) { return QRect(cells.mapToGlobal(rect.topLeft()), rect.size()); };
    const QRect last = grid.CellPlace(grid.ColCount() - 1, grid.RowCount() - 1);
    const QRect board = onScreen(QRect(grid.CellPlace(0, 0).topLeft(), last.bottomRight()).intersected(view));
    std::vector<QRect> lineOnView;
    for (const TBoardCell& cell : line) {
        const QRect place = grid.CellPlace(cell.x, cell.y).intersected(view);
        if (!place.isEmpty() && cell.x >= grid.LeftCol() && cell.y >= grid.TopRow()) {
            lineOnView.push_back(onScreen(place));
        }
    }
    // The box keeps to the window's client area below its menu and above its status bar, which stay
    // in view too.
    const auto* main = qobject_cast<const QMainWindow*>(&window);
    const QWidget& client = main && main->centralWidget() ? *main->centralWidget() : window;
    const QRect frame(client.mapToGlobal(QPoint(0, 0)), client.size());
    const QScreen* display = window.screen();
    const QRect screen = display ? display->availableGeometry() : frame;
    ShowMessageBox(&window, "Message", text, QMessageBox::NoIcon,
                   [=](QSize box) { return OutcomeBoxPlace(frame, board, lineOnView, screen, box); });
}
