#pragma once

#include "exo/ExoCardInterfaces.h"
#include "exo/ExoSlot.h"
#include "exo/IExoCardFactory.h"
#include "exo/ISingleExoCardFactory.h"
#include "exo/cards/ILibraryExoCard.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace Quorvel::EXO {

// The one-shot factory a slot hands to its listener with an offer: `create` builds the
// card through the slot's card factory and installs it in the slot.
template<typename ICard, typename IListener>
class SingleExoCardFactoryImpl : public ISingleExoCardFactory<ICard, IListener>
{
public:
    SingleExoCardFactoryImpl(ExoSlot* slot, ExoCardType type, std::uint8_t version, std::string fpgaDate,
                             std::shared_ptr<IExoMessageQueue> queue, std::shared_ptr<IExoCardFactory> cardFactory)
        : m_slot(slot)
        , m_type(type)
        , m_version(version)
        , m_fpgaDate(std::move(fpgaDate))
        , m_queue(std::move(queue))
        , m_cardFactory(std::move(cardFactory))
    {
    }

    ExoCardType type() const override { return m_type; }

    std::shared_ptr<ICard> create(std::shared_ptr<IListener> listener) override
    {
        if (!m_cardFactory)
            return nullptr;
        std::shared_ptr<ICard> card;
        // The generic and MADI cards are made for the code itself.
        if constexpr (std::is_same_v<ICard, IGenericExoCard> || std::is_same_v<ICard, IExoMadiCard>)
            card = m_cardFactory->create(m_type, m_version, m_fpgaDate, listener, m_queue);
        else
            card = m_cardFactory->create(m_version, m_fpgaDate, listener, m_queue);
        if (auto libraryCard = std::dynamic_pointer_cast<ILibraryExoCard>(card); libraryCard && m_slot)
            m_slot->installCard(std::move(libraryCard));
        return card;
    }

private:
    ExoSlot* m_slot;
    ExoCardType m_type;
    std::uint8_t m_version;
    std::string m_fpgaDate;
    std::shared_ptr<IExoMessageQueue> m_queue;
    std::shared_ptr<IExoCardFactory> m_cardFactory;
};

} // namespace Quorvel::EXO
