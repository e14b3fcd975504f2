/*
 * Hands out gang colours by moving a position through a fixed table, which keeps its place between
 * calls.
 */
#include "ui/strip/GangColorProvider.h"

#include <array>

namespace UserInterface {

namespace {

// The last entry is written in the short form.
const std::array<const char*, GangColorProvider::ColorCount> Colors = {
    "#ff8a8a", "#ade96d", "#d68100", "#79f6df", "#ef4dcc", "#fad900", "#884def", "#ab943b", "#add9ff", "#3aa932",
    "#8a000b", "#e261ff", "#001d6b", "#376b00", "#66ffc7", "#a80000", "#403dff", "#d2ff3d", "#ffbb3d", "#cfe"};

} // namespace

GangColorProvider::GangColorProvider(QObject* parent)
    : QObject(parent)
{
}

QString GangColorProvider::colorAt(int index)
{
    return index >= 0 && index < ColorCount ? QString::fromLatin1(Colors[static_cast<std::size_t>(index)])
                                            : QString();
}

QString GangColorProvider::getColorForNewGang(const QStringList& colorsInUse)
{
    if (colorsInUse.isEmpty()) {
        // With no colours in use the table starts over.
        m_index = 0;
    } else if (colorsInUse.size() == ColorCount) {
        // Wraps at the end: position 19 goes on to 0.
        m_index = static_cast<quint16>((m_index + 1) % ColorCount);
    } else {
        // The current position is tried first, so a colour freed since the last pick is given
        // again.
        while (colorsInUse.contains(colorAt(m_index), Qt::CaseSensitive)) {
            m_index = static_cast<quint16>((m_index + 1) % ColorCount);
            // Ends the search even if everything is taken: from 18, with 18 and 19 in use, it
            // gives entry 0 unchecked.
            if (m_index == 0)
                break;
        }
    }
    return colorAt(m_index);
}

quint16 GangColorProvider::index() const
{
    return m_index;
}

} // namespace UserInterface
