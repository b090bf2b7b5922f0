#include <QImage>
#include <QPainter>
#include <QtTest>
#include <cmath>
#include <functional>

#include "SuiteRegistry.h"
#include "engine/MorvelU.h"
#include "ui/board/BoardOverlay.h"
#include "ui/board/BoardPieces.h"
#include "ui/board/DeviceCell.h"
#include "ui/board/WeightScale.h"

// The hint's ring and the keyboard cursor's frame stand out from whatever lies beside them: every
// face of the heat map, the silver of an empty cell, both sides' stones (plain and distinct) and
// the grid's black lines. Each is drawn by the board's own drawing onto a cell of that face, and
// the contrast (as WCAG defines it, from the pixels' relative luminance) is measured between the
// drawn pixels and their surroundings, across the ring or the frame all the way round: at every
// place one of its pixels keeps at least 3:1 with each side.
class OverlayContrastTest : public QObject {
    Q_OBJECT
private slots:
    void hintRingStandsOut_data();
    void hintRingStandsOut();
    void cursorFrameStandsOut_data();
    void cursorFrameStandsOut();
};

namespace {

constexpr double cLeastContrast = 3.0;
// Black round the cell, as the grid's lines and the neighbours' outlines are.
constexpr int cMargin = 4;

double Channel(int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(QRgb pixel) {
    return 0.2126 * Channel(qRed(pixel)) + 0.7152 * Channel(qGreen(pixel)) + 0.0722 * Channel(qBlue(pixel));
}

double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What a cell may show under the overlay: a face (empty cell or heat map), or a stone on silver.
struct Under {
    QColor face;
    std::int32_t stone = 0;
    bool distinct = false;
};

void AddBackgrounds() {
    QTest::addColumn<QColor>("face");
    QTest::addColumn<int>("stone");
    QTest::addColumn<bool>("distinct");
    QTest::addColumn<double>("scale");
    for (double scale : {1.0, 1.5, 2.0, 4.0}) {
        const QString at = QString(" at %1 times").arg(scale);
        QTest::newRow(qPrintable("silver" + at)) << QColor(0xC0, 0xC0, 0xC0) << 0 << false << scale;
        for (int step = 0; step <= 20; ++step) {
            QTest::newRow(qPrintable(QString("heat map at %1").arg(step / 20.0) + at))
                << WeightScaleColour(step / 20.0) << 0 << false << scale;
        }
        for (bool distinct : {false, true}) {
            const QString kind = distinct ? " (distinct)" : "";
            QTest::newRow(qPrintable("the human's stone" + kind + at))
                << QColor(0xC0, 0xC0, 0xC0) << int(cHuman) << distinct << scale;
            QTest::newRow(qPrintable("the computer's stone" + kind + at))
                << QColor(0xC0, 0xC0, 0xC0) << int(cComputer) << distinct << scale;
        }
    }
}

// A cell of size 17 * scale device pixels inside a black margin, drawn as the board draws it, with
// the overlay on top when one is given.
QImage DrawCell(const Under& under, double scale, const std::function<void(QPainter&, const TDeviceCell&)>& overlay) {
    const int side = static_cast<int>(std::lround(17 * scale));
    QImage image(side + 2 * cMargin, side + 2 * cMargin, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter canvas(&image);
    const QRect rect(cMargin, cMargin, side, side);
    const TDeviceCell cell(canvas, rect);
    const int outline = std::max(1, static_cast<int>(std::lround(scale)));
    canvas.fillRect(rect.adjusted(outline, outline, -outline, -outline), under.face);
    if (under.stone != 0) {
        BoardPieces::Draw(canvas, cell, under.stone, under.distinct);
    }
    if (overlay) {
        overlay(canvas, cell);
    }
    return image;
}

// Along a run of pixels that crosses the overlay: the pixels the overlay changed, and against the
// pixel just before and just after them (what lies beside the overlay there), the best contrast
// one of the changed pixels keeps.
struct Crossing {
    double before = 0;
    double after = 0;
    int changed = 0;
};

Crossing Cross(const QImage& drawn, const QImage& plain, const QList<QPoint>& run) {
    int first = -1;
    int last = -1;
    for (int i = 0; i < run.size(); ++i) {
        if (drawn.pixel(run[i]) != plain.pixel(run[i])) {
            first = first < 0 ? i : first;
            last = i;
        }
    }
    Crossing crossing;
    if (first < 0) {
        return crossing;
    }
    const QRgb before = plain.pixel(run[std::max(first - 1, 0)]);
    const QRgb after = plain.pixel(run[std::min(last + 1, int(run.size()) - 1)]);
    for (int i = first; i <= last; ++i) {
        if (drawn.pixel(run[i]) != plain.pixel(run[i])) {
            ++crossing.changed;
            crossing.before = std::max(crossing.before, Contrast(drawn.pixel(run[i]), before));
            crossing.after = std::max(crossing.after, Contrast(drawn.pixel(run[i]), after));
        }
    }
    return crossing;
}

}  // namespace

void OverlayContrastTest::hintRingStandsOut_data() {
    AddBackgrounds();
}

void OverlayContrastTest::hintRingStandsOut() {
    QFETCH(QColor, face);
    QFETCH(int, stone);
    QFETCH(bool, distinct);
    QFETCH(double, scale);
    const Under under{face, stone, distinct};
    const QImage plain = DrawCell(under, scale, nullptr);
    const QImage drawn = DrawCell(under, scale, BoardOverlay::DrawHint);
    // The ring lies round the middle of the piece's square, (8, 8) of the cell.
    const QPointF centre(cMargin + 8 * scale, cMargin + 8 * scale);
    for (int ray = 0; ray < 64; ++ray) {
        const double angle = ray * 2 * M_PI / 64;
        QList<QPoint> run;
        for (double radius = 1.5 * scale; radius <= 8.5 * scale; radius += 0.25) {
            const QPoint point = (centre + radius * QPointF(std::cos(angle), std::sin(angle))).toPoint();
            if (run.isEmpty() || run.back() != point) {
                run << point;
            }
        }
        const Crossing crossing = Cross(drawn, plain, run);
        QVERIFY2(crossing.changed > 0, qPrintable(QString("no ring at %1 degrees").arg(ray * 360 / 64)));
        QVERIFY2(crossing.before >= cLeastContrast && crossing.after >= cLeastContrast,
                 qPrintable(QString("at %1 degrees: %2 inside, %3 outside")
                                .arg(ray * 360 / 64)
                                .arg(crossing.before)
                                .arg(crossing.after)));
    }
}

void OverlayContrastTest::cursorFrameStandsOut_data() {
    AddBackgrounds();
}

// From the grid's black outside the cell in to what the cell shows inside the frame, at every
// pixel along each of its four sides.
void OverlayContrastTest::cursorFrameStandsOut() {
    QFETCH(QColor, face);
    QFETCH(int, stone);
    QFETCH(bool, distinct);
    QFETCH(double, scale);
    const Under under{face, stone, distinct};
    const QImage plain = DrawCell(under, scale, nullptr);
    const QImage drawn = DrawCell(under, scale, BoardOverlay::DrawCursor);
    const int side = static_cast<int>(std::lround(17 * scale));
    const int depth = side / 2;
    for (int along = 0; along < side; ++along) {
        const QList<QPoint> starts{{cMargin + along, cMargin - 1},
                                   {cMargin + along, cMargin + side},
                                   {cMargin - 1, cMargin + along},
                                   {cMargin + side, cMargin + along}};
        const QList<QPoint> steps{{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
        for (int edge = 0; edge < 4; ++edge) {
            QList<QPoint> run;
            for (int i = 0; i <= depth; ++i) {
                run << starts[edge] + i * steps[edge];
            }
            const Crossing crossing = Cross(drawn, plain, run);
            QVERIFY2(crossing.changed > 0, qPrintable(QString("no frame on side %1 at %2").arg(edge).arg(along)));
            QVERIFY2(crossing.before >= cLeastContrast && crossing.after >= cLeastContrast,
                     qPrintable(QString("side %1 at %2: %3 outside, %4 inside")
                                    .arg(edge)
                                    .arg(along)
                                    .arg(crossing.before)
                                    .arg(crossing.after)));
        }
    }
}

MORVEL_UI_SUITE("contrast", OverlayContrastTest)

#include "OverlayContrastTest.moc"
