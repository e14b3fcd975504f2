#include "core/processing/Passband.h"

#include "common/BatchedConnection.h"
#include "common/ClampToRange.h"
#include "core/console/IConsoleState.h"
#include "core/console/PassbandCopyScope.h"
#include "core/processing/BlockLoadScope.h"

#include <QMutexLocker>
#include <QThread>

#include <cmath>

namespace KestruneCore {

using Kestrune::Common::BatchedConnection;

namespace {

using Kestrune::Common::ValueChangeReason;

// ln 2 as the corners are computed with it.
constexpr float Ln2 = 0.6931472f;

// Bank of the modes from MultiBandCompressor on; every other mode uses bank 0.
constexpr quint8 BankOfMode[] = {1, 2, 3, 2, 1, 3};

struct CornerPair
{
    float highPass;
    float lowPass;
};

// The crossover's multiband-compressor bank starts at 130 Hz / 1 kHz and its de-esser bank
// at 5 kHz / 10 kHz; every other bank of a dynamics pass-band starts at the full range.
constexpr CornerPair FullRange{Passband::DefaultHighPassFrequency, Passband::DefaultLowPassFrequency};
constexpr CornerPair CrossoverBanks[Passband::BankCount] = {FullRange, {130.0f, 1000.0f}, FullRange, {5000.0f, 10000.0f}};

} // namespace

Passband::Passband(IConsoleState* consoleState, PassbandType type, quint16 channelNumber, ChannelType channelType,
                   const Common::OscAddress& address, float minimumFrequency, float maximumFrequency, QObject* parent)
    : IPassband(consoleState, blockLoadScope(channelType), parent)
    , m_type(type)
    , m_channelNumber(channelNumber)
    , m_channelType(channelType)
    , m_address(address)
    , m_minimumFrequency(minimumFrequency)
    , m_maximumFrequency(maximumFrequency)
{
    m_highPassFrequencies.fill(DefaultHighPassFrequency);
    m_lowPassFrequencies.fill(DefaultLowPassFrequency);
    // Automatic: when a recall ends on its worker thread the staged corners are applied
    // here, after the recall's own writes and, in the same call batch, after the handlers
    // of their change notices.
    if (consoleState)
        BatchedConnection::connect(consoleState, &IConsoleState::snapshotLoadEnds, this,
                                   &Passband::finalizeSnapshotLoad);
}

PassbandType Passband::type() const
{
    return m_type;
}

quint16 Passband::channelNumber() const
{
    return m_channelNumber;
}

ChannelType Passband::channelType() const
{
    return m_channelType;
}

PassbandMode Passband::passbandMode() const
{
    return m_type == PassbandType::ChannelFilters ? PassbandMode::Filters : m_mode;
}

void Passband::setPassbandMode(PassbandMode mode)
{
    if (mode == m_mode && !forceUpdate())
        return;
    m_mode = mode;
    if (mode == PassbandMode::Unset)
        return;
    highPassFilterFrequencyProperty.notifyObservers(highPassFilterFrequencyPropertyGetter(), ValueChangeReason::Refresh);
    lowPassFilterFrequencyProperty.notifyObservers(lowPassFilterFrequencyPropertyGetter(), ValueChangeReason::Refresh);
}

float Passband::minimumCenterFrequency() const
{
    return centerFrequency() / highPassFilterFrequencyPropertyGetter() * m_minimumFrequency;
}

float Passband::maximumCenterFrequency() const
{
    return centerFrequency() / lowPassFilterFrequencyPropertyGetter() * m_maximumFrequency;
}

void Passband::setHighPassFilterEnabledStateTo(bool enabled)
{
    highPassFilterEnabledProperty.setValue(enabled, forceUpdate(), ValueChangeReason::Direct);
}

void Passband::setLowPassFilterEnabledStateTo(bool enabled)
{
    lowPassFilterEnabledProperty.setValue(enabled, forceUpdate(), ValueChangeReason::Direct);
}

void Passband::setHighPassFilterFrequency(float frequency)
{
    highPassFilterFrequencyProperty.setValue(frequency, forceUpdate(), ValueChangeReason::Direct);
}

void Passband::setLowPassFilterFrequency(float frequency)
{
    lowPassFilterFrequencyProperty.setValue(frequency, forceUpdate(), ValueChangeReason::Direct);
}

float Passband::centerFrequency() const
{
    return std::sqrt(highPassFilterFrequencyPropertyGetter() * lowPassFilterFrequencyPropertyGetter());
}

void Passband::setCenterFrequency(float frequency)
{
    setCenterFrequencyHavingBandwidth(frequency,
                                      lowPassFilterFrequencyPropertyGetter() / highPassFilterFrequencyPropertyGetter());
}

float Passband::bandwidthInOctaves() const
{
    return std::log(lowPassFilterFrequencyPropertyGetter() / highPassFilterFrequencyPropertyGetter()) / Ln2;
}

void Passband::setBandwidthInOctaves(float octaves)
{
    setCenterFrequencyHavingBandwidth(centerFrequency(), std::pow(2.0f, octaves));
}

// At an edge of the range the band is shifted, keeping its width, rather than squeezed: the
// corner outside the range is left to the clamp of its setter.
void Passband::setCenterFrequencyHavingBandwidth(float center, float ratio)
{
    float highPass = std::sqrt(center * center / ratio);
    float lowPass = m_minimumFrequency > highPass ? m_minimumFrequency * ratio : std::sqrt(center * ratio * center);
    if (lowPass > m_maximumFrequency)
        highPass = m_maximumFrequency / ratio;
    highPassFilterFrequencyProperty.setValue(highPass, false, ValueChangeReason::Direct);
    lowPassFilterFrequencyProperty.setValue(lowPass, false, ValueChangeReason::Direct);
}

void Passband::copy(const Kestrune::Core::ICopyablePassband& source, const Kestrune::Core::PassbandCopyScope& scope)
{
    if (&source == static_cast<const Kestrune::Core::ICopyablePassband*>(this) || !scope)
        return;
    highPassFilterEnabledProperty.setValue(source.highPassFilterEnabled(), false, ValueChangeReason::Copy);
    highPassFilterFrequencyProperty.setValue(source.highPassFilterFrequency(), false, ValueChangeReason::Copy);
    lowPassFilterEnabledProperty.setValue(source.lowPassFilterEnabled(), false, ValueChangeReason::Copy);
    lowPassFilterFrequencyProperty.setValue(source.lowPassFilterFrequency(), false, ValueChangeReason::Copy);
}

// A high-pass corner never stays above the low-pass one: it pushes it up.
bool Passband::highPassFilterFrequencyPropertySetter(const float& frequency)
{
    const float clamped = Kestrune::Common::clampToRange(frequency, m_minimumFrequency, m_maximumFrequency);
    const quint8 bank = getCurrentDataIndexToWrite();
    m_highPassFrequencies[bank] = clamped;
    if (clamped > m_lowPassFrequencies[bank])
        lowPassFilterFrequencyProperty.setValue(clamped, false, pushReason());
    return true;
}

float Passband::highPassFilterFrequencyPropertyGetter() const
{
    return m_highPassFrequencies[getCurrentDataIndex()];
}

// A low-pass corner never stays below the high-pass one: it pushes it down.
bool Passband::lowPassFilterFrequencyPropertySetter(const float& frequency)
{
    const float clamped = Kestrune::Common::clampToRange(frequency, m_minimumFrequency, m_maximumFrequency);
    const quint8 bank = getCurrentDataIndexToWrite();
    m_lowPassFrequencies[bank] = clamped;
    if (m_highPassFrequencies[bank] > clamped)
        highPassFilterFrequencyProperty.setValue(clamped, false, pushReason());
    return true;
}

float Passband::lowPassFilterFrequencyPropertyGetter() const
{
    return m_lowPassFrequencies[getCurrentDataIndex()];
}

bool Passband::highPassFilterEnabled() const
{
    return highPassFilterEnabledProperty.value();
}

bool Passband::lowPassFilterEnabled() const
{
    return lowPassFilterEnabledProperty.value();
}

float Passband::highPassFilterFrequency() const
{
    return highPassFilterFrequencyProperty.value();
}

float Passband::lowPassFilterFrequency() const
{
    return lowPassFilterFrequencyProperty.value();
}

Common::OscAddress Passband::address() const
{
    return m_address;
}

// The mode stays: it belongs to the owner.
void Passband::setDefaults()
{
    IPassband::setDefaults();
    m_highPassFrequencies[0] = DefaultHighPassFrequency;
    m_lowPassFrequencies[0] = DefaultLowPassFrequency;
    switch (m_type) {
    case PassbandType::ChannelFilters:
        highPassFilterEnabledProperty.setValue(false, false, ValueChangeReason::Direct);
        lowPassFilterEnabledProperty.setValue(false, false, ValueChangeReason::Direct);
        break;
    case PassbandType::Crossover:
    case PassbandType::KeyFilter:
        for (quint8 bank = 1; bank < BankCount; ++bank) {
            const CornerPair pair = m_type == PassbandType::Crossover ? CrossoverBanks[bank] : FullRange;
            m_highPassFrequencies[bank] = pair.highPass;
            m_lowPassFrequencies[bank] = pair.lowPass;
        }
        break;
    }
    highPassFilterFrequencyProperty.notifyObservers(highPassFilterFrequencyPropertyGetter(), ValueChangeReason::Refresh);
    lowPassFilterFrequencyProperty.notifyObservers(lowPassFilterFrequencyPropertyGetter(), ValueChangeReason::Refresh);
}

quint8 Passband::getIndexForMode(PassbandMode mode)
{
    const int index = int(mode) - int(PassbandMode::MultiBandCompressor);
    if (index < 0 || index >= int(sizeof(BankOfMode)))
        return 0;
    return BankOfMode[index];
}

quint8 Passband::getCurrentDataIndex() const
{
    return getIndexForMode(passbandMode());
}

quint8 Passband::getCurrentDataIndexToWrite()
{
    if (m_applyingStaged.load() == QThread::currentThread())
        return getCurrentDataIndex();
    if (consoleState() && consoleState()->snapshotLoading() && m_type != PassbandType::ChannelFilters) {
        if (!m_latched)
            latchCurrentBank();
        return 0;
    }
    return getCurrentDataIndex();
}

// The corner one corner pushes is announced as the push's cause was: applied staged
// corners are a recall's own values.
ValueChangeReason Passband::pushReason() const
{
    return m_applyingStaged.load() == QThread::currentThread() ? ValueChangeReason::DataLoad
                                                               : ValueChangeReason::Direct;
}

void Passband::latchCurrentBank()
{
    QMutexLocker locker(&m_stagingLock);
    if (m_latched || m_type == PassbandType::ChannelFilters)
        return;
    const quint8 bank = getIndexForMode(m_mode);
    m_highPassFrequencies[0] = m_highPassFrequencies[bank];
    m_lowPassFrequencies[0] = m_lowPassFrequencies[bank];
    m_latched = true;
}

// Nothing calls this: the first staged write latches by itself.
void Passband::prepareForSnapshotLoad()
{
    latchCurrentBank();
}

// The staged corners go to the shown bank even should another recall have marked the console
// as loading meanwhile: through the setters they would otherwise land in bank 0 again, onto
// themselves, and the latch would be cleared with nothing applied. They are announced as the
// recall's own values: they reach the live record only, as every other recalled value does.
void Passband::finalizeSnapshotLoad()
{
    if (!m_latched)
        return;
    if (m_type != PassbandType::ChannelFilters) {
        m_applyingStaged.store(QThread::currentThread());
        highPassFilterFrequencyProperty.setValue(m_highPassFrequencies[0], forceUpdate(), ValueChangeReason::DataLoad);
        lowPassFilterFrequencyProperty.setValue(m_lowPassFrequencies[0], forceUpdate(), ValueChangeReason::DataLoad);
        m_applyingStaged.store(nullptr);
    }
    m_latched = false;
}

} // namespace KestruneCore
