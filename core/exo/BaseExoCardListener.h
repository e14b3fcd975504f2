#pragma once

#include "core/exo/ExoCardState.h"
#include "core/io/IExoCardHardwareProvider.h"

#include "exo/cards/ExoSyncSource.h"

#include <memory>
#include <utility>

namespace Kestrune::Core {

// What every card listener does with the reports all cards make: it writes them into the
// slot's card state. `Listener` is the card library's listener interface of one card kind;
// the listener also hands out the hardware the card offers. Runs in the thread that pumps
// the card library.
template <typename Listener>
class BaseExoCardListener : public Listener, public IExoCardHardwareProvider
{
public:
    explicit BaseExoCardListener(std::shared_ptr<ExoCardState> card)
        : m_card(std::move(card))
    {
    }

    void inputSamplerateChanged(std::uint8_t port, std::uint32_t rate) override
    {
        m_card->setInputSamplerate(port, rate);
    }

    // Only the port goes on; the card state warns about the port.
    void invalidInputSamplerate(std::uint8_t port, std::uint32_t) override { m_card->notifyInvalidInputSamplerate(port); }

    void syncSourceChanged(Quorvel::EXO::ExoSyncSource source, bool automatic) override
    {
        const auto current = Quorvel::EXO::ExoSyncSource(m_card->syncSource());
        if (current == source && m_card->autoSwitchSyncSource() == automatic)
            return;
        m_card->log(Quorvel::EXO::LogLevel::Info)
            << "EXO card reports sync source change from " << Quorvel::EXO::SyncSourceToString(current) << " to "
            << Quorvel::EXO::SyncSourceToString(source) << ". Auto flag is set to: " << automatic;
        m_card->setSyncSource(source, automatic);
    }

    void clockLockedToFrameChanged(std::uint8_t port, bool locked) override
    {
        m_card->setClockLockedToFrame(port, locked);
    }

    void backplaneRateChanged(Quorvel::EXO::BackplaneRate rate) override { m_card->setBackplaneRate(rate); }

protected:
    const std::shared_ptr<ExoCardState>& card() const { return m_card; }

private:
    const std::shared_ptr<ExoCardState> m_card;
};

} // namespace Kestrune::Core
