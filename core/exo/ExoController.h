#pragma once

#include "core/exo/IExoCardUpgradeFinishedListener.h"
#include "core/io/IExoController.h"
#include "core/io/IExoPortScannerFactory.h"
#include "core/io/SyncSourceOption.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <memory>
#include <vector>

namespace Quorvel::EXO {
class ExoInterface;
class IExoLogger;
class IExoSlot;
} // namespace Quorvel::EXO

namespace Kestrune {
class IExoStatusListener;
namespace Core {

class ExoCardSocketController;
class ExoCardState;
class ExoCardUpgrader;
class ExoPortScanner;
class IExoPort;
class IAutomixer;
class IExoConnection;
class IExoConnectionFactory;
class IExoPortFactory;
class IExoPortScanner;
class IExoSettings;
class IIOHardwareFactory;
class IMeterStore;
class IPortDataLoader;
class IPortStructureConformer;
class ISamplerateSource;

// Owns the console's two expansion-card slots. `open` builds the card library and, per
// slot, the card state, socket controller, port, port scanner, byte link and library slot,
// then pumps the library every 50 ms in the controller's thread (the engine thread).
// Requests of other threads are posted to that thread as queued signals; `resetSlotData`
// and `receiveExoData` alone run in the caller's thread.
//
// Slots are named two ways: the index 0 or 1 (the controller's operations, the trigger
// signals, the upgrader id and the byte link) and the number 1 or 2 (card state, socket
// controller, port, library slot, log lines and status listeners).
class ExoController : public QObject,
                      public IExoController,
                      public IExoPortScannerFactory,
                      public IExoCardUpgradeFinishedListener
{
    Q_OBJECT

public:
    static constexpr int PumpIntervalMs = 50;
    static constexpr int SlotCount = 2;

    ExoController(std::shared_ptr<IExoSettings> settings,
                  std::shared_ptr<Quorvel::EXO::IExoLogger> logger,
                  std::shared_ptr<IExoConnectionFactory> connectionFactory,
                  std::shared_ptr<IAutomixer> automixer,
                  std::shared_ptr<IExoPortFactory> portFactory,
                  std::shared_ptr<IIOHardwareFactory> ioHardwareFactory,
                  std::shared_ptr<ISamplerateSource> samplerateSource,
                  std::shared_ptr<IPortDataLoader> portDataLoader,
                  std::shared_ptr<IPortStructureConformer> portStructureConformer,
                  std::shared_ptr<IMeterStore> meterStore);
    ~ExoController() override;

    // IExoController
    void open() override;
    void close() override;
    bool syncSourceCanBeSet(SyncSourceOption option) override;
    void setSyncSource(SyncSourceOption option) override;
    void registerStatusListener(std::weak_ptr<IExoStatusListener> listener) override;
    void receiveExoData(quint8 slot, const quint8* data, int length) override;
    void disconnectCard(ExoSlotNumber slot) override;
    void requestCardStatus(ExoSlotNumber slot) override;
    void updateExoCardFirmwareIfNeeded(ExoSlotNumber slot) override;
    void updateExoCardTivaFirmwareTo(ExoSlotNumber slot, const QString& file) override;
    void updateExoCardFpgaFirmwareTo(ExoSlotNumber slot, const QString& file) override;
    void conformSlotToHardware(ExoSlotNumber slot) override;
    void resetSlotData(ExoSlotNumber slot) override;

    // IExoPortScannerFactory
    std::vector<std::shared_ptr<IExoPortScanner>> createPortScanners() override;

    // IExoCardUpgradeFinishedListener
    void upgradeDone(unsigned long id) override;

    bool running() const;
    const QTimer& pumpTimer() const;
    // The firmware upgrader running for the slot index; empty when none runs.
    std::shared_ptr<ExoCardUpgrader> upgrader(quint16 slotIndex) const;

signals:
    void triggerSetExoCardSyncSource(Kestrune::SyncSourceOption option);
    void triggerRequestCardStatus(quint16 slot_id);
    void triggerDisconnectCard(quint16 slot_id);
    void triggerConformSlotToHardware(quint16 slot_id);
    void triggerFullExoCardUpdate(quint16 slot_id);
    void triggerTivaFirmwareUpdate(quint16 slot_id, const QString& firmware_file);
    void triggerFpgaFirmwareUpdate(quint16 slot_id, const QString& firmware_file);

public slots:
    void runExoControllerTasks();
    void exoPortCardTypeChanged(quint8 port_nr);
    void onTriggerSetExoCardSyncSource(Kestrune::SyncSourceOption option);
    void onTriggerCardStatus(quint16 slot_id);
    void onTriggerDisconnectCard(quint16 slot_id);
    void onTriggerConformSlotToHardware(quint16 slot_id);
    void onTriggerFullExoCardUpdate(quint16 slot_id);
    void onTriggerTivaFirmwareUpdate(quint16 slot_id, const QString& firmware_file);
    void onTriggerFpgaFirmwareUpdate(quint16 slot_id, const QString& firmware_file);

protected:
    // The scanner of slot `number`, owned so that it goes through `deleteLater`.
    virtual std::shared_ptr<ExoPortScanner> createExoPortScanner(
        std::shared_ptr<IExoPort> port,
        std::shared_ptr<ExoCardState> cardState,
        std::shared_ptr<ExoCardSocketController> socketController) const;

private:
    struct Slot
    {
        std::shared_ptr<IExoConnection> connection;
        std::shared_ptr<Quorvel::EXO::IExoSlot> librarySlot;
        std::shared_ptr<IExoPortScanner> portScanner;
        std::shared_ptr<ExoCardUpgrader> upgrader;
    };

    void openSlot(quint8 index);
    // The connected card type of the slot index; 0 without a card or before `open`.
    quint8 connectedCardType(quint8 index) const;
    // The sync source a card of that type is told: its first port when it can supply a
    // clock, otherwise the host.
    static quint8 cardSyncSource(quint8 cardType);
    static bool canSupplyClock(quint8 cardType);
    void startFirmwareUpdate(quint16 index, bool chosenImage, quint8 target, const QString& file);

    QTimer m_pumpTimer;
    bool m_running = false;
    std::unique_ptr<Quorvel::EXO::ExoInterface> m_interface;
    const std::shared_ptr<IExoSettings> m_settings;
    const std::shared_ptr<Quorvel::EXO::IExoLogger> m_logger;
    const std::shared_ptr<IExoConnectionFactory> m_connectionFactory;
    const std::shared_ptr<IAutomixer> m_automixer;
    const std::shared_ptr<IExoPortFactory> m_portFactory;
    const std::shared_ptr<IIOHardwareFactory> m_ioHardwareFactory;
    const std::shared_ptr<ISamplerateSource> m_samplerateSource;
    const std::shared_ptr<IPortDataLoader> m_portDataLoader;
    const std::shared_ptr<IPortStructureConformer> m_portStructureConformer;
    const std::shared_ptr<IMeterStore> m_meterStore;
    std::array<Slot, SlotCount> m_slots;
    std::vector<std::weak_ptr<IExoStatusListener>> m_statusListeners;
};

} // namespace Core
} // namespace Kestrune
