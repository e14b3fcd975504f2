#pragma once

#include "core/io/ExoSlotNumber.h"
#include "core/io/SyncSourceOption.h"

#include <QString>

#include <QtGlobal>

#include <memory>

namespace Kestrune {

class IExoStatusListener;

// The expansion-card controller: drives the cards of the two EXO slots from the engine
// thread and hands them the bytes the engine relays from their serial links.
class IExoController
{
public:
    virtual ~IExoController() = default;

    // Builds the slots and starts following their cards.
    virtual void open() = 0;
    // Stops the controller's work; safe to call again.
    virtual void close() = 0;
    // Whether that source can clock the console now: the EXO sources only with a card
    // that can supply a clock in their slot.
    virtual bool syncSourceCanBeSet(SyncSourceOption option) = 0;
    // Returns at once; the cards are told later in the controller's own thread.
    virtual void setSyncSource(SyncSourceOption option) = 0;
    // Listeners that no longer exist are skipped.
    virtual void registerStatusListener(std::weak_ptr<IExoStatusListener> listener) = 0;
    // Bytes for the card in slot 0 or 1; other slots are ignored.
    virtual void receiveExoData(quint8 slot, const quint8* data, int length) = 0;

    // Requests of the interface, callable from any thread: each returns at once and the
    // slot's card is dealt with later in the controller's own thread.
    virtual void disconnectCard(ExoSlotNumber slot) = 0;
    virtual void requestCardStatus(ExoSlotNumber slot) = 0;
    virtual void updateExoCardFirmwareIfNeeded(ExoSlotNumber slot) = 0;
    virtual void updateExoCardTivaFirmwareTo(ExoSlotNumber slot, const QString& file) = 0;
    virtual void updateExoCardFpgaFirmwareTo(ExoSlotNumber slot, const QString& file) = 0;
    virtual void conformSlotToHardware(ExoSlotNumber slot) = 0;
    // Forgets what the session holds for the slot's port, at once in the caller's thread;
    // slots other than 0 and 1 are ignored.
    virtual void resetSlotData(ExoSlotNumber slot) = 0;
};

} // namespace Kestrune
