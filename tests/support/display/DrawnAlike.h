#pragma once

#include <QImage>

#include <cstdlib>

// Whether two grabs show the same drawing: every pixel alike within the tolerance in each
// colour channel. Text is anti-aliased a little differently from frame to frame, so equal
// drawings need not be equal bytes.
inline bool drawnAlike(const QImage& a, const QImage& b, int tolerance = 16)
{
    if (a.size() != b.size() || a.isNull())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance
                || std::abs(qBlue(p) - qBlue(q)) > tolerance)
                return false;
        }
    }
    return true;
}
