/*
 * Draws the quick-search menu icons in code, 16×16 and antialiased, chosen by an index whose cases
 * are the TSearchIcon values. It also draws the chevron strip shown under the search box.
 * QuickSearchIcon draws each icon the first time it is asked for, then serves the cached QIcon.
 */
#include "memo/ui/QuickSearchIcons.h"

#include "memo/SearchMenus.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

namespace {

constexpr int Size = 16;

// A filled circle with a narrower ellipse inside it, inset by 30% of the width on each side, plus
// a horizontal centre line.
void Globe(QPainter& p, const QRectF& r) {
    p.setPen(QPen(QColor(0, 60, 160), 1));
    p.setBrush(QColor(90, 160, 240));
    p.drawEllipse(r);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r.adjusted(r.width() * 0.3, 0, -r.width() * 0.3, 0));
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
}

// Draws a lens of the given radius and a handle running diagonally from 0.7 to 1.9 radii. Example:
// centre (10,10), radius 3 puts the handle from (12.1,12.1) to (15.7,15.7), just inside the 16 px
// icon.
void Magnifier(QPainter& p, const QPointF& centre, double radius) {
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.setBrush(QColor(230, 245, 255));
    p.drawEllipse(centre, radius, radius);
    p.drawLine(centre + QPointF(radius * 0.7, radius * 0.7),
               centre + QPointF(radius * 1.9, radius * 1.9));
}

QPixmap Draw(int index) {
    QPixmap pixmap(Size, Size);
    // A transparent fill, so an index with no case gives a blank icon rather than garbage.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (index) {
    case siNothingFound:
        p.setPen(QPen(QColor(200, 0, 0), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(2, 2, 12, 12));
        p.drawLine(QPointF(4, 12), QPointF(12, 4));
        break;
    case siMemo:
        p.setPen(QColor(120, 100, 0));
        p.setBrush(QColor(255, 240, 120));
        // Half-pixel offsets put the 1 px outlines on pixel centres, so they stay sharp under
        // antialiasing.
        p.drawRect(QRectF(2.5, 1.5, 11, 13));
        // Three ruled lines, at y = 5, 8 and 11.
        for (int y = 5; y <= 11; y += 3)
            p.drawLine(QPointF(4.5, y + 0.5), QPointF(11.5, y + 0.5));
        break;
    case siWebAddress:
        Globe(p, QRectF(1.5, 1.5, 13, 13));
        break;
    case siMapPlace: {
        QPainterPath pin;
        pin.moveTo(8, 15);
        pin.cubicTo(2, 8, 3, 1.5, 8, 1.5);
        pin.cubicTo(13, 1.5, 14, 8, 8, 15);
        p.setPen(QColor(120, 0, 0));
        p.setBrush(QColor(230, 40, 40));
        p.drawPath(pin);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 6), 2, 2);
        break;
    }
    case siFriend:
        p.setPen(QColor(140, 70, 0));
        p.setBrush(QColor(255, 180, 90));
        p.drawEllipse(QRectF(5, 1.5, 6, 6));
        p.drawRoundedRect(QRectF(2.5, 8.5, 11, 6.5), 3, 3);
        break;
    case siSearchWithinSite:
        Globe(p, QRectF(0.5, 0.5, 11, 11));
        Magnifier(p, QPointF(10, 10), 3);
        break;
    case siWebAddressNewWindow:
        p.setPen(QColor(40, 40, 40));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(0.5, 1.5, 15, 13));
        p.fillRect(QRectF(1, 2, 14, 3), QColor(0, 80, 200));
        Globe(p, QRectF(4.5, 6, 7, 7));
        break;
    case siSearchSites:
        Magnifier(p, QPointF(6.5, 6.5), 4.5);
        break;
    case siGroup:
        p.setPen(QColor(150, 110, 0));
        p.setBrush(QColor(250, 205, 90));
        p.drawRect(QRectF(1.5, 4.5, 13, 10));
        p.drawRect(QRectF(1.5, 2.5, 6, 2));
        break;
    default:
        break;
    }
    return pixmap;
}

} // namespace

QIcon QuickSearchIcon(int index) {
    static std::array<QIcon, kSearchIconCount> icons;
    // An out-of-range index returns a null icon. A valid index is drawn at most once, because a
    // drawn icon is never null.
    if (index < 0 || index >= kSearchIconCount)
        return {};
    QIcon& icon = icons[static_cast<std::size_t>(index)];
    if (icon.isNull())
        icon = QIcon(Draw(index));
    return icon;
}

QPixmap FilterNextPicture(int width, int height) {
    QPixmap pixmap(width, height);
    // The same yellow as the search box while it holds a word.
    pixmap.fill(QColor(255, 255, 0));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 120, 0));
    // Chevrons pointing down at the buttons.
    for (int x = 6; x + 6 <= width; x += 12) {
        const QPointF points[] = {{x - 4.0, 0.0}, {x + 4.0, 0.0}, {double(x), double(height)}};
        p.drawPolygon(points, 3);
    }
    return pixmap;
}
