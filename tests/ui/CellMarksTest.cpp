#include <QImage>
#include <QPainter>
#include <QtTest>
#include <cmath>

#include "SuiteRegistry.h"
#include "engine/MorvelU.h"
#include "ui/board/BoardOverlay.h"
#include "ui/board/BoardPieces.h"
#include "ui/board/DeviceCell.h"

// The marks of the View menu read at every cell size from the smallest fitted cells (8 pixels) to
// the largest zoom (68): a stone drawn as the board draws it, with the last stone's ring, the
// completed line's frame or both, keeps its disc's colour, and from the disc's middle outwards the
// ring and then the frame follow in every direction.
class CellMarksTest : public QObject {
    Q_OBJECT
private slots:
    void markLeavesTheStoneSeen_data();
    void markLeavesTheStoneSeen();
};

namespace {

constexpr QRgb cRingWhite = 0xFFFFFFFF;
constexpr QRgb cGold = 0xFFFFD700;
// Black round the cell, as the grid's lines and the neighbours' outlines are.
constexpr int cMargin = 3;

enum class Overlay { Mark, Line, Both };

// A cell of side pixels inside a black margin with a stone on its silver face, drawn as the board
// draws a cell off its normal size, with the overlays on top.
QImage DrawStone(int side, std::int32_t stone, bool distinct, bool mark, bool line) {
    QImage image(side + 2 * cMargin, side + 2 * cMargin, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter canvas(&image);
    const QRect rect(cMargin, cMargin, side, side);
    const TDeviceCell cell(canvas, rect);
    const int outline = std::max(1, static_cast<int>(std::lround(side / 17.0)));
    canvas.fillRect(rect.adjusted(outline, outline, -outline, -outline), QColor(0xC0, 0xC0, 0xC0));
    BoardPieces::Draw(canvas, cell, stone, distinct);
    if (line) {
        BoardOverlay::DrawOutline(canvas, cell, BoardOverlay::cLineColour);
    }
    if (mark) {
        BoardOverlay::DrawMark(canvas, cell);
    }
    return image;
}

// A pixel of the disc: its colour within a few steps a channel (the rim is blended with black).
bool IsDisc(QRgb pixel, const QColor& disc) {
    constexpr int cNear = 12;
    return std::abs(qRed(pixel) - disc.red()) <= cNear && std::abs(qGreen(pixel) - disc.green()) <= cNear &&
           std::abs(qBlue(pixel) - disc.blue()) <= cNear;
}

QList<QPoint> DiscPixels(const QImage& image, const QColor& disc) {
    QList<QPoint> pixels;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (IsDisc(image.pixel(x, y), disc)) {
                pixels << QPoint(x, y);
            }
        }
    }
    return pixels;
}

}  // namespace

void CellMarksTest::markLeavesTheStoneSeen_data() {
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("stone");
    QTest::addColumn<bool>("distinct");
    QTest::addColumn<QColor>("disc");
    QTest::addColumn<int>("overlay");
    struct Side {
        const char* name;
        std::int32_t code;
        bool distinct;
        QColor disc;
    };
    const Side sides[] = {{"green", cHuman, false, QColor(0x00, 0xD0, 0x00)},
                          {"red", cComputer, false, QColor(0xE0, 0x00, 0x00)},
                          {"light disc", cHuman, true, QColor(0xB8, 0xF8, 0xB0)},
                          {"dark square", cComputer, true, QColor(0x90, 0x00, 0x00)}};
    const std::pair<const char*, Overlay> overlays[] = {
        {"ring", Overlay::Mark}, {"frame", Overlay::Line}, {"ring and frame", Overlay::Both}};
    for (int side : {8, 9, 17, 34, 68}) {
        for (const Side& stone : sides) {
            for (const auto& [name, overlay] : overlays) {
                QTest::newRow(qPrintable(QString("%1 px, %2, %3").arg(side).arg(stone.name, name)))
                    << side << int(stone.code) << stone.distinct << stone.disc << int(overlay);
            }
        }
    }
}

void CellMarksTest::markLeavesTheStoneSeen() {
    QFETCH(int, side);
    QFETCH(int, stone);
    QFETCH(bool, distinct);
    QFETCH(QColor, disc);
    QFETCH(int, overlay);
    const bool mark = overlay != int(Overlay::Line);
    const bool line = overlay != int(Overlay::Mark);
    const QImage plain = DrawStone(side, stone, distinct, false, false);
    const QImage drawn = DrawStone(side, stone, distinct, mark, line);

    // At least half of the disc keeps its colour, so that the sides' last stones tell apart.
    const QList<QPoint> before = DiscPixels(plain, disc);
    const QList<QPoint> after = DiscPixels(drawn, disc);
    QVERIFY2(before.size() >= 4, qPrintable(QString("%1 disc pixels").arg(before.size())));
    QVERIFY2(2 * after.size() >= before.size(),
             qPrintable(QString("%1 of the disc's %2 pixels left").arg(after.size()).arg(before.size())));

    // From the middle of the disc outwards, straight and diagonally: the disc, then the ring, then
    // the frame, each before the cell's edge (the margin's black beyond it).
    QPointF middle;
    for (const QPoint& pixel : before) {
        middle += QPointF(pixel) / before.size();
    }
    const QList<QPoint> directions{{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
    for (const QPoint& direction : directions) {
        QList<QRgb> expected;
        if (mark) {
            expected << cRingWhite;
        }
        if (line) {
            expected << cGold;
        }
        QPoint at = middle.toPoint();
        QVERIFY(IsDisc(drawn.pixel(at), disc));
        int found = 0;
        while (drawn.rect().contains(at) && found < expected.size()) {
            if (drawn.pixel(at) == expected[found]) {
                ++found;
            }
            at += direction;
        }
        QVERIFY2(found == expected.size(), qPrintable(QString("toward (%1, %2): %3 of %4 overlays met")
                                                          .arg(direction.x())
                                                          .arg(direction.y())
                                                          .arg(found)
                                                          .arg(expected.size())));
        // The frame is on the cell, not beyond it.
        QVERIFY(at.x() >= cMargin - 1 && at.y() >= cMargin - 1 && at.x() <= cMargin + side && at.y() <= cMargin + side);
    }
}

MORVEL_UI_SUITE("marks", CellMarksTest)

#include "CellMarksTest.moc"
