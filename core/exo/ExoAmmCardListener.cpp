/*
 * Shows the share an automixer card reports for a channel on that channel's meter. The constructor
 * works out the meter ids once, so a report needs only a map lookup and a query to the meter
 * store. The other reports are accepted and ignored.
 */
#include "core/exo/ExoAmmCardListener.h"

#include "core/console/IMeter.h"
#include "core/console/IMeterStore.h"

#include <QHash>
#include <QString>

namespace Kestrune::Core {

namespace {
// The automixer card serves the first 64 input channels.
constexpr quint16 AutomixerChannelCount = 64;
const char* const AutomixerMeterAddress = "/channel/%1/amm/meter";
} // namespace

ExoAmmCardListener::ExoAmmCardListener(std::shared_ptr<ExoCardState> card,
                                       std::vector<std::shared_ptr<HardwareDevice>> devices,
                                       std::shared_ptr<IMeterStore> meterStore)
    : FixedHardwareExoCardListener(std::move(card), std::move(devices))
    , m_meterStore(std::move(meterStore))
{
    m_meterIds.max_load_factor(1.0f);
    // The id is the hash of the finished address, for example "/channel/5/amm/meter" for channel
    // 5. The seed is fixed at 0 so that the same address gives the same id as elsewhere in the
    // process.
    for (quint16 channel = 0; channel < AutomixerChannelCount; ++channel)
        m_meterIds.emplace(channel, qHash(QString::fromLatin1(AutomixerMeterAddress).arg(channel), 0));
}

void ExoAmmCardListener::channelWeightChanged(std::uint8_t, int)
{
}

void ExoAmmCardListener::channelGroupAssignmentChanged(std::uint8_t, Quorvel::EXO::AmmGroupAssign)
{
}

void ExoAmmCardListener::channelShareChanged(std::uint8_t channel, std::uint8_t share)
{
    const auto id = m_meterIds.find(channel);
    // Channels from 64 up have no entry and are dropped here.
    if (id == m_meterIds.end() || !m_meterStore)
        return;
    // The store hands out a weak pointer, so a meter that is gone is skipped.
    if (const std::shared_ptr<KestruneCore::IMeter> meter = m_meterStore->findMeterFor(id->second).lock())
        meter->setValueAndPeak(share, 0);
}

void ExoAmmCardListener::channelBypassChanged(std::uint8_t, bool)
{
}

void ExoAmmCardListener::noiseFloorChanged(Quorvel::EXO::AmmGroup, int)
{
}

} // namespace Kestrune::Core
