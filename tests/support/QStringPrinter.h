#pragma once

#include <QString>

#include <ostream>

// Lets GoogleTest print a QString (and so a QStringList) as text in a failure message.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
