/*
 * Maps the form's twips to pixels at a zoom of whole sixteenths, and scales fonts and style sheets
 * by the same factor.
 */
#include "twips.h"

#include <QFontInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

Zoom Zoom::fitting(QSize room, QSize formSize)
{
    if (formSize.isEmpty())
        return Zoom();
    // Integer division rounds down: room 1000 by 600 for a form 800 by 600 gives 20 and 16, so
    // zoom 16.
    const int across = room.width() * steps / formSize.width();
    const int down = room.height() * steps / formSize.height();
    return Zoom(std::min(across, down));
}

int Zoom::toPixels(int twips) const
{
    const int scaledTwips = twipsPerPixel * steps;
    // 1500 twips at 20 sixteenths: 1500 × 20 / 240 = 125 pixels.
    return int(std::lround(double(twips) * sixteenths / scaledTwips));
}

QRect Zoom::toPixels(const Rect& rect) const
{
    const int left = toPixels(rect.left);
    const int top = toPixels(rect.top);
    return {left, top, toPixels(rect.left + rect.width) - left, toPixels(rect.top + rect.height) - top};
}

QFont Zoom::font(const QFont& base) const
{
    if (sixteenths == steps)
        return base;
    QFont zoomed = base;
    // A 16-pixel font at 9 sixteenths becomes 9 pixels; odd products round down.
    zoomed.setPixelSize(std::max(1, QFontInfo(base).pixelSize() * sixteenths / steps));
    return zoomed;
}

QString Zoom::styleSheet(const QString& sheet) const
{
    if (sixteenths == steps)
        return sheet;
    static const QRegularExpression length(QStringLiteral("(\\d+(?:\\.\\d+)?)(px|pt)\\b"));
    QString zoomed;
    qsizetype done = 0;
    for (auto matches = length.globalMatch(sheet); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        // At 9 sixteenths, 1px becomes 0.5625 and is rounded up to 1; 0px stays 0, and pt values
        // keep their fraction.
        const double value = match.captured(1).toDouble() * factor();
        // A line stays at least a pixel wide.
        const QString scaled = match.captured(2) == u"px" ? QString::number(value > 0 ? std::max(1L, std::lround(value)) : 0)
                                                          : QString::number(value);
        zoomed += sheet.mid(done, match.capturedStart() - done) + scaled + match.captured(2);
        done = match.capturedEnd();
    }
    return zoomed + sheet.mid(done);
}
