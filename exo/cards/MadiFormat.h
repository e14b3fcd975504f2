#pragma once

#include "exo/cards/ConsoleSampleRate.h"
#include "exo/cards/MadiTransmitMode.h"
#include "exo/cards/MadiTransmitSampleRate.h"
#include "exo/cards/ObservableValue.h"

#include <cstdint>

namespace Quorvel::EXO {

// The transmit format of one MADI port. The transmit mode is derived from the five
// format fields whenever a setter changes one of them, or configured as a whole.
class MadiFormat
{
public:
    // Pilotra mode carries 57 signals, not 56 or 64.
    static constexpr std::uint8_t PilotraSignalCount = 57;

    MadiFormat();
    // A copy re-creates the format from the source's console rate and mode, with its own
    // callbacks.
    MadiFormat(const MadiFormat& other);
    MadiFormat& operator=(const MadiFormat& other);

    // Sets every field for `mode`; `cardSampleRate` (Hz) matters to Pilotra mode only.
    void configureMadiFormat(MadiTransmitMode mode, unsigned int cardSampleRate);
    // True when the format changed in a way the card must be told.
    bool setConsoleSampleRate(ConsoleSampleRate rate, unsigned int cardSampleRate);

    void setTransmitSignalCount(std::uint8_t count) { m_transmitSignalCount.set(count); }
    void setTransmitSampleRate(MadiTransmitSampleRate rate) { m_transmitSampleRate.set(rate); }
    void setAutoMode(bool on) { m_autoMode.set(on); }
    void setSmuxEnabled(bool on) { m_smuxEnabled.set(on); }
    void setPassThroughEnabled(bool on) { m_passThroughEnabled.set(on); }

    ConsoleSampleRate consoleSampleRate() const { return m_consoleSampleRate; }
    MadiTransmitMode transmitMode() const { return m_transmitMode; }
    std::uint8_t transmitSignalCount() const { return m_transmitSignalCount.get(); }
    MadiTransmitSampleRate transmitSampleRate() const { return m_transmitSampleRate.get(); }
    bool autoMode() const { return m_autoMode.get(); }
    bool smuxEnabled() const { return m_smuxEnabled.get(); }
    bool passThroughEnabled() const { return m_passThroughEnabled.get(); }

    // Pilotra with SMUX on exactly when the console runs at 96 kHz.
    bool validFormatForRack() const;
    // Re-derives the transmit mode from the fields.
    void update();

private:
    bool pilotraSmux(unsigned int cardSampleRate) const;
    void copyFrom(const MadiFormat& other);

    ConsoleSampleRate m_consoleSampleRate = ConsoleSampleRate::Unknown;
    MadiTransmitMode m_transmitMode = MadiTransmitMode::Invalid;
    ObservableValue<std::uint8_t> m_transmitSignalCount;
    ObservableValue<MadiTransmitSampleRate> m_transmitSampleRate;
    ObservableValue<bool> m_autoMode;
    ObservableValue<bool> m_smuxEnabled;
    ObservableValue<bool> m_passThroughEnabled;
};

} // namespace Quorvel::EXO
