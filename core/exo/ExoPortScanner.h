#pragma once

#include "core/exo/ExoCardCreationSteps.h"
#include "core/exo/IExoHardwareConformer.h"
#include "core/exo/IMadiCardConformer.h"
#include "core/io/ConformType.h"
#include "core/io/ExoV2424CardOperationMode.h"
#include "core/io/IExoPortScanner.h"
#include "core/io/MadiTransmitMode.h"
#include "core/processing/AutomixerMode.h"
#include "core/processing/MixerType.h"

#include "exo/IExoSlotListener.h"

#include <QObject>
#include <QtPlugin>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

// The card library knows nothing of Qt; the type-cast table of the slot's scanner names its
// listener face here.
Q_DECLARE_INTERFACE(Quorvel::EXO::IExoSlotListener, "Quorvel::EXO::IExoSlotListener")

namespace Quorvel::EXO {
class IExoCard;
}

namespace Kestrune::Core {

class ExoCard;
class ExoCardSocketController;
class ExoCardState;
class HardwareDevice;
class IExoCardHardwareProvider;
class IExoPort;
class IIOHardwareFactory;
class IMeterStore;
class IPortDataLoader;
class IPortStructureConformer;
class ISamplerateSource;

// Ties one expansion slot to the I/O model. It is the port scanner of the slot's port, the
// card library's listener of the slot, the conformer the card listeners call back when the
// card's hardware changes, and the automixer's way to an automixer card in the slot.
//
// The scanner lives in the thread that pumps the card library. The current card, its
// listener (the slot's hardware provider) and the provider's devices are used only there:
// callers in other threads get their request posted to it. A session load conforms the
// port at once to the stored hardware but sends its card commands from the scanner's
// thread; the two hardware queries answer other threads from results the scanner keeps
// up to date in its own thread.
class ExoPortScanner : public QObject,
                       public IExoPortScanner,
                       public Quorvel::EXO::IExoSlotListener,
                       public IExoHardwareConformer,
                       public IMadiCardConformer
{
    Q_OBJECT
    Q_INTERFACES(Kestrune::Core::IExoPortScanner Quorvel::EXO::IExoSlotListener Kestrune::Core::IExoHardwareConformer
                     Kestrune::Core::IMadiCardConformer)

public:
    ExoPortScanner(std::shared_ptr<IExoPort> port,
                   std::shared_ptr<ExoCardState> card,
                   std::shared_ptr<ExoCardSocketController> cardController,
                   std::shared_ptr<IIOHardwareFactory> hardwareFactory,
                   std::shared_ptr<ISamplerateSource> samplerateSource,
                   std::shared_ptr<IPortDataLoader> portDataLoader,
                   std::shared_ptr<IPortStructureConformer> structureConformer,
                   std::shared_ptr<IMeterStore> meterStore);
    ~ExoPortScanner() override;

    // IPortScanner
    void start() override;
    void loadSession(const std::weak_ptr<ISessionData>& sessionData) override;
    void afterSessionLoad() override;
    void unloadSession() override;
    IPort* portToScan() const override;

    // IExoPortScanner
    const std::shared_ptr<ExoCard>& exoCard() const override;
    void setSyncSource(quint8 syncSource) override;
    bool conformsToCurrentHardware() const override;
    bool connectedHardwareSupported() const override;
    void requestCardStatus() const override;
    void conformToHardware() override;
    void resetPortData() override;
    void setAutomixerFloor(MixerType mixer, float floor) override;
    void setAutomixerEnabled(MixerType mixer, bool enabled) override;
    void setAutomixerMemberMode(unsigned short memberNumber, AutomixerMode mode) override;
    void setAutomixerMemberWeight(unsigned short memberNumber, float weight) override;

    // IExoCardUpdateListener
    void updatingStarted(Quorvel::EXO::CardUpdateTarget target, std::uint8_t slot) override;
    void updatingFinished(Quorvel::EXO::CardUpdateTarget target, std::uint8_t slot, bool success) override;
    void updatingProgress(Quorvel::EXO::CardUpdateTarget target, std::uint8_t slot, std::uint8_t percent) override;

    // IExoSlotListener
    void cardStatusChanged(std::uint8_t temperature,
                           std::uint32_t sampleRate,
                           std::uint8_t version,
                           const std::string& fpgaDate) override;
    void cardIsInAmbrelMasterSlot(Quorvel::EXO::SlotPosition position) override;
    void updatingRequired(Quorvel::EXO::CardUpdateTarget target,
                          std::uint8_t slot,
                          std::uint32_t runningVersion,
                          std::uint32_t availableVersion) override;
    void updatingRequired(Quorvel::EXO::CardUpdateTarget target,
                          std::uint8_t slot,
                          std::string availableVersion,
                          std::string runningVersion) override;
    void cardRestartComplete() override;
    void cardReady() override;
    void echoDataReceived(const std::string& data) override;
    void cardIsUsingHostEngineType(Quorvel::EXO::HostEngineType type) override;
    void cardRemovedFromSlot() override;
    void cardChangedTo(
        Quorvel::EXO::ExoCardType type,
        ExoCardCreationSteps::Factory<Quorvel::EXO::IGenericExoCard, Quorvel::EXO::IGenericExoCardListener>& factory)
        override;
    void cardChangedToV2424(
        ExoCardCreationSteps::Factory<Quorvel::EXO::IExoV2424Card, Quorvel::EXO::IExoV2424CardListener>& factory)
        override;
    void cardChangedToAes(
        ExoCardCreationSteps::Factory<Quorvel::EXO::IExoAesCard, Quorvel::EXO::IExoAesCardListener>& factory) override;
    void cardChangedToAmm(
        ExoCardCreationSteps::Factory<Quorvel::EXO::IExoAmmCard, Quorvel::EXO::IExoAmmCardListener>& factory) override;
    void cardChangedToAvb(
        ExoCardCreationSteps::Factory<Quorvel::EXO::IExoAvbCard, Quorvel::EXO::IExoAvbCardListener>& factory) override;
    void cardChangedToDante6496(
        ExoCardCreationSteps::Factory<Quorvel::EXO::IExoDante6496Card, Quorvel::EXO::IExoDante6496CardListener>&
            factory) override;
    void cardChangedToHydra(
        ExoCardCreationSteps::Factory<Quorvel::EXO::IExoHydraCard, Quorvel::EXO::IExoHydraCardListener>& factory)
        override;
    void cardChangedToMadi(
        ExoCardCreationSteps::Factory<Quorvel::EXO::IExoMadiCard, Quorvel::EXO::IExoMadiCardListener>& factory)
        override;
    void cardChangedToMic(
        ExoCardCreationSteps::Factory<Quorvel::EXO::IExoMicCard, Quorvel::EXO::IExoMicCardListener>& factory) override;
    void cardChangedToOptocore(
        ExoCardCreationSteps::Factory<Quorvel::EXO::IExoOptocoreCard, Quorvel::EXO::IExoOptocoreCardListener>&
            factory) override;
    void cardChangedToRazid(
        ExoCardCreationSteps::Factory<Quorvel::EXO::IExoRazidCard, Quorvel::EXO::IExoRazidCardListener>& factory)
        override;
    void chatServerCreated(const std::shared_ptr<Quorvel::EXO::IChatServer>& server) override;

    // IExoHardwareConformer
    void conform() const override;
    // IMadiCardConformer
    void conform(bool requestRackTallies) const override;
    void sendMadiTransmitMode(Quorvel::EXO::MadiPort port) override;

signals:
    void notifyRequestCardStatus() const;
    void notifyHostEngineType(bool force_type);
    void notifySetCurrentSyncSource();
    void notifyChangeAmmCardFloor(Kestrune::Core::MixerType group, float floor);
    void notifyChangeAutomixerMemberMode(quint16 member_number, Kestrune::Core::AutomixerMode mode);
    void notifyChangeAutomixerMemberWeight(quint16 member_number, float weight);

public slots:
    void onSampleRateChanged();
    void onRequestCardStatus();
    void onSetCurrentSyncSource();
    void onMadiTransmitModeChanged(Kestrune::Core::MadiTransmitMode mode);
    void onV2424CardOperationModeChanged(Kestrune::Core::ExoV2424CardOperationMode mode);
    void onSocketControlModeChanged();
    void onChangedAmmCardFloor(Kestrune::Core::MixerType group, float floor);
    void onChangeAutomixerMemberMode(quint16 member_number, Kestrune::Core::AutomixerMode mode);
    void onChangeAutomixerMemberWeight(quint16 member_number, float weight);

protected:
    // Runs a card's creation step and makes what it yields the slot's card; a step that
    // yields only one of provider and card leaves the slot without a card.
    void internalCreateExoCard(const std::function<ExoCardCreationSteps::Creation()>& creationStep);

private:
    using Hardware = std::vector<std::shared_ptr<HardwareDevice>>;

    // Makes the port follow the provider's hardware (an empty list without a provider);
    // with the check, refused while no session is loaded.
    void internalDoConform(ConformType conformType,
                           bool checkSession,
                           const std::shared_ptr<IExoCardHardwareProvider>& provider) const;
    // What follows a conform on the card: status and socket requests in read-only mode,
    // and the transmit mode forced back to Pilotra when a rack sits behind a MADI card.
    void afterConformCardCommands() const;
    void forcePilotraForConnectedRack() const;

    bool inScannerThread() const;
    // Runs the work here when called in the scanner's thread, otherwise posts it there.
    void runInScannerThread(std::function<void()> work) const;

    bool computeConformsToCurrentHardware() const;
    bool computeConnectedHardwareSupported() const;
    // Recomputes the answers other threads get and tells the port's listeners when one
    // changed. Scanner's thread only.
    void refreshHardwareQueries() const;

    // The current card as the interface of one card kind; empty for another kind or none.
    template <typename Card>
    std::shared_ptr<Card> currentCardAs() const;

    const std::shared_ptr<IExoPort> m_port;
    const std::shared_ptr<ExoCardState> m_cardState;
    const std::shared_ptr<ExoCard> m_exoCard;
    const std::shared_ptr<ExoCardSocketController> m_cardController;
    const std::shared_ptr<IIOHardwareFactory> m_hardwareFactory;
    const std::shared_ptr<ISamplerateSource> m_samplerateSource;
    const std::shared_ptr<IPortDataLoader> m_portDataLoader;
    const std::shared_ptr<IPortStructureConformer> m_structureConformer;
    const std::shared_ptr<IMeterStore> m_meterStore;
    const ExoCardCreationSteps m_creationSteps;

    // Held only around the structure conformer's work on the port.
    mutable std::mutex m_mutex;
    std::atomic<quint8> m_syncSource;
    std::atomic<bool> m_sessionLoaded{false};
    bool m_wrongHostEngineType = false;
    std::shared_ptr<Quorvel::EXO::IExoCard> m_currentCard;
    std::shared_ptr<IExoCardHardwareProvider> m_currentProvider;

    // The hardware queries as other threads see them.
    mutable std::atomic<bool> m_conformsToCurrentHardware{true};
    mutable std::atomic<bool> m_connectedHardwareSupported{true};
};

} // namespace Kestrune::Core
