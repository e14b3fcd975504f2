/*
 * Keeps one MADI port's state and forwards transmit changes to its MadiFormat, which works out the
 * mode.
 */
#include "exo/cards/MadiPortData.h"

namespace Quorvel::EXO {

MadiPortData::MadiPortData(MadiPort port)
    : m_port(port)
{
}

void MadiPortData::configureMadiFormat(MadiTransmitMode mode, unsigned int cardSampleRate)
{
    m_format.configureMadiFormat(mode, cardSampleRate);
}

bool MadiPortData::setConsoleSampleRate(ConsoleSampleRate rate, unsigned int cardSampleRate)
{
    return m_format.setConsoleSampleRate(rate, cardSampleRate);
}

void MadiPortData::setTransmitMode(bool autoMode, std::uint8_t signalCount, MadiTransmitSampleRate rate)
{
    // Each setter may re-derive the mode, so it is final only after the third. From Auto to 57
    // signals at 48 kHz it passes through Invalid, while the count is still 0, before reaching
    // Pilotra.
    m_format.setAutoMode(autoMode);
    m_format.setTransmitSignalCount(signalCount);
    m_format.setTransmitSampleRate(rate);
}

void MadiPortData::setSmuxEnabled(bool on)
{
    if (on != m_format.smuxEnabled())
        m_format.setSmuxEnabled(on);
}

void MadiPortData::setPassThroughEnabled(bool on)
{
    if (on != m_format.passThroughEnabled())
        m_format.setPassThroughEnabled(on);
}

} // namespace Quorvel::EXO
