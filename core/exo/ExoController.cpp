/*
 * Connects the expansion slots to the card library and keeps that library running. open has to
 * come first, because it fills m_slots; until then slot requests find null pointers and do
 * nothing. Requests such as disconnectCard only emit a trigger signal, and the queued connections
 * made in the constructor carry it to an onTrigger slot that acts on the scanner or library slot.
 * Firmware requests meet in startFirmwareUpdate, which keeps an upgrader in the slot until
 * upgradeDone releases it. Card changes travel the other way, from the card state's signal to the
 * status listeners.
 */
#include "core/exo/ExoController.h"

#include "core/exo/CardUpgradeContext.h"
#include "core/exo/ExoCardSocketController.h"
#include "core/exo/ExoCardState.h"
#include "core/exo/ExoCardUpgrader.h"
#include "core/exo/ExoPortScanner.h"
#include "core/exo/IExoConnection.h"
#include "core/exo/IExoConnectionFactory.h"
#include "core/exo/IExoPortFactory.h"
#include "core/exo/IExoSettings.h"
#include "core/io/IExoPort.h"
#include "core/io/IExoStatusListener.h"
#include "core/processing/IAutomixer.h"

#include "exo/ExoInterface.h"
#include "exo/IExoLogger.h"
#include "exo/IExoSlot.h"

#include <utility>

using Quorvel::EXO::CardUpdateTarget;
using Quorvel::EXO::ExoCardType;
using Quorvel::EXO::LogLevel;

namespace Kestrune::Core {

namespace {

constexpr quint8 SyncToHost = 255;
constexpr quint8 FirstCardPort = 0;

// Only 0 and 1 pass. A slot number used by mistake is not reliably caught: 2 fails, but 1 passes
// and selects the second slot.
bool validIndex(unsigned int index)
{
    return index < unsigned(ExoController::SlotCount);
}

} // namespace

ExoController::ExoController(std::shared_ptr<IExoSettings> settings,
                             std::shared_ptr<Quorvel::EXO::IExoLogger> logger,
                             std::shared_ptr<IExoConnectionFactory> connectionFactory,
                             std::shared_ptr<IAutomixer> automixer,
                             std::shared_ptr<IExoPortFactory> portFactory,
                             std::shared_ptr<IIOHardwareFactory> ioHardwareFactory,
                             std::shared_ptr<ISamplerateSource> samplerateSource,
                             std::shared_ptr<IPortDataLoader> portDataLoader,
                             std::shared_ptr<IPortStructureConformer> portStructureConformer,
                             std::shared_ptr<IMeterStore> meterStore)
    : m_settings(std::move(settings))
    , m_logger(std::move(logger))
    , m_connectionFactory(std::move(connectionFactory))
    , m_automixer(std::move(automixer))
    , m_portFactory(std::move(portFactory))
    , m_ioHardwareFactory(std::move(ioHardwareFactory))
    , m_samplerateSource(std::move(samplerateSource))
    , m_portDataLoader(std::move(portDataLoader))
    , m_portStructureConformer(std::move(portStructureConformer))
    , m_meterStore(std::move(meterStore))
{
    // A queued connection has to copy its arguments, which Qt can do only for types it knows. The
    // other triggers carry quint16 and QString, which are built in.
    qRegisterMetaType<Kestrune::SyncSourceOption>();
    // runExoControllerTasks rearms the timer after the library has returned, so the 50 ms are a
    // pause between runs and a slow run cannot pile up further ones.
    m_pumpTimer.setSingleShot(true);
    connect(&m_pumpTimer, &QTimer::timeout, this, &ExoController::runExoControllerTasks);

    connect(this, &ExoController::triggerRequestCardStatus, this, &ExoController::onTriggerCardStatus,
            Qt::QueuedConnection);
    connect(this, &ExoController::triggerDisconnectCard, this, &ExoController::onTriggerDisconnectCard,
            Qt::QueuedConnection);
    connect(this, &ExoController::triggerSetExoCardSyncSource, this, &ExoController::onTriggerSetExoCardSyncSource,
            Qt::QueuedConnection);
    connect(this, &ExoController::triggerConformSlotToHardware, this, &ExoController::onTriggerConformSlotToHardware,
            Qt::QueuedConnection);
    connect(this, &ExoController::triggerFullExoCardUpdate, this, &ExoController::onTriggerFullExoCardUpdate,
            Qt::QueuedConnection);
    connect(this, &ExoController::triggerTivaFirmwareUpdate, this, &ExoController::onTriggerTivaFirmwareUpdate,
            Qt::QueuedConnection);
    connect(this, &ExoController::triggerFpgaFirmwareUpdate, this, &ExoController::onTriggerFpgaFirmwareUpdate,
            Qt::QueuedConnection);
}

ExoController::~ExoController()
{
    m_pumpTimer.stop();
    // The upgraders and library slots go before the library that made the slots.
    for (auto it = m_slots.rbegin(); it != m_slots.rend(); ++it)
        *it = Slot();
    m_interface.reset();
}

void ExoController::open()
{
    // On a second open the old library stays alive until openSlot has replaced the slots' pointers
    // to what it made; only then does previous.reset destroy it. On the first open previous is
    // empty.
    auto previous = std::exchange(m_interface, std::make_unique<Quorvel::EXO::ExoInterface>(m_settings, m_logger));
    for (quint8 index = 0; index < SlotCount; ++index)
        openSlot(index);
    previous.reset();

    m_running = true;
    m_pumpTimer.start(PumpIntervalMs);
}

void ExoController::openSlot(quint8 index)
{
    const quint8 number = quint8(index + 1);
    Slot& slot = m_slots[index];

    // The port and the scanner of a slot work on the same card state and socket controller, so
    // both must be given these very objects. The socket controller fills two of the port's
    // parameters.
    auto cardState = std::make_shared<ExoCardState>(m_settings, m_logger, number);
    auto socketController = std::make_shared<ExoCardSocketController>(m_logger, number);
    auto port = m_portFactory->create(number, cardState, socketController, socketController);
    const auto scanner = createExoPortScanner(port, cardState, socketController);
    if (m_automixer)
        m_automixer->registerExoPortScanner(scanner);

    slot.connection = m_connectionFactory->create(index);
    slot.librarySlot = m_interface->createExoSlot(slot.connection, scanner, number);
    slot.portScanner = scanner;

    // The lambda looks the library slot up by index at each signal, so it finds the one now in
    // place and holds no reference of its own.
    connect(scanner.get(), &ExoPortScanner::notifyHostEngineType, this, [this, index](bool forceType) {
        const auto& librarySlot = m_slots[index].librarySlot;
        if (!librarySlot)
            return;
        if (forceType)
            librarySlot->overrideCardEngineType(Quorvel::EXO::HostEngineType::Kestrune);
        else
            librarySlot->requestCardEngineType();
    });
    connect(cardState.get(), &ExoCard::connectedCardChanged, this,
            [this, number] { exoPortCardTypeChanged(number); });
}

std::shared_ptr<ExoPortScanner> ExoController::createExoPortScanner(
    std::shared_ptr<IExoPort> port,
    std::shared_ptr<ExoCardState> cardState,
    std::shared_ptr<ExoCardSocketController> socketController) const
{
    // make_shared cannot take a deleter, hence the plain new. deleteLater puts the destruction off
    // to the event loop of the scanner's thread, so dropping the last reference inside one of the
    // scanner's own signals does not destroy it there.
    return std::shared_ptr<ExoPortScanner>(new ExoPortScanner(std::move(port), std::move(cardState),
                                                              std::move(socketController), m_ioHardwareFactory,
                                                              m_samplerateSource, m_portDataLoader,
                                                              m_portStructureConformer, m_meterStore),
                                           [](ExoPortScanner* made) { made->deleteLater(); });
}

void ExoController::close()
{
    // Only the pumping ends; the library and the slots stay in place. Clearing the flag also
    // covers a close made from within processExoEvents, since runExoControllerTasks tests it
    // before rearming the timer.
    m_running = false;
    m_pumpTimer.stop();
}

bool ExoController::running() const
{
    return m_running;
}

const QTimer& ExoController::pumpTimer() const
{
    return m_pumpTimer;
}

void ExoController::runExoControllerTasks()
{
    m_pumpTimer.stop();
    if (m_interface)
        m_interface->processExoEvents();
    if (m_running)
        m_pumpTimer.start(PumpIntervalMs);
}

bool ExoController::canSupplyClock(quint8 cardType)
{
    switch (ExoCardType(cardType)) {
    case ExoCardType::Madi:
    case ExoCardType::Aes:
    case ExoCardType::MadiCat5:
    case ExoCardType::SoundGrid:
    case ExoCardType::Dante:
    case ExoCardType::Optocore:
    case ExoCardType::Hydra:
    case ExoCardType::Dante6496:
        return true;
    default:
        return false;
    }
}

// A Dante card, for example, gets 0, its first port; a type that canSupplyClock does not list gets
// 255, the host.
quint8 ExoController::cardSyncSource(quint8 cardType)
{
    return canSupplyClock(cardType) ? FirstCardPort : SyncToHost;
}

quint8 ExoController::connectedCardType(quint8 index) const
{
    const auto& scanner = m_slots[index].portScanner;
    if (!scanner || !scanner->exoCard())
        return 0;
    return scanner->exoCard()->connectedCard();
}

bool ExoController::syncSourceCanBeSet(SyncSourceOption option)
{
    switch (option) {
    case SyncSourceOption::SyncSourceExo1:
        return canSupplyClock(connectedCardType(0));
    case SyncSourceOption::SyncSourceExo2:
        return canSupplyClock(connectedCardType(1));
    default:
        return true;
    }
}

void ExoController::setSyncSource(SyncSourceOption option)
{
    // The option is not tested here: the slot looks at the card type when it runs, which may
    // differ from what syncSourceCanBeSet saw.
    emit triggerSetExoCardSyncSource(option);
}

void ExoController::onTriggerSetExoCardSyncSource(Kestrune::SyncSourceOption option)
{
    // Both entries start at the host and at most one is changed, so a card that was the source
    // before is told to follow the host again. SyncSourceExo1 with a MADI card gives {0, 255}; an
    // option that names neither card gives {255, 255}.
    std::array<quint8, SlotCount> sources{SyncToHost, SyncToHost};
    if (option == SyncSourceOption::SyncSourceExo1)
        sources[0] = cardSyncSource(connectedCardType(0));
    else if (option == SyncSourceOption::SyncSourceExo2)
        sources[1] = cardSyncSource(connectedCardType(1));

    for (quint8 index = 0; index < SlotCount; ++index)
        if (m_slots[index].portScanner)
            m_slots[index].portScanner->setSyncSource(sources[index]);
}

void ExoController::registerStatusListener(std::weak_ptr<IExoStatusListener> listener)
{
    m_statusListeners.push_back(std::move(listener));
}

void ExoController::exoPortCardTypeChanged(quint8 port_nr)
{
    // A copy: a listener may register another while it is told.
    const auto listeners = m_statusListeners;
    for (const auto& entry : listeners)
        if (const auto listener = entry.lock())
            listener->exoPortCardTypeChanged(port_nr);
}

void ExoController::receiveExoData(quint8 slot, const quint8* data, int length)
{
    // The length has to be tested before the cast below: as a std::size_t, -1 would become the
    // largest possible size.
    if (!validIndex(slot) || !data || length <= 0)
        return;
    if (const auto& connection = m_slots[slot].connection)
        connection->receiveExoData(reinterpret_cast<const char*>(data), std::size_t(length));
}

void ExoController::disconnectCard(ExoSlotNumber slot)
{
    emit triggerDisconnectCard(quint16(slot));
}

void ExoController::requestCardStatus(ExoSlotNumber slot)
{
    emit triggerRequestCardStatus(quint16(slot));
}

void ExoController::updateExoCardFirmwareIfNeeded(ExoSlotNumber slot)
{
    emit triggerFullExoCardUpdate(quint16(slot));
}

void ExoController::updateExoCardTivaFirmwareTo(ExoSlotNumber slot, const QString& file)
{
    // The queued connection copies the file name, so the caller's string may go away as soon as
    // this returns.
    emit triggerTivaFirmwareUpdate(quint16(slot), file);
}

void ExoController::updateExoCardFpgaFirmwareTo(ExoSlotNumber slot, const QString& file)
{
    emit triggerFpgaFirmwareUpdate(quint16(slot), file);
}

void ExoController::conformSlotToHardware(ExoSlotNumber slot)
{
    emit triggerConformSlotToHardware(quint16(slot));
}

void ExoController::resetSlotData(ExoSlotNumber slot)
{
    const auto index = unsigned(slot);
    if (!validIndex(index))
        return;
    if (const auto scanner = m_slots[index].portScanner)
        scanner->resetPortData();
}

std::vector<std::shared_ptr<IExoPortScanner>> ExoController::createPortScanners()
{
    // Hands out the scanners that open has made, not new ones. The result has two entries in index
    // order, both null before open.
    return {m_slots[0].portScanner, m_slots[1].portScanner};
}

void ExoController::onTriggerCardStatus(quint16 slot_id)
{
    if (validIndex(slot_id) && m_slots[slot_id].portScanner)
        m_slots[slot_id].portScanner->requestCardStatus();
}

void ExoController::onTriggerDisconnectCard(quint16 slot_id)
{
    if (validIndex(slot_id) && m_slots[slot_id].librarySlot)
        m_slots[slot_id].librarySlot->disconnectCard();
}

void ExoController::onTriggerConformSlotToHardware(quint16 slot_id)
{
    if (validIndex(slot_id) && m_slots[slot_id].portScanner)
        m_slots[slot_id].portScanner->conformToHardware();
}

void ExoController::onTriggerFullExoCardUpdate(quint16 slot_id)
{
    startFirmwareUpdate(slot_id, false, 0, QString());
}

void ExoController::onTriggerTivaFirmwareUpdate(quint16 slot_id, const QString& firmware_file)
{
    startFirmwareUpdate(slot_id, true, quint8(CardUpdateTarget::Tiva), firmware_file);
}

void ExoController::onTriggerFpgaFirmwareUpdate(quint16 slot_id, const QString& firmware_file)
{
    startFirmwareUpdate(slot_id, true, quint8(CardUpdateTarget::Fpga), firmware_file);
}

void ExoController::startFirmwareUpdate(quint16 index, bool chosenImage, quint8 target, const QString& file)
{
    if (!validIndex(index))
        return;
    Slot& slot = m_slots[index];
    if (!slot.librarySlot || !slot.portScanner)
        return;
    // The cast also yields null when the scanner has no card, so one test covers both cases. The
    // concrete type is needed for the log and for the upgrader's notifications.
    const auto cardState = std::dynamic_pointer_cast<ExoCardState>(slot.portScanner->exoCard());
    if (!cardState)
        return;

    ExoCardUpdateType type = ExoCardUpdateType::FullUpdate;
    const auto cardType = ExoCardType(cardState->connectedCard());
    const auto updateTarget = CardUpdateTarget(target);
    if (!chosenImage) {
        cardState->log(LogLevel::Info) << "Start full EXO card update";
    } else {
        // The context is built for a given card type, so a chosen image needs a connected card. A
        // full update goes on without one, as the upgrader itself waits for the card and retries.
        if (cardType == ExoCardType::None)
            return;
        if (updateTarget == CardUpdateTarget::Tiva) {
            cardState->log(LogLevel::Info) << "Start TIVA update with firmware file: " << file;
            type = ExoCardUpdateType::TivaUpdate;
        } else {
            cardState->log(LogLevel::Info) << "Start FPGA update";
            type = ExoCardUpdateType::FpgaUpdate;
        }
    }

    // The previous upgrader goes first, and with it any image it put in place, so that a
    // newly chosen image for the same card type and target can take that place.
    slot.upgrader.reset();
    // Stays null for a full update, which makes the upgrader ask the slot whether an image is
    // needed instead of writing it regardless.
    std::shared_ptr<CardUpgradeContext> context;
    if (chosenImage)
        context = std::make_shared<CardUpgradeContext>(m_settings, cardType, updateTarget, file);
    slot.upgrader = std::make_shared<ExoCardUpgrader>(index, type, slot.librarySlot, cardState, this,
                                                      std::move(context));
    // Kept here: the upgrader may finish and be released during its start.
    const auto started = slot.upgrader;
    // If, say, the card is ready and both images are current, startUpdate calls upgradeDone before
    // it returns. That empties slot.upgrader, and the object lives on through the local pointer.
    started->startUpdate();
}

void ExoController::upgradeDone(unsigned long id)
{
    // A report for a slot whose upgrader is already gone does nothing and leaves no log line.
    if (!validIndex(id) || !m_slots[id].upgrader)
        return;
    if (m_logger)
        m_logger->log(LogLevel::Info, quint8(id + 1), "Card upgrade done.");
    m_slots[id].upgrader.reset();
}

std::shared_ptr<ExoCardUpgrader> ExoController::upgrader(quint16 slotIndex) const
{
    // The caller shares ownership, so the upgrader outlives upgradeDone for as long as the result
    // is held.
    return validIndex(slotIndex) ? m_slots[slotIndex].upgrader : nullptr;
}

} // namespace Kestrune::Core
