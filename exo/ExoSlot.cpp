/*
 * Runs one expansion slot: it reads frames, learns from status replies which card is plugged in,
 * lets the listener take a card object for it, and carries firmware updates. Control starts in
 * processEvents, where received bytes pass through ExoMessageParser and come back as handleMessage
 * calls, and queued frames leave afterwards. While a Tiva updater exists it takes the whole step;
 * an FPGA updater shares the line with the slot and only holds back the card's processEvents.
 * Updaters give the line back through exoCardReady or updaterAborted. The pump and update()
 * exclude each other through one mutex.
 */
#include "exo/ExoSlot.h"

#include "exo/ExoLogWriter.h"
#include "exo/ExoMessage.h"
#include "exo/ExoMessageParser.h"
#include "exo/ExoSlotLogger.h"
#include "exo/IExoCardFactory.h"
#include "exo/IExoConnection.h"
#include "exo/IExoMessageQueue.h"
#include "exo/IExoSettings.h"
#include "exo/IExoSlotListener.h"
#include "exo/SingleExoCardFactoryImpl.h"
#include "exo/cards/ExoOptocoreCardInitializer.h"
#include "exo/cards/IChatServer.h"
#include "exo/cards/IExoAesCard.h"
#include "exo/cards/IExoAesCardListener.h"
#include "exo/cards/IExoAmmCard.h"
#include "exo/cards/IExoAmmCardListener.h"
#include "exo/cards/IExoAvbCard.h"
#include "exo/cards/IExoAvbCardListener.h"
#include "exo/cards/IExoDante6496Card.h"
#include "exo/cards/IExoDante6496CardListener.h"
#include "exo/cards/IExoHydraCard.h"
#include "exo/cards/IExoHydraCardListener.h"
#include "exo/cards/IExoMadiCard.h"
#include "exo/cards/IExoMadiCardListener.h"
#include "exo/cards/IExoMicCard.h"
#include "exo/cards/IExoMicCardListener.h"
#include "exo/cards/IExoOptocoreCard.h"
#include "exo/cards/IExoOptocoreCardListener.h"
#include "exo/cards/IExoRazidCard.h"
#include "exo/cards/IExoRazidCardListener.h"
#include "exo/cards/IExoV2424Card.h"
#include "exo/cards/IExoV2424CardListener.h"
#include "exo/cards/IGenericExoCard.h"
#include "exo/cards/IGenericExoCardListener.h"
#include "exo/cards/IInitializingLibraryExoCard.h"
#include "exo/updaters/IExoCardFpgaUpdater.h"
#include "exo/updaters/IExoCardTivaUpdater.h"
#include "exo/updaters/IExoCardUpdaterFactory.h"
#include "exo/updaters/IExoFirmwareFile.h"

#include <utility>

namespace Quorvel::EXO {

namespace {

// Positions in a status reply.
constexpr std::uint8_t CodeByte = 0;
constexpr std::uint8_t VersionByte = 1;
constexpr std::uint8_t TemperatureByte = 2;
constexpr std::uint8_t FpgaDateByte = 3;
// The date is text in bytes 3 to 12. The sample rate fills bytes 13 to 16, which puts the master
// flag at 17.
constexpr std::size_t FpgaDateSize = 10;
constexpr std::uint8_t SampleRateByte = 13;
constexpr std::uint8_t MasterSlotByte = 17;

template<typename ICard, typename IListener>
using Factory = SingleExoCardFactoryImpl<ICard, IListener>;

} // namespace

ExoSlot::ExoSlot(std::shared_ptr<IExoSettings> settings, std::shared_ptr<ExoSlotLogger> slotLogger,
                 std::shared_ptr<IExoConnection> connection, std::shared_ptr<IExoSlotListener> listener,
                 std::shared_ptr<IExoMessageQueue> queue, std::shared_ptr<IExoCardFactory> cardFactory,
                 std::shared_ptr<IExoCardUpdaterFactory> updaterFactory)
    : m_settings(std::move(settings))
    , m_slotLogger(std::move(slotLogger))
    , m_connection(std::move(connection))
    , m_listener(std::move(listener))
    , m_queue(std::move(queue))
    , m_cardFactory(std::move(cardFactory))
    , m_updaterFactory(std::move(updaterFactory))
{
    // The slot begins with the Tiva updater in charge of the line. Normal reading and status
    // polling start once exoCardReady has dropped it.
    startTivaUpdater(false);
}

ExoSlot::~ExoSlot() = default;

namespace {
// The writer can be neither copied nor moved; returning it works because C++17 builds the returned
// temporary in place. It lives until the end of the caller's statement, where its destructor hands
// the text over, so one statement makes one log line. Without a slot logger the writer is
// disabled.
ExoLogWriter slotLog(const std::shared_ptr<ExoSlotLogger>& logger, LogLevel level)
{
    return ExoLogWriter(logger ? logger->logger() : nullptr, level, logger ? logger->slot() : 0);
}
} // namespace

// --- Host calls --------------------------------------------------------------------

bool ExoSlot::cardReady() const
{
    // A card object can exist during an FPGA update, so both updaters are checked besides the
    // card.
    return m_card && m_cardType != ExoCardType::None && !m_tivaUpdater && !m_fpgaUpdater;
}

void ExoSlot::disconnectCard()
{
    slotLog(m_slotLogger, LogLevel::Info) << "EXO SLOT: Disconnect card...";
    setExoCardToNone();
}

void ExoSlot::sendAtOnce(const ExoMessage& message)
{
    if (!m_queue)
        return;
    // Messages still waiting are dropped, not delayed: they were meant for a card that is about to
    // restart or enter its boot loader.
    m_queue->clear();
    m_queue->push(message);
    m_queue->sendMessages();
}

void ExoSlot::restart()
{
    // The Tiva updater works on the connection directly, so the host calls that send put nothing
    // into the queue while it exists.
    if (m_tivaUpdater)
        return;
    sendAtOnce(ExoMessage(ExoMessageType::Restart, 0, nullptr, 0));
}

void ExoSlot::sendEcho(const std::uint8_t* data, unsigned long count)
{
    if (m_tivaUpdater || !m_queue)
        return;
    // Only queued; it leaves with the next pump step that sends.
    m_queue->push(ExoMessage(ExoMessageType::Echo, 0, data, count));
}

void ExoSlot::overrideCardEngineType(HostEngineType type)
{
    if (m_tivaUpdater || !m_queue)
        return;
    slotLog(m_slotLogger, LogLevel::Info) << "Sending overriding host engine type with value: "
                                          << HostEngineTypeToString(type);
    // Values 0 and 1 travel with device id 0, higher ones with 1: value 1 gives id 0, value 2
    // gives id 1. Id 2 is used by requestCardEngineType.
    const auto value = static_cast<std::uint8_t>(type);
    m_queue->push(ExoMessage(ExoMessageType::HostEngineType, value <= 1 ? 0 : 1, {value}));
}

void ExoSlot::requestCardEngineType()
{
    if (m_tivaUpdater || !m_queue)
        return;
    slotLog(m_slotLogger, LogLevel::Debug) << "Requesting card engine type";
    m_queue->push(ExoMessage(ExoMessageType::HostEngineType, 2, {HostEngineTypeRequest}));
}

void ExoSlot::setCardTimeoutDisabled(bool disabled)
{
    // Affects only the silence check for a known card in processEvents. With the timeout disabled,
    // a silent FPGA update gets no checkStatus call either. An empty slot still restarts its Tiva
    // updater after silence.
    m_cardTimeoutDisabled = disabled;
}

void ExoSlot::installCard(std::shared_ptr<ILibraryExoCard> card)
{
    // Replaces the card at once. The old object may be in the middle of a call, which is why the
    // callers in this class hold their own shared pointer to it.
    m_card = std::move(card);
}

// --- Pump ----------------------------------------------------------------------------

void ExoSlot::processEvents()
{
    // Held through the callbacks made below. std::mutex is not recursive, so a listener must not
    // call update() from inside one of them.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_tivaUpdater) {
        // The updater may replace or drop itself while it runs.
        const auto updater = m_tivaUpdater;
        updater->run();
        // The slot neither reads nor sends in this step; the bytes on the line belong to the
        // updater.
        return;
    }
    // Keeps the FPGA updater alive to the end of the step. Its process() or checkStatus() can lead
    // to exoCardReady or updaterAborted, which reset the member while the updater is still on the
    // call stack.
    const auto fpgaUpdater = m_fpgaUpdater;
    std::vector<char> block(ReadBlockSize);
    // The pass limit bounds the work of one step, so a card that keeps sending cannot hold the
    // host's thread and starve the other slots.
    for (int pass = 0; pass < MaximumReadPasses && m_connection; ++pass) {
        if (m_connection->readCount() == 0)
            break;
        const unsigned long count = m_connection->read(block.data(), ReadBlockSize);
        // The count is capped to the block, so the copy cannot run past its end. Bytes of an
        // incomplete frame stay in m_receiveBuffer until later passes or steps complete it.
        m_receiveBuffer.insert(m_receiveBuffer.end(), block.begin(), block.begin() + std::min<unsigned long>(count, ReadBlockSize));
        ExoMessageParser::parse(m_receiveBuffer, this);
        // A frame may have started an update that owns the line from now on.
        if (m_tivaUpdater)
            return;
    }

    const auto now = ExoClock::now();
    // The replies to this request drive card detection and also keep the silence timer from
    // running out, because handleMessage restarts it on each frame.
    if (now - m_lastStatusRequest >= StatusInterval && m_queue) {
        m_queue->push(ExoMessage(ExoMessageType::Status, 0, nullptr, 0));
        m_lastStatusRequest = ExoClock::now();
    }
    // Sending comes after reading, so a ClearToSend frame parsed in this step already opens the
    // window, and frames queued by the handlers leave without waiting for the next step.
    if (m_queue)
        m_queue->sendMessages();

    // Without a card, silence starts a new Tiva updater. The return also keeps the timeout below
    // from reporting the removal of a card again and again.
    if (m_cardType == ExoCardType::None) {
        if (!m_tivaUpdater && now - m_lastCardMessage >= CardSilenceLimit)
            startTivaUpdater(false);
        return;
    }
    // A quiet line is not treated as a removed card during an FPGA update. The updater is asked to
    // check on itself instead, in each step while the silence lasts.
    if (now - m_lastCardMessage >= CardSilenceLimit && !m_cardTimeoutDisabled) {
        if (m_fpgaUpdater) {
            m_fpgaUpdater->checkStatus();
        } else {
            slotLog(m_slotLogger, LogLevel::Info) << "EXO SLOT: Card timeout. Setting the card to None.";
            setExoCardToNone();
        }
    }
    if (m_card && !m_fpgaUpdater) {
        // The card may replace itself through installCard while it runs; the copy keeps the old
        // object alive until its call returns.
        const auto card = m_card;
        card->processEvents();
    }
}

void ExoSlot::handleMessage(const ExoMessage& message)
{
    // Any valid frame counts as a sign of life, even a checksum complaint.
    m_lastCardMessage = ExoClock::now();
    switch (message.type()) {
    case ExoMessageType::Restart:
        if (m_listener)
            m_listener->cardRestartComplete();
        break;
    case ExoMessageType::ChecksumError:
        slotLog(m_slotLogger, LogLevel::Warning)
            << "EXO SLOT: Received error from the card (Card received message with invalid checksum).";
        if (m_queue)
            m_queue->reportError();
        // A complaint may concern a frame of the running update, so the updater sees it too, after
        // the queue has counted it.
        if (m_fpgaUpdater)
            m_fpgaUpdater->process(message);
        break;
    case ExoMessageType::BootLoader:
        slotLog(m_slotLogger, LogLevel::Warning) << "EXO SLOT: Received boot loader from card. This is not valid reply.";
        break;
    case ExoMessageType::Echo:
        // data() is null for an echo without data, so the size is tested before a string is built
        // from it.
        if (m_listener)
            m_listener->echoDataReceived(
                message.dataSize() ? std::string(reinterpret_cast<const char*>(message.data()), message.dataSize())
                                   : std::string());
        break;
    case ExoMessageType::HostEngineType:
        if (message.dataSize() == 0) {
            slotLog(m_slotLogger, LogLevel::Error) << "Invalid host engine type message received from card. "
                                                   << "Unable to determine the engine type used by the card!";
            // The listener gets the request value, which tells it that the question was answered
            // without a type.
            if (m_listener)
                m_listener->cardIsUsingHostEngineType(static_cast<HostEngineType>(HostEngineTypeRequest));
        } else {
            const auto type = static_cast<HostEngineType>(message.dataByte(0));
            slotLog(m_slotLogger, LogLevel::Info) << "The EXO card is using host engine type of "
                                                  << HostEngineTypeToString(type);
            if (m_listener)
                m_listener->cardIsUsingHostEngineType(type);
        }
        break;
    case ExoMessageType::Status:
        handleExoStatusMessage(message);
        break;
    case ExoMessageType::CardStatus:
        // In this frame the device id carries the card code, for example 20 for a Madi card. A
        // status from a card just swapped out does not match and is only logged.
        if (m_card && static_cast<std::uint32_t>(m_card->type()) == message.deviceId()) {
            const auto card = m_card;
            card->processCardStatus(message.data(), message.dataSize());
        } else {
            slotLog(m_slotLogger, LogLevel::Warning)
                << "EXO SLOT: Received card status but no card or the card type is different to what was expected.";
        }
        break;
    case ExoMessageType::UpdateFpga:
        if (m_fpgaUpdater)
            m_fpgaUpdater->process(message);
        else
            slotLog(m_slotLogger, LogLevel::Warning)
                << "EXO SLOT: Received UpdateFpga message but no FPGA update running.";
        break;
    case ExoMessageType::ClearToSend:
        if (m_queue)
            m_queue->clearToSend();
        break;
    default:
        // Frames without a case of their own, such as SpiRead or AutoSrc, are the card's business.
        if (m_card) {
            const auto card = m_card;
            card->process(message);
        } else {
            static constexpr char NoReceiver[] =
                "EXO SLOT: Received message from the EXO card but no card that could receive the message. Message type:";
            // The cast picks the writer's byte overload, which prints the type as a number.
            slotLog(m_slotLogger, LogLevel::Warning) << NoReceiver << static_cast<std::uint8_t>(message.type());
        }
        break;
    }
}

void ExoSlot::handleInvalidData(const std::vector<std::uint8_t>& bytes)
{
    slotLog(m_slotLogger, LogLevel::Warning) << "EXO SLOT: Received invalid data: " << bytes;
}

// --- Card detection ------------------------------------------------------------------

void ExoSlot::handleExoStatusMessage(const ExoMessage& message)
{
    // Kept so that the generic offer further down can tell a new code from a repeated one.
    const ExoCardType previous = m_cardType;
    m_cardType = static_cast<ExoCardType>(message.dataByte(CodeByte));
    const std::uint8_t version = message.dataByte(VersionByte);
    const std::uint8_t temperature = message.dataByte(TemperatureByte);
    // A short reply: missing bytes read as 0, the date is what arrived of it.
    std::string fpgaDate;
    // With 8 data bytes the loop stops after bytes 3 to 7 and the date has five characters.
    for (std::size_t i = 0; i < FpgaDateSize && FpgaDateByte + i < message.dataSize(); ++i)
        fpgaDate.push_back(static_cast<char>(message.dataByte(static_cast<std::uint8_t>(FpgaDateByte + i))));
    std::uint32_t sampleRate = 0;
    // Lowest byte first: 0x80, 0xBB, 0, 0 gives 0xBB80, which is 48000.
    for (std::uint8_t i = 0; i < 4; ++i)
        sampleRate |= std::uint32_t(message.dataByte(static_cast<std::uint8_t>(SampleRateByte + i))) << (8 * i);
    const bool master = message.dataByte(MasterSlotByte) != 0;

    if (m_listener) {
        m_listener->cardStatusChanged(temperature, sampleRate, version, fpgaDate);
        m_listener->cardIsInAmbrelMasterSlot(master ? SlotPosition::Master : SlotPosition::NotMaster);
    }

    bool offer = true;
    if (m_card) {
        // Keeps the card alive through its own callbacks.
        const auto card = m_card;
        // The usual case, a repeated status for the card already installed: refresh its data and
        // make no new offer.
        if (card->type() == m_cardType) {
            card->updateCardData(version, fpgaDate, sampleRate);
            return;
        }
        // During a probe m_card holds the initializer, not the final card. A status with the code
        // it was made for moves it on with create(); a new offer would throw the probe away and
        // start over. Any other code falls through to an offer.
        const auto initializing = std::dynamic_pointer_cast<IInitializingLibraryExoCard>(card);
        if (initializing && initializing->initializedType() == m_cardType) {
            initializing->create();
            offer = false;
        }
    }

    if (offer) {
        // Emptied first, so that afterwards m_card tells whether the listener took a card.
        m_card.reset();
        if (m_cardType == ExoCardType::None) {
            slotLog(m_slotLogger, LogLevel::Info)
                << "EXO SLOT: EXO slot reports card type None. Setting the card to Empty.";
            setExoCardToNone();
            return;
        }
        offerCard(version, fpgaDate);
    }

    if (!m_card) {
        // A refused typed card is offered again with each status, but the generic offer is made
        // only when the code changes. Without this test the listener would get a generic offer for
        // the same unwanted card at every reply.
        if (m_cardType == previous)
            return;
        Factory<IGenericExoCard, IGenericExoCardListener> generic(this, m_cardType, version, fpgaDate, m_queue,
                                                                  m_cardFactory);
        if (m_listener)
            m_listener->cardChangedTo(m_cardType, generic);
        if (!m_card)
            return;
    }
    // Read again because the offer or create() may have put a different object into m_card.
    const auto card = m_card;
    card->updateCardData(version, fpgaDate, sampleRate);
    card->requestCardStatus();
}

void ExoSlot::offerCard(std::uint8_t version, const std::string& fpgaDate)
{
    if (!m_listener)
        return;
    const auto code = m_cardType;
    // The factories live on this stack frame, so the listener can use the reference only during
    // its callback. Codes without a case, such as LineIn or Dante, leave m_card empty and get the
    // generic offer from the caller.
    switch (code) {
    case ExoCardType::Madi:
    case ExoCardType::MadiCat5: {
        Factory<IExoMadiCard, IExoMadiCardListener> factory(this, code, version, fpgaDate, m_queue, m_cardFactory);
        m_listener->cardChangedToMadi(factory);
        // Called after the listener has had its chance to install the card, since the chat server
        // is looked up on the installed object.
        notifyChatServerCreation();
        break;
    }
    case ExoCardType::Aes: {
        Factory<IExoAesCard, IExoAesCardListener> factory(this, code, version, fpgaDate, m_queue, m_cardFactory);
        m_listener->cardChangedToAes(factory);
        break;
    }
    case ExoCardType::Hydra: {
        Factory<IExoHydraCard, IExoHydraCardListener> factory(this, code, version, fpgaDate, m_queue, m_cardFactory);
        m_listener->cardChangedToHydra(factory);
        break;
    }
    case ExoCardType::MicIn: {
        Factory<IExoMicCard, IExoMicCardListener> factory(this, code, version, fpgaDate, m_queue, m_cardFactory);
        m_listener->cardChangedToMic(factory);
        break;
    }
    case ExoCardType::Dante6496: {
        Factory<IExoDante6496Card, IExoDante6496CardListener> factory(this, code, version, fpgaDate, m_queue,
                                                                      m_cardFactory);
        m_listener->cardChangedToDante6496(factory);
        break;
    }
    case ExoCardType::V2424: {
        Factory<IExoV2424Card, IExoV2424CardListener> factory(this, code, version, fpgaDate, m_queue, m_cardFactory);
        m_listener->cardChangedToV2424(factory);
        break;
    }
    case ExoCardType::Amm: {
        Factory<IExoAmmCard, IExoAmmCardListener> factory(this, code, version, fpgaDate, m_queue, m_cardFactory);
        m_listener->cardChangedToAmm(factory);
        break;
    }
    case ExoCardType::Razid: {
        Factory<IExoRazidCard, IExoRazidCardListener> factory(this, code, version, fpgaDate, m_queue, m_cardFactory);
        m_listener->cardChangedToRazid(factory);
        break;
    }
    case ExoCardType::Avb: {
        Factory<IExoAvbCard, IExoAvbCardListener> factory(this, code, version, fpgaDate, m_queue, m_cardFactory);
        m_listener->cardChangedToAvb(factory);
        break;
    }
    case ExoCardType::Optocore:
        offerOptocoreCard(version, fpgaDate);
        break;
    default:
        break;
    }
}

void ExoSlot::offerOptocoreCard(std::uint8_t version, const std::string& fpgaDate)
{
    // The module is probed first; the real card is offered once the probe asks for it.
    m_card = std::make_shared<ExoOptocoreCardInitializer>(version, fpgaDate, m_queue, m_slotLogger,
                                                          [this, version, fpgaDate] {
                                                              // The version and date are captured by value because
                                                              // offerOptocoreCard has returned by the time a later
                                                              // status leads here. Installing the real card drops
                                                              // the slot's share of the initializer.
                                                              Factory<IExoOptocoreCard, IExoOptocoreCardListener> factory(
                                                                  this, ExoCardType::Optocore, version, fpgaDate,
                                                                  m_queue, m_cardFactory);
                                                              if (m_listener)
                                                                  m_listener->cardChangedToOptocore(factory);
                                                              notifyChatServerCreation();
                                                          });
}

void ExoSlot::notifyChatServerCreation()
{
    // The cast gives null both for an empty slot and for a card without a chat server, and the
    // listener then hears nothing.
    if (auto server = std::dynamic_pointer_cast<IChatServer>(m_card); server && m_listener)
        m_listener->chatServerCreated(server);
}

void ExoSlot::setExoCardToNone()
{
    // The card, the FPGA updater and the type are cleared before the listener is told, so
    // cardReady() is false if it asks. The type must also be None before startTivaUpdater, which
    // passes it to the updater factory.
    m_card.reset();
    m_fpgaUpdater.reset();
    m_cardType = ExoCardType::None;
    if (m_listener)
        m_listener->cardRemovedFromSlot();
    startTivaUpdater(false);
}

// --- Firmware updates ----------------------------------------------------------------

void ExoSlot::startTivaUpdater(bool updateRequested)
{
    // The updater gets this slot as its receiver and reports back through exoCardReady,
    // updaterAborted and the updating calls. Assigning it replaces a previous updater.
    m_tivaUpdater = m_updaterFactory
                        ? m_updaterFactory->createTivaUpdater(m_connection, m_slotLogger, this, m_cardType,
                                                              updateRequested)
                        : nullptr;
    slotLog(m_slotLogger, LogLevel::Debug) << "EXO SLOT: EXO TIVA update started for card of type: "
                                           << cardTypeName(m_cardType);
}

bool ExoSlot::update(CardUpdateTarget target)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Both overloads do their work in updateLocked, which expects the mutex to be held. True means
    // that the update has begun, not that it has succeeded.
    return updateLocked(target);
}

bool ExoSlot::updateLocked(CardUpdateTarget target)
{
    // The Tiva updater that watches an empty or newly opened slot counts as well, so updates are
    // refused until exoCardReady has been called.
    if (m_tivaUpdater || m_fpgaUpdater) {
        slotLog(m_slotLogger, LogLevel::Warning) << "EXO SLOT: Unable to start EXO card update. "
                                                 << (m_tivaUpdater ? "TIVA " : "FPGA ") << "update already running...";
        return false;
    }
    if (!m_settings || !m_settings->hasUpdateFileFor(m_cardType, target)) {
        slotLog(m_slotLogger, LogLevel::Warning) << "EXO SLOT: Unable to start EXO card update. No update file exists.";
        return false;
    }
    switch (target) {
    case CardUpdateTarget::Fpga:
        if (m_cardType == ExoCardType::None || !m_updaterFactory)
            return false;
        m_fpgaUpdater = m_updaterFactory->createFpgaUpdater(m_connection, m_slotLogger, this, m_cardType);
        if (m_fpgaUpdater && m_fpgaUpdater->start()) {
            slotLog(m_slotLogger, LogLevel::Debug) << "EXO SLOT: EXO FPGA update started for card of type: "
                                                   << cardTypeName(m_cardType);
            return true;
        }
        // An updater that did not start must go: its mere presence would stop the card's
        // processEvents and refuse later updates.
        m_fpgaUpdater.reset();
        slotLog(m_slotLogger, LogLevel::Warning) << "EXO SLOT: Unable to start FPGA update. The card type is unknown.";
        return false;
    case CardUpdateTarget::Tiva: {
        // Checked before the card is sent to its boot loader: an empty image would leave
        // it there with nothing to load.
        const auto image = m_settings->updateFileFor(m_cardType, target);
        if (!image || image->size() <= 0) {
            slotLog(m_slotLogger, LogLevel::Warning)
                << "EXO SLOT: Unable to start EXO card update. The TIVA update file "
                << (image ? "is empty." : "cannot be read.");
            return false;
        }
        if (m_connection)
            m_connection->clear();
        // Sent now and not left to the pump, which no longer sends from the queue once the Tiva
        // updater exists.
        sendAtOnce(ExoMessage(ExoMessageType::BootLoader, 0, nullptr, 0));
        startTivaUpdater(true);
        return true;
    }
    default:
        return false;
    }
}

bool ExoSlot::update(std::shared_ptr<IExoCardUpdateListener> listener, CardUpdateTarget target)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A refused update keeps the listener of the update that runs.
    auto previous = std::exchange(m_updateListener, std::move(listener));
    // The new listener is in place before the start, so events raised while starting already reach
    // it.
    const bool started = updateLocked(target);
    if (!started)
        m_updateListener = std::move(previous);
    return started;
}

bool ExoSlot::currentCardRequiresUpdate(CardUpdateTarget target) const
{
    // Razid cards are never reported as needing an update.
    if (!m_card || m_card->type() == ExoCardType::Razid || !m_settings)
        return false;
    const auto file = m_settings->updateFileFor(m_card->type(), target);
    if (!file)
        return false;
    switch (target) {
    case CardUpdateTarget::Tiva:
        // The file version is cut to one byte, the width it has in the status reply: 258 compares
        // as 2. Any difference counts, so a file older than the card's firmware also gives true.
        return static_cast<std::uint8_t>(file->version()) != m_card->version();
    case CardUpdateTarget::Fpga:
        return file->versionText() != m_card->fpgaVersion();
    default:
        return false;
    }
}

void ExoSlot::exoCardReady()
{
    m_tivaUpdater.reset();
    m_fpgaUpdater.reset();
    const auto now = ExoClock::now();
    // Dated ahead by the head start, so the silence limit begins to count only after it and a card
    // that has just come up is not taken for a missing one.
    m_lastCardMessage = now + std::chrono::duration_cast<ExoClock::duration>(ReadySilenceHeadStart);
    // Dated back, so the first request goes out after StatusInterval less ReadyFirstStatusDelay.
    m_lastStatusRequest = now - std::chrono::duration_cast<ExoClock::duration>(ReadyFirstStatusDelay);
    if (m_queue)
        m_queue->clearToSend();
    if (m_listener)
        m_listener->cardReady();
}

void ExoSlot::updaterAborted()
{
    m_tivaUpdater.reset();
    m_fpgaUpdater.reset();
    // Opens the window first, or bytes still counted as in flight could hold back the restart
    // command.
    if (m_queue)
        m_queue->clearToSend();
    sendAtOnce(ExoMessage(ExoMessageType::Restart, 0, nullptr, 0));
    slotLog(m_slotLogger, LogLevel::Info) << "EXO SLOT: Updating aborted. Setting the card to None.";
    // The slot returns to its starting state, with a fresh Tiva updater watching the line.
    setExoCardToNone();
}

IExoCardUpdateListener* ExoSlot::updateEventReceiver() const
{
    // The listener given with the update comes before the slot's own. The pointer owns nothing,
    // and it is null when neither exists.
    if (m_updateListener)
        return m_updateListener.get();
    return m_listener.get();
}

CardUpdateTarget ExoSlot::runningTarget() const
{
    // Fpga is also the answer when no updater is set, so a Tiva updater has to send its events
    // before exoCardReady or updaterAborted clears it.
    return m_tivaUpdater ? CardUpdateTarget::Tiva : CardUpdateTarget::Fpga;
}

void ExoSlot::updatingStarted()
{
    if (auto receiver = updateEventReceiver())
        receiver->updatingStarted(runningTarget(), SlotUnit);
}

void ExoSlot::updatingFinished(bool success)
{
    // The receiver may be the update listener that is dropped here.
    const auto keep = m_updateListener;
    if (auto receiver = updateEventReceiver())
        receiver->updatingFinished(runningTarget(), SlotUnit, success);
    // A listener serves one update; later events go to the slot listener unless a new one is
    // given.
    m_updateListener.reset();
}

void ExoSlot::updateProcessChanged(std::uint8_t percent)
{
    if (auto receiver = updateEventReceiver())
        receiver->updatingProgress(runningTarget(), SlotUnit, percent);
}

void ExoSlot::updateError(ExoCardUpdateError)
{
}

} // namespace Quorvel::EXO
