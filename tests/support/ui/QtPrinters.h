/*
 * Turns Qt values into text for failure messages. GoogleTest finds a PrintTo overload through the
 * namespace of its argument, so these stand in the global one beside the Qt types.
 */
#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <ostream>

// Readable GoogleTest output for the Qt values the scene tests compare.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// Alpha comes last, on the same 0 to 255 scale: opaque red prints as rgba(255, 0, 0, 255).
inline void PrintTo(const QColor& color, std::ostream* out)
{
    *out << "rgba(" << color.red() << ", " << color.green() << ", " << color.blue() << ", "
         << color.alpha() << ")";
}

inline void PrintTo(const QPointF& point, std::ostream* out)
{
    *out << '(' << point.x() << ", " << point.y() << ')';
}

// The last two numbers are width and height, not the far corner.
inline void PrintTo(const QRectF& rect, std::ostream* out)
{
    *out << '(' << rect.x() << ", " << rect.y() << ", " << rect.width() << ", " << rect.height() << ')';
}
