/*
 * Turns a core device into a CardModel, in one of two ways. Stage racks are walked slot by slot
 * after a fixed table, so that empty slots get a row too; other devices get a row for each live
 * card they list, headphone cards excepted. A device that is gone gives an empty model, not null.
 */
#include "ui/io/CardModelFactory.h"

#include "core/io/ICard.h"
#include "core/io/IIODevice.h"
#include "ui/io/CardModel.h"
#include "ui/io/ICardFactory.h"

namespace UserInterface {

using Kestrune::Core::CardType;
using Kestrune::Core::DeviceType;

namespace {

// The first pairedSlots of the cardSlots take an output card beside the input card; the rest hold
// one card. markHalfEmpty is handed on to the card factory for the paired slots.
struct RackLayout
{
    DeviceType type;
    int cardSlots;
    int pairedSlots;
    bool markHalfEmpty;
};

// The card slots of each stage rack; a paired slot i holds input card i and output card
// i + OutputCardOffset.
constexpr RackLayout RackLayouts[] = {
    {DeviceType::StageboxK1, 4, 2, false}, {DeviceType::StageboxK2, 6, 4, false},
    {DeviceType::StageboxK3, 7, 7, false}, {DeviceType::StageboxK4, 4, 4, true},
    {DeviceType::StageboxK5, 2, 2, true},  {DeviceType::StageboxK6, 7, 7, false},
};
// Slot 0 pairs cards 0 and 7, slot 6 pairs cards 6 and 13. No layout has more than 7 slots, so
// input and output numbers do not overlap; a longer rack would break that.
constexpr unsigned short OutputCardOffset = 7;
// An A-Net output card this large fills the next slot as well.
constexpr int WideAnetOutputs = 16;

// Null means the device is not a rack and takes the ordinary path. The result points into the
// constant table and stays valid.
const RackLayout* rackLayoutFor(DeviceType type)
{
    for (const RackLayout& layout : RackLayouts) {
        if (layout.type == type)
            return &layout;
    }
    return nullptr;
}

} // namespace

CardModelFactory::CardModelFactory(ICardFactory* cardFactory, QObject* parent)
    : QObject(parent)
    , m_cardFactory(cardFactory)
{
}

CardModel* CardModelFactory::createCardModelForDevice(const std::weak_ptr<KestruneCore::IIODevice>& device,
                                                      QObject* parent)
{
    QList<Card*> cards;
    const auto core = device.lock();
    if (!core)
        return new CardModel(cards, parent);

    if (const RackLayout* rack = rackLayoutFor(core->deviceType())) {
        // Set while the previous slot's output card also covers the current slot.
        bool slotClaimed = false;
        for (int slot = 0; slot < rack->cardSlots; ++slot) {
            const auto number = static_cast<unsigned short>(slot);
            if (slot < rack->pairedSlots && !slotClaimed) {
                // Core numbers start at 0 and displayed ones at 1: slot 2 reads cards 2 and 9 and
                // shows them as 3 and 10.
                Card* card = m_cardFactory->createRackCardFor(
                    static_cast<quint16>(slot + 1), static_cast<quint16>(slot + 1 + OutputCardOffset),
                    core->cardWithNumber(number), core->cardWithNumber(number + OutputCardOffset),
                    rack->markHalfEmpty, parent);
                cards << card;
                // Decided from the finished card, so the row must be made first. If slot 0 of a
                // StageboxK2 is claimed this way, slot 1 gets a row with its input card only and
                // slot 2 is paired again.
                slotClaimed = card->outputCardType() == CardTypeClass::AviomAnetCard
                              && card->receiverSocketModel()->rowCount() == WideAnetOutputs;
                continue;
            }
            // A claim reaches one slot only, so it ends here.
            slotClaimed = false;
            cards << m_cardFactory->createRackCardFor(static_cast<quint16>(slot + 1), core->cardWithNumber(number),
                                                      parent);
        }
        return new CardModel(cards, parent);
    }

    for (std::size_t index = 0; index < core->count(); ++index) {
        const std::weak_ptr<KestruneCore::ICard> card = core->cardAt(index);
        const auto coreCard = card.lock();
        // Skipped cards leave no empty row, unlike the slots of a rack.
        if (!coreCard || coreCard->cardType() == CardType::HeadphoneCard)
            continue;
        cards << m_cardFactory->createCardFor(core->deviceType(), card, parent);
    }
    return new CardModel(cards, parent);
}

} // namespace UserInterface
