/*
 * Holds a port's transmit format as five fields plus a mode, and works in both directions:
 * configureMadiFormat writes the fields for a given mode, while update derives a mode from the
 * fields. The constructor hooks update to each field, so ordinary setters trigger it, whereas
 * whole-format changes write silently. The console rate is kept beside the fields and affects SMUX
 * in Pilotra mode only.
 */
#include "exo/cards/MadiFormat.h"

namespace Quorvel::EXO {

namespace {
// Above this card rate an unknown console rate is taken as 96 kHz.
constexpr unsigned int HighCardSampleRate = 50000;
constexpr std::uint8_t Madi64SignalCount = 64;
constexpr std::uint8_t HighSpeedSignalCount = 32;
} // namespace

// The callbacks capture this, so every object has to build its own; the copy constructor therefore
// delegates here before taking over any values.
MadiFormat::MadiFormat()
    : m_transmitSignalCount(0, [this] { update(); })
    , m_transmitSampleRate(MadiTransmitSampleRate::Rate48k, [this] { update(); })
    , m_autoMode(false, [this] { update(); })
    , m_smuxEnabled(false, [this] { update(); })
    , m_passThroughEnabled(false, [this] { update(); })
{
}

MadiFormat::MadiFormat(const MadiFormat& other)
    : MadiFormat()
{
    copyFrom(other);
}

MadiFormat& MadiFormat::operator=(const MadiFormat& other)
{
    if (this != &other)
        copyFrom(other);
    return *this;
}

void MadiFormat::copyFrom(const MadiFormat& other)
{
    const ConsoleSampleRate rate = other.m_consoleSampleRate;
    const MadiTransmitMode mode = other.m_transmitMode;
    m_consoleSampleRate = ConsoleSampleRate::Unknown;
    m_transmitMode = MadiTransmitMode::Invalid;
    // The mode is still Invalid, so this only stores the rate. It has to come first because
    // configureMadiFormat reads the rate to choose SMUX for Pilotra.
    setConsoleSampleRate(rate, 0);
    configureMadiFormat(mode, 0);
}

bool MadiFormat::pilotraSmux(unsigned int cardSampleRate) const
{
    // A known console rate decides alone. With an unknown one the card rate does: 48000 gives SMUX
    // off, 96000 gives it on, and exactly 50000 still gives off.
    return m_consoleSampleRate == ConsoleSampleRate::Rate96k
           || (m_consoleSampleRate == ConsoleSampleRate::Unknown && cardSampleRate > HighCardSampleRate);
}

void MadiFormat::configureMadiFormat(MadiTransmitMode mode, unsigned int cardSampleRate)
{
    m_transmitMode = mode;
    bool autoMode = true;
    std::uint8_t count = 0;
    MadiTransmitSampleRate rate = MadiTransmitSampleRate::Rate48k;
    bool passThrough = false;
    bool smux = false;

    switch (mode) {
    case MadiTransmitMode::Pilotra:
        autoMode = false;
        count = PilotraSignalCount;
        smux = pilotraSmux(cardSampleRate);
        break;
    case MadiTransmitMode::Madi48K:
        autoMode = false;
        count = Madi64SignalCount;
        break;
    case MadiTransmitMode::Madi96kSmux:
        autoMode = false;
        count = Madi64SignalCount;
        smux = true;
        break;
    case MadiTransmitMode::Madi96HighSpeed:
        autoMode = false;
        count = HighSpeedSignalCount;
        rate = MadiTransmitSampleRate::Rate96k;
        break;
    case MadiTransmitMode::AutoSmux:
        smux = true;
        break;
    case MadiTransmitMode::Passthrough:
        autoMode = false;
        count = PilotraSignalCount;
        passThrough = true;
        break;
    case MadiTransmitMode::Passthrough96kSmux:
        autoMode = false;
        count = PilotraSignalCount;
        passThrough = true;
        smux = true;
        break;
    // Auto arrives here and keeps the starting values: auto mode on, count 0, 48 kHz, SMUX off.
    default:
        break;
    }

    // Written silently, since update would otherwise replace the requested mode with one derived
    // from half-written fields.
    m_autoMode.setSilently(autoMode);
    m_transmitSignalCount.setSilently(count);
    m_transmitSampleRate.setSilently(rate);
    m_passThroughEnabled.setSilently(passThrough);
    m_smuxEnabled.setSilently(smux);
}

bool MadiFormat::setConsoleSampleRate(ConsoleSampleRate rate, unsigned int cardSampleRate)
{
    if (rate == m_consoleSampleRate)
        return false;
    m_consoleSampleRate = rate;
    if (m_transmitMode != MadiTransmitMode::Pilotra)
        return false;
    const bool smux = pilotraSmux(cardSampleRate);
    // Example: Pilotra configured with an unknown console at card rate 48000 has SMUX off, so a
    // change to Rate96k turns it on and returns true. Had the card run at 96000, SMUX would
    // already be on and the result false.
    if (smux == m_smuxEnabled.get() && m_transmitSampleRate.get() == MadiTransmitSampleRate::Rate48k)
        return false;
    m_smuxEnabled.setSilently(smux);
    m_transmitSampleRate.setSilently(MadiTransmitSampleRate::Rate48k);
    return true;
}

bool MadiFormat::validFormatForRack() const
{
    // An unknown console rate counts as not 96 kHz, so SMUX that is on only because of a high card
    // rate fails this test.
    return m_transmitMode == MadiTransmitMode::Pilotra
           && m_smuxEnabled.get() == (m_consoleSampleRate == ConsoleSampleRate::Rate96k);
}

void MadiFormat::update()
{
    const bool smux = m_smuxEnabled.get();
    const bool passThrough = m_passThroughEnabled.get();
    const std::uint8_t count = m_transmitSignalCount.get();
    const MadiTransmitSampleRate rate = m_transmitSampleRate.get();

    // Stays Invalid for combinations no branch accepts, such as 64 signals at 48 kHz with
    // pass-through on.
    MadiTransmitMode mode = MadiTransmitMode::Invalid;
    // In auto mode the signal count and sample rate play no part.
    if (m_autoMode.get()) {
        if (!passThrough)
            mode = smux ? MadiTransmitMode::AutoSmux : MadiTransmitMode::Auto;
    } else if (count == PilotraSignalCount) {
        if (passThrough) {
            mode = smux && rate == MadiTransmitSampleRate::Rate96k ? MadiTransmitMode::Passthrough96kSmux
                                                                   : MadiTransmitMode::Passthrough;
        } else if (rate == MadiTransmitSampleRate::Rate48k) {
            // SMUX is not tested: 57 signals at 48 kHz are Pilotra either way.
            mode = MadiTransmitMode::Pilotra;
        }
    } else if (rate == MadiTransmitSampleRate::Rate96k) {
        if (count == HighSpeedSignalCount && !smux && !passThrough)
            mode = MadiTransmitMode::Madi96HighSpeed;
    } else if (rate == MadiTransmitSampleRate::Rate48k) {
        if (count == Madi64SignalCount && !passThrough)
            mode = smux ? MadiTransmitMode::Madi96kSmux : MadiTransmitMode::Madi48K;
    }
    m_transmitMode = mode;
}

} // namespace Quorvel::EXO
