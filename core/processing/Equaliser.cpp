/*
 * Holds one channel's equaliser: an on/off switch, the bands, the pass-band and the output source.
 * The switch lives in enabledProperty, while flatten and copy hand the work on to the bands, which
 * are borrowed pointers fixed at construction. Copying reads the other equaliser through the
 * read-only ICopyableEqualiser view, where the number of a target band picks the source band.
 */
#include "core/processing/Equaliser.h"

#include "core/console/EqualiserCopyScope.h"
#include "core/console/ICopyLimitReporter.h"
#include "core/io/IAudioSource.h"
#include "core/processing/BlockLoadScope.h"
#include "core/processing/IEqualiserBand.h"

namespace KestruneCore {

using Kestrune::Common::ValueChangeReason;

Equaliser::Equaliser(IConsoleState* consoleState, quint16 engineChannelId, quint16 channelNumber,
                     ChannelType channelType, const std::vector<IEqualiserBand*>& bands, IPassband* passband,
                     std::unique_ptr<Kestrune::Core::IAudioSource>&& outputSignals, QObject* parent)
    : IEqualiser(consoleState, blockLoadScope(channelType), parent)
    , m_engineChannelId(engineChannelId)
    , m_channelNumber(channelNumber)
    , m_channelType(channelType)
    , m_bands(bands)
    , m_passband(passband)
    , m_outputSignals(std::move(outputSignals))
{
}

// Defined here, where IAudioSource is a complete type, because the unique_ptr member deletes one.
// The bands must not be touched on destruction: they belong to the parent and may already be gone.
Equaliser::~Equaliser() = default;

quint16 Equaliser::engineChannelId() const
{
    return m_engineChannelId;
}

quint16 Equaliser::channelNumber() const
{
    return m_channelNumber;
}

ChannelType Equaliser::channelType() const
{
    return m_channelType;
}

void Equaliser::setEnabled(bool enabled)
{
    enabledProperty.setValue(enabled, forceUpdate(), ValueChangeReason::Direct);
}

// The switch and the filters stay.
void Equaliser::flatten()
{
    for (IEqualiserBand* band : m_bands)
        band->flatten();
}

const std::vector<IEqualiserBand*>& Equaliser::equaliserBands() const
{
    return m_bands;
}

IEqualiserBand* Equaliser::band(quint16 index) const
{
    // An index past the end gives null: with four bands, index 3 is the last that yields one.
    // copyableBand passes that null on, and copy tests for it.
    return index < m_bands.size() ? m_bands[index] : nullptr;
}

IPassband* Equaliser::passband() const
{
    return m_passband;
}

Kestrune::Core::IAudioSource* Equaliser::outputSignals() const
{
    return m_outputSignals.get();
}

// A band whose dynamics could not follow the source (the console limits refused the slot)
// is reported once; the rest of the band is copied all the same.
void Equaliser::copy(const Kestrune::Core::ICopyableEqualiser& source, const Kestrune::Core::EqualiserCopyScope& scope,
                     Kestrune::Core::ICopyLimitReporter* reporter)
{
    if (&source == static_cast<const Kestrune::Core::ICopyableEqualiser*>(this) || !scope)
        return;
    enabledProperty.setValue(source.enabled(), false, ValueChangeReason::Copy);
    for (IEqualiserBand* band : m_bands) {
        // Null means that the source has no band of this number; the target band then keeps its
        // settings.
        const Kestrune::Core::ICopyableEqualiserBand* sourceBand = source.copyableBand(band->bandNumber());
        if (!sourceBand)
            continue;
        band->copy(*sourceBand);
        // Compared after the copy, because only then is it known whether the switch was taken. Two
        // bands that differ lead to two calls.
        if (reporter && band->dynamicsEnabled() != sourceBand->dynamicsEnabled())
            reporter->informEqualiserDynamicsCanNotBeEnabled();
    }
}

bool Equaliser::enabled() const
{
    return enabledProperty.value();
}

quint16 Equaliser::bandCount() const
{
    return static_cast<quint16>(m_bands.size());
}

const Kestrune::Core::ICopyableEqualiserBand* Equaliser::copyableBand(quint16 index) const
{
    return band(index);
}

// The bands and the filters are left as they are.
void Equaliser::setDefaults()
{
    IEqualiser::setDefaults();
    enabledProperty.setValue(false, forceUpdate(), ValueChangeReason::Direct);
}

} // namespace KestruneCore
