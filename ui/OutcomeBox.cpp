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
    const QRect room = window.adjusted(cGap, cGap, -cGap, -cGap);
    const auto at = [&](int x, int y) { return QRect(QPoint(x, y), box); };
    const auto within = [&](const QRect& place, const QRect& area) { return area.contains(place); };
    const auto nearest = [&](const std::vector<QRect>& places, bool far) {
        std::optional<QRect> best;
        for (const QRect& place : places) {
            if (!best || (far ? Distance(place.center(), focus) > Distance(best->center(), focus)
                              : Distance(place.center(), focus) < Distance(best->center(), focus))) {
                best = place;
            }
        }
        return best;
    };
    const int besideX = Clamped(focus.x() - box.width() / 2, room.left(), room.right() + 1 - box.width());
    const int besideY = Clamped(focus.y() - box.height() / 2, room.top(), room.bottom() + 1 - box.height());

    // Beside the board, in the window: right, left, below or above it.
    std::vector<QRect> beside;
    for (const QRect& place :
         {at(board.right() + 1 + cGap, besideY), at(board.left() - cGap - box.width(), besideY),
          at(besideX, board.bottom() + 1 + cGap), at(besideX, board.top() - cGap - box.height())}) {
        if (within(place, room) && !place.intersects(board)) {
            beside.push_back(place);
        }
    }
    if (const std::optional<QRect> place = nearest(beside, false)) {
        return place->topLeft();
    }

    // Over the board, at an edge or a corner of the window, clear of the line.
    std::vector<QRect> edges;
    const int left = room.left();
    const int right = room.right() + 1 - box.width();
    const int top = room.top();
    const int bottom = room.bottom() + 1 - box.height();
    const int middleX = (left + right) / 2;
    const int middleY = (top + bottom) / 2;
    for (const QPoint corner :
         {QPoint(left, top), QPoint(middleX, top), QPoint(right, top), QPoint(left, middleY), QPoint(right, middleY),
          QPoint(left, bottom), QPoint(middleX, bottom), QPoint(right, bottom)}) {
        const QRect place = at(corner.x(), corner.y());
        if (within(place, room) && !Meets(place.adjusted(-cGap, -cGap, cGap, cGap), line)) {
            edges.push_back(place);
        }
    }
    if (const std::optional<QRect> place = nearest(edges, true)) {
        return place->topLeft();
    }

    // A window too small for the box beside the line: beside the window, on the screen.
    std::vector<QRect> outside;
    const int screenX = Clamped(window.center().x() - box.width() / 2, screen.left(), screen.right() + 1 - box.width());
    const int screenY =
        Clamped(window.center().y() - box.height() / 2, screen.top(), screen.bottom() + 1 - box.height());
    for (const QRect& place :
         {at(window.right() + 1 + cGap, screenY), at(window.left() - cGap - box.width(), screenY),
          at(screenX, window.bottom() + 1 + cGap), at(screenX, window.top() - cGap - box.height())}) {
        if (within(place, screen) && !Meets(place, line)) {
            outside.push_back(place);
        }
    }
    if (const std::optional<QRect> place = nearest(outside, false)) {
        return place->topLeft();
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
