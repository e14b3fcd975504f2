/*
 * Runs one EXO slot: it follows the card library's reports, keeps the current card with its
 * hardware provider, and brings the port's structure in line with that hardware. A card change
 * replaces card and provider together, queues the sync source and runs a soft conform. A session
 * load first runs a hard conform from the stored data, and the card's hardware follows once the
 * load is finished. Conforms and card commands asked for in other threads are queued to the
 * scanner's thread. Changes to the port's device structure are made under m_mutex, and two cached
 * answers serve queries from other threads.
 */
#include "core/exo/ExoPortScanner.h"

#include "core/exo/ExoCardSocketController.h"
#include "core/exo/ExoCardState.h"
#include "core/io/ExoPortSignals.h"
#include "core/io/HardwareDevice.h"
#include "core/io/IExoCardHardwareProvider.h"
#include "core/io/IExoPort.h"
#include "core/io/IHardwareIODevice.h"
#include "core/io/IPortDataLoader.h"
#include "core/io/IPortStructureConformer.h"
#include "core/io/ISamplerateSource.h"
#include "core/io/SessionHardwareProvider.h"

#include "exo/cards/IExoAmmCard.h"
#include "exo/cards/IExoCard.h"
#include "exo/cards/IExoDante6496Card.h"
#include "exo/cards/IExoMadiCard.h"
#include "exo/cards/IExoV2424Card.h"

#include <QThread>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Kestrune::Core {

namespace {

namespace Exo = Quorvel::EXO;

constexpr Exo::LogLevel ScannerLogLevel = Exo::LogLevel::Info;
// The sync source of a slot that has not been told otherwise: the console's clock.
constexpr quint8 DefaultSyncSource = quint8(Exo::ExoSyncSource::SyncToHost);
// The only rate at which the StageboxK6 rack runs.
constexpr SampleRate StageboxK6SampleRate = SampleRate::SampleRate48kHz;
// Automixer values are cut to what fits the card's integer fields long before the card's
// own limits (-150 to 10) apply.
constexpr float AutomixerValueLimit = 32767.0f;

bool isMadiCard(Exo::ExoCardType type)
{
    return type == Exo::ExoCardType::Madi || type == Exo::ExoCardType::MadiCat5;
}

// Truncated toward zero, as the card takes it; the value is finite.
int automixerValue(float value)
{
    // The clamp comes before the cast because converting a float beyond the range of int is
    // undefined. A value of -42.9 becomes -42, and 100000 becomes 32767.
    return static_cast<int>(std::clamp(value, -AutomixerValueLimit, AutomixerValueLimit));
}

} // namespace

// Gives null both for an empty slot and for a card of another kind, so callers need one check
// only. The returned pointer shares ownership and keeps the card alive while a command runs.
template <typename Card>
std::shared_ptr<Card> ExoPortScanner::currentCardAs() const
{
    return std::dynamic_pointer_cast<Card>(m_currentCard);
}

// The parameters are moved from, so the later initialisers read the members instead. The members
// they read must therefore stay declared before m_exoCard and m_creationSteps.
ExoPortScanner::ExoPortScanner(std::shared_ptr<IExoPort> port,
                               std::shared_ptr<ExoCardState> card,
                               std::shared_ptr<ExoCardSocketController> cardController,
                               std::shared_ptr<IIOHardwareFactory> hardwareFactory,
                               std::shared_ptr<ISamplerateSource> samplerateSource,
                               std::shared_ptr<IPortDataLoader> portDataLoader,
                               std::shared_ptr<IPortStructureConformer> structureConformer,
                               std::shared_ptr<IMeterStore> meterStore)
    : m_port(std::move(port))
    , m_cardState(std::move(card))
    , m_exoCard(m_cardState)
    , m_cardController(std::move(cardController))
    , m_hardwareFactory(std::move(hardwareFactory))
    , m_samplerateSource(std::move(samplerateSource))
    , m_portDataLoader(std::move(portDataLoader))
    , m_structureConformer(std::move(structureConformer))
    , m_meterStore(std::move(meterStore))
    , m_creationSteps(m_port->portNumber(), m_cardState, m_hardwareFactory, m_meterStore)
    , m_syncSource(DefaultSyncSource)
{
    // Queued also within the scanner's thread: the card command runs after the call that
    // asked for it has returned, a new card's sync source after the library call that
    // created the card.
    connect(this, &ExoPortScanner::notifyRequestCardStatus, this, &ExoPortScanner::onRequestCardStatus,
            Qt::QueuedConnection);
    connect(this, &ExoPortScanner::notifyChangeAmmCardFloor, this, &ExoPortScanner::onChangedAmmCardFloor,
            Qt::QueuedConnection);
    connect(this, &ExoPortScanner::notifyChangeAutomixerMemberMode, this,
            &ExoPortScanner::onChangeAutomixerMemberMode, Qt::QueuedConnection);
    connect(this, &ExoPortScanner::notifyChangeAutomixerMemberWeight, this,
            &ExoPortScanner::onChangeAutomixerMemberWeight, Qt::QueuedConnection);
    connect(this, &ExoPortScanner::notifySetCurrentSyncSource, this, &ExoPortScanner::onSetCurrentSyncSource,
            Qt::QueuedConnection);

    // No card has been reported yet, so the port is compared with empty hardware. Other threads
    // thus have an answer before the first refresh.
    m_conformsToCurrentHardware = computeConformsToCurrentHardware();
}

ExoPortScanner::~ExoPortScanner() = default;

// ---- Port scanner ----

void ExoPortScanner::start()
{
    // Call this once: a second call would connect the signals again, and each change would then
    // run its slot twice. The queued connections bring changes made in other threads into the
    // scanner's thread.
    ExoPortSignals* signals_ = m_port->portSignals();
    connect(signals_, &ExoPortSignals::madiTransmitModeChanged, this, &ExoPortScanner::onMadiTransmitModeChanged,
            Qt::QueuedConnection);
    connect(signals_, &ExoPortSignals::exoV2424CardOperationModeChanged, this,
            &ExoPortScanner::onV2424CardOperationModeChanged, Qt::QueuedConnection);
    connect(signals_, &ExoPortSignals::socketControlModeChanged, this, &ExoPortScanner::onSocketControlModeChanged,
            Qt::QueuedConnection);
    // The slot reads the rate from the source, not from the signal.
    connect(m_samplerateSource.get(), &ISamplerateSource::sampleRateChanged, this,
            &ExoPortScanner::onSampleRateChanged, Qt::QueuedConnection);
}

void ExoPortScanner::loadSession(const std::weak_ptr<ISessionData>& sessionData)
{
    {
        // The lock ends with this block because internalDoConform takes the same mutex further
        // down, and a std::mutex must not be locked twice by one thread.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_port->removeAllIoDevices();
        m_port->setPortDeviceType(PortDeviceType::Empty);
    }
    m_port->setData(sessionData);
    m_portDataLoader->loadSocketInfoToAllPortSockets(m_port.get());

    // The port shows what the session stored, whatever card is in the slot; the card's
    // hardware follows with the soft conform after the load.
    auto sessionHardware = std::make_shared<SessionHardwareProvider>(m_hardwareFactory);
    // The provider is filled from the port, so the session data and socket information must be
    // loaded before this. The conform skips the session check, which would refuse it while
    // m_sessionLoaded is false.
    sessionHardware->generateFrom(m_port.get());
    internalDoConform(ConformType::Hard, false, sessionHardware);
}

void ExoPortScanner::afterSessionLoad()
{
    // Set before the conform, which is refused while the flag is false. The lambda reads
    // m_currentProvider when it runs, so a card change handled before then is taken into account.
    m_sessionLoaded = true;
    runInScannerThread([this] { internalDoConform(ConformType::Soft, true, m_currentProvider); });
}

void ExoPortScanner::unloadSession()
{
    // From here until afterSessionLoad a card change still updates the card and the cached
    // answers, but leaves the port's structure alone.
    m_sessionLoaded = false;
}

IPort* ExoPortScanner::portToScan() const
{
    return m_port.get();
}

const std::shared_ptr<ExoCard>& ExoPortScanner::exoCard() const
{
    return m_exoCard;
}

void ExoPortScanner::setSyncSource(quint8 syncSource)
{
    // Stored before the signal because the queued slot reads the member when it runs. If two calls
    // come before the slot does, both of its runs use the later value.
    m_syncSource = syncSource;
    emit notifySetCurrentSyncSource();
}

bool ExoPortScanner::conformsToCurrentHardware() const
{
    // Other threads get the answer kept by the last refreshHardwareQueries, while the scanner's
    // thread makes the comparison anew.
    if (!inScannerThread())
        return m_conformsToCurrentHardware;
    return computeConformsToCurrentHardware();
}

bool ExoPortScanner::connectedHardwareSupported() const
{
    if (!inScannerThread())
        return m_connectedHardwareSupported;
    return computeConnectedHardwareSupported();
}

void ExoPortScanner::requestCardStatus() const
{
    emit notifyRequestCardStatus();
}

void ExoPortScanner::conformToHardware()
{
    // In the scanner's thread the conform is over when this returns; from another thread it has
    // only been queued.
    runInScannerThread([this] { internalDoConform(ConformType::Hard, true, m_currentProvider); });
}

void ExoPortScanner::resetPortData()
{
    m_cardState->log(ScannerLogLevel) << "Reseting port data...";
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The port is emptied so that the hard conform starts without the former devices. If no
        // session is loaded, that conform is refused and the port stays empty.
        m_port->removeAllIoDevices();
        m_port->setPortDeviceType(PortDeviceType::Empty);
    }
    runInScannerThread([this] { internalDoConform(ConformType::Hard, true, m_currentProvider); });
}

void ExoPortScanner::setAutomixerFloor(MixerType mixer, float floor)
{
    emit notifyChangeAmmCardFloor(mixer, floor);
}

void ExoPortScanner::setAutomixerEnabled(MixerType, bool)
{
    // The card's mixers are always on; the console switches its own.
}

void ExoPortScanner::setAutomixerMemberMode(unsigned short memberNumber, AutomixerMode mode)
{
    emit notifyChangeAutomixerMemberMode(memberNumber, mode);
}

void ExoPortScanner::setAutomixerMemberWeight(unsigned short memberNumber, float weight)
{
    emit notifyChangeAutomixerMemberWeight(memberNumber, weight);
}

// ---- Card library ----

void ExoPortScanner::updatingStarted(Exo::CardUpdateTarget target, std::uint8_t slot)
{
    m_cardState->notifyExoCardUpdatingStarted(target, slot);
}

void ExoPortScanner::updatingFinished(Exo::CardUpdateTarget target, std::uint8_t slot, bool success)
{
    m_cardState->notifyExoCardUpdatingFinished(target, slot, success);
}

void ExoPortScanner::updatingProgress(Exo::CardUpdateTarget target, std::uint8_t slot, std::uint8_t percent)
{
    m_cardState->notifyExoCardUpdateProgress(target, slot, percent);
}

void ExoPortScanner::cardStatusChanged(std::uint8_t temperature,
                                       std::uint32_t sampleRate,
                                       std::uint8_t version,
                                       const std::string& fpgaDate)
{
    m_cardState->updateStatus(temperature, sampleRate, version, QString::fromStdString(fpgaDate));
}

void ExoPortScanner::cardIsInAmbrelMasterSlot(Exo::SlotPosition) {}

void ExoPortScanner::updatingRequired(Exo::CardUpdateTarget, std::uint8_t, std::uint32_t, std::uint32_t)
{
    // Updates are started by the controller and the upgrader, not here.
    m_cardState->log(ScannerLogLevel) << "Card requires updating 1...";
}

void ExoPortScanner::updatingRequired(Exo::CardUpdateTarget, std::uint8_t, std::string, std::string)
{
    m_cardState->log(ScannerLogLevel) << "Card requires updating 2...";
}

void ExoPortScanner::cardRestartComplete()
{
    m_cardState->log(ScannerLogLevel) << "EXO card restart complete...";
}

void ExoPortScanner::cardReady()
{
    m_cardState->log(ScannerLogLevel) << "EXO card ready...";
}

void ExoPortScanner::echoDataReceived(const std::string& data)
{
    // A single byte is a number, anything else text.
    if (data.size() == 1)
        m_cardState->log(ScannerLogLevel) << "ECHO DATA: " << int(static_cast<signed char>(data.front()));
    else
        m_cardState->log(ScannerLogLevel) << "ECHO DATA: " << data;
}

void ExoPortScanner::cardIsUsingHostEngineType(Exo::HostEngineType type)
{
    // A wrong engine type is signalled on each report. The flag makes the first correct report
    // after it resend the sync source; further correct reports are only logged.
    if (type != Exo::HostEngineType::Kestrune) {
        m_wrongHostEngineType = true;
        emit notifyHostEngineType(true);
        return;
    }
    m_cardState->log(ScannerLogLevel) << "EXO reports correct host engine type";
    if (m_wrongHostEngineType) {
        // The card forgot its sync source with the engine type.
        m_wrongHostEngineType = false;
        emit notifySetCurrentSyncSource();
    }
}

void ExoPortScanner::cardRemovedFromSlot()
{
    // The port keeps its devices until the next conform; the card controller's weak
    // pointer expires with the library's card.
    m_currentCard.reset();
    m_currentProvider.reset();
    m_cardState->setConnectedCardType(Exo::ExoCardType::None);
    // Without a provider the port is compared with empty hardware, and the connected hardware
    // counts as supported.
    refreshHardwareQueries();
}

void ExoPortScanner::cardChangedTo(
    Exo::ExoCardType type,
    ExoCardCreationSteps::Factory<Exo::IGenericExoCard, Exo::IGenericExoCardListener>& factory)
{
    // An Optocore report creates no card here. Dante has its own step because it needs the
    // samplerate source, and the remaining types share the generic one.
    if (type == Exo::ExoCardType::Optocore)
        return;
    if (type == Exo::ExoCardType::Dante) {
        internalCreateExoCard([&] { return m_creationSteps.createDanteCard(factory, m_samplerateSource, this); });
        return;
    }
    internalCreateExoCard([&] { return m_creationSteps.createGenericCard(type, factory); });
}

void ExoPortScanner::cardChangedToV2424(
    ExoCardCreationSteps::Factory<Exo::IExoV2424Card, Exo::IExoV2424CardListener>& factory)
{
    // The new card is already stored when this returns, so the direct call below reaches it. After
    // a failed creation that call finds no V2424 card and does nothing.
    internalCreateExoCard([&] { return m_creationSteps.createV2424Card(factory, m_port, this); });
    // The new card takes the session's redundancy setting.
    onV2424CardOperationModeChanged(m_port->exoV2424CardOperationMode());
}

void ExoPortScanner::cardChangedToAes(
    ExoCardCreationSteps::Factory<Exo::IExoAesCard, Exo::IExoAesCardListener>& factory)
{
    internalCreateExoCard([&] { return m_creationSteps.createAesCard(factory); });
}

void ExoPortScanner::cardChangedToAmm(
    ExoCardCreationSteps::Factory<Exo::IExoAmmCard, Exo::IExoAmmCardListener>& factory)
{
    internalCreateExoCard([&] { return m_creationSteps.createAmmCard(factory); });
}

void ExoPortScanner::cardChangedToAvb(
    ExoCardCreationSteps::Factory<Exo::IExoAvbCard, Exo::IExoAvbCardListener>& factory)
{
    internalCreateExoCard([&] { return m_creationSteps.createAvbCard(factory); });
}

void ExoPortScanner::cardChangedToDante6496(
    ExoCardCreationSteps::Factory<Exo::IExoDante6496Card, Exo::IExoDante6496CardListener>& factory)
{
    internalCreateExoCard([&] { return m_creationSteps.createDante6496Card(factory, m_port, this); });
}

void ExoPortScanner::cardChangedToHydra(
    ExoCardCreationSteps::Factory<Exo::IExoHydraCard, Exo::IExoHydraCardListener>& factory)
{
    internalCreateExoCard([&] { return m_creationSteps.createHydraCard(factory); });
}

void ExoPortScanner::cardChangedToMadi(
    ExoCardCreationSteps::Factory<Exo::IExoMadiCard, Exo::IExoMadiCardListener>& factory)
{
    // This must come first, since the calls below reach the card through m_currentCard. They run
    // directly, not queued, so the card has the rate and the transmit mode before its status is
    // asked for again.
    internalCreateExoCard([&] { return m_creationSteps.createMadiCard(factory, m_port, this); });
    // Ask the card which engine it serves, and give it the session's rate and format.
    emit notifyHostEngineType(false);
    onSampleRateChanged();
    onMadiTransmitModeChanged(m_port->madiTransmitMode());
    if (const auto madi = currentCardAs<Exo::IExoMadiCard>())
        madi->requestCardStatus();
}

void ExoPortScanner::cardChangedToMic(
    ExoCardCreationSteps::Factory<Exo::IExoMicCard, Exo::IExoMicCardListener>& factory)
{
    internalCreateExoCard([&] { return m_creationSteps.createMicCard(factory); });
}

void ExoPortScanner::cardChangedToOptocore(
    ExoCardCreationSteps::Factory<Exo::IExoOptocoreCard, Exo::IExoOptocoreCardListener>&)
{
    m_cardState->log(ScannerLogLevel) << "Card changed to Optocore. Optocore is not supported...";
}

void ExoPortScanner::cardChangedToRazid(
    ExoCardCreationSteps::Factory<Exo::IExoRazidCard, Exo::IExoRazidCardListener>& factory)
{
    internalCreateExoCard([&] { return m_creationSteps.createRazidCard(factory); });
}

void ExoPortScanner::chatServerCreated(const std::shared_ptr<Exo::IChatServer>&) {}

// Runs a creation step and installs its result. Both parts are needed: if either is missing,
// provider and card are cleared together, so hardware is not offered for a card that was not
// created.
void ExoPortScanner::internalCreateExoCard(const std::function<ExoCardCreationSteps::Creation()>& creationStep)
{
    auto [provider, card] = creationStep();
    if (provider && card) {
        m_currentProvider = std::move(provider);
        m_currentCard = std::move(card);
        m_cardState->setConnectedCardType(m_currentCard->type());
        m_currentCard->requestCardStatus();
    } else {
        m_currentProvider.reset();
        m_currentCard.reset();
        m_cardState->setConnectedCardType(Exo::ExoCardType::None);
    }

    // These steps follow a failed creation too: the queued sync slot finds no card and returns,
    // the controller is given null, and the conform works with empty hardware.
    emit notifySetCurrentSyncSource();
    m_cardController->setCurrentExoCard(m_currentCard);
    internalDoConform(ConformType::Soft, true, m_currentProvider);
}

// ---- Conformer ----

void ExoPortScanner::conform() const
{
    runInScannerThread([this] { internalDoConform(ConformType::Soft, true, m_currentProvider); });
}

void ExoPortScanner::conform(bool requestRackTallies) const
{
    // The flag is captured by value because the work may run after the caller has returned. One
    // work item holds both steps, so the tally request comes after the conform.
    runInScannerThread([this, requestRackTallies] {
        internalDoConform(ConformType::Soft, true, m_currentProvider);
        // The tallies are asked for even when the conform was refused.
        if (!requestRackTallies)
            return;
        if (const auto madi = currentCardAs<Exo::IExoMadiCard>())
            madi->requestRackTallies();
    });
}

void ExoPortScanner::sendMadiTransmitMode(Exo::MadiPort port)
{
    runInScannerThread([this, port] {
        // The mode is read from the port when the work runs, so a change made since the call is
        // the one sent.
        if (const auto madi = currentCardAs<Exo::IExoMadiCard>())
            madi->setCardTransmitMode(port, Exo::MadiTransmitMode(m_port->madiTransmitMode()));
    });
}

// Fits the port to the provider's hardware, or to empty hardware when there is no provider. In the
// scanner's thread the order is structure, cached answers, port announcement, card commands. In
// another thread the announcement follows the structure change directly, and the refresh and the
// commands are queued.
void ExoPortScanner::internalDoConform(ConformType conformType,
                                       bool checkSession,
                                       const std::shared_ptr<IExoCardHardwareProvider>& provider) const
{
    m_cardState->log(ScannerLogLevel) << "Conform started with type: "
                                      << (conformType == ConformType::Hard ? "HARD" : "SOFT");
    const bool here = inScannerThread();
    if (checkSession && !m_sessionLoaded) {
        m_cardState->log(ScannerLogLevel) << "Unable to conform. Session loading in progress...";
        // The card may have changed all the same.
        if (here)
            refreshHardwareQueries();
        return;
    }

    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_structureConformer->conformToHardware(m_port.get(), provider ? provider->hardware() : Hardware{},
                                                conformType);
    }

    if (here) {
        // Before the port announces the conform, so that its listeners read fresh answers.
        refreshHardwareQueries();
        m_port->onConformReady();
        afterConformCardCommands();
        return;
    }
    // Only a session load conforms outside the scanner's thread; the card is spoken to
    // from there.
    m_port->onConformReady();
    runInScannerThread([this] {
        refreshHardwareQueries();
        afterConformCardCommands();
    });
}

void ExoPortScanner::afterConformCardCommands() const
{
    // In ReadOnly mode a conform that went through is followed by a request for the card's status,
    // and on a Dante6496 card also for its socket parameters.
    if (m_port->socketControlMode() == SocketControlMode::ReadOnly) {
        if (m_currentCard)
            m_currentCard->requestCardStatus();
        if (const auto dante = currentCardAs<Exo::IExoDante6496Card>())
            dante->requestSocketParameters();
    }
    forcePilotraForConnectedRack();
}

void ExoPortScanner::forcePilotraForConnectedRack() const
{
    const auto madi = currentCardAs<Exo::IExoMadiCard>();
    if (!madi || !madi->rackConnected())
        return;
    const MadiTransmitMode mode = m_port->madiTransmitMode();
    // Auto and Pilotra are left as they are. This also keeps the change below from repeating: the
    // next conform finds Pilotra and returns here.
    if (mode == MadiTransmitMode::Auto || mode == MadiTransmitMode::Pilotra)
        return;
    // The card's word that a rack is connected is not enough. The port's first device must be a
    // rack device too, so a port that still holds other hardware, or none, keeps its mode.
    const auto device = m_port->hardwareIoDeviceAt(0).lock();
    if (!device || !isRackDevice(device->deviceType()))
        return;
    m_cardState->log(ScannerLogLevel) << "Rack connected but MADI mode is not correct. "
                                      << "Forcing MADI transmit mode to Pilotra.";
    // The port's change signal carries the mode to the card.
    m_port->setMadiTransmitMode(MadiTransmitMode::Pilotra);
}

// ---- Hardware queries ----

bool ExoPortScanner::computeConformsToCurrentHardware() const
{
    return m_port->conformsToHardware(m_currentProvider ? m_currentProvider->hardware() : Hardware{});
}

bool ExoPortScanner::computeConnectedHardwareSupported() const
{
    // An empty slot counts as supported, so removing an unsuitable card clears the negative
    // answer.
    if (!m_currentProvider)
        return true;
    for (const auto& device : m_currentProvider->hardware()) {
        if (!device)
            continue;
        if (device->deviceType() == DeviceType::Unsupported)
            return false;
        // One device decides for the whole slot: a StageboxK6 at 96 kHz gives false whatever else
        // is connected.
        if (device->deviceType() == DeviceType::StageboxK6 && m_samplerateSource->sampleRate() != StageboxK6SampleRate)
            return false;
    }
    return true;
}

// Recomputes both answers and signals only a change: true after true is silent, false after true
// emits once. The lock is released before the signals, so a directly connected listener may start
// a conform, which locks the same mutex.
void ExoPortScanner::refreshHardwareQueries() const
{
    bool conforms = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        conforms = computeConformsToCurrentHardware();
    }
    const bool supported = computeConnectedHardwareSupported();
    ExoPortSignals* portSignals = m_port->portSignals();
    // The exchange stands on the left of the && so that the new answer is stored even when the
    // port has no signals object.
    if (m_conformsToCurrentHardware.exchange(conforms) != conforms && portSignals)
        emit portSignals->conformsToCurrentHardwareChanged();
    if (m_connectedHardwareSupported.exchange(supported) != supported && portSignals)
        emit portSignals->connectedDeviceSupportedChanged();
}

bool ExoPortScanner::inScannerThread() const
{
    return QThread::currentThread() == thread();
}

void ExoPortScanner::runInScannerThread(std::function<void()> work) const
{
    // Work asked for in the scanner's thread is finished when this returns. From another thread it
    // is only queued, so callers must not rely on its result yet.
    if (inScannerThread()) {
        work();
        return;
    }
    // The scanner is the context: work still queued when it goes is dropped with it.
    QMetaObject::invokeMethod(const_cast<ExoPortScanner*>(this), std::move(work), Qt::QueuedConnection);
}

// ---- Queued slots and reactions to the port's settings ----

void ExoPortScanner::onSampleRateChanged()
{
    if (const auto madi = currentCardAs<Exo::IExoMadiCard>()) {
        // A rate other than 96 kHz goes to the card as Rate48k.
        madi->setConsoleSampleRate(m_samplerateSource->sampleRate() == SampleRate::SampleRate96kHz
                                       ? Exo::ConsoleSampleRate::Rate96k
                                       : Exo::ConsoleSampleRate::Rate48k);
    }
    // A StageboxK6 runs only at 48 kHz.
    refreshHardwareQueries();
}

void ExoPortScanner::onRequestCardStatus()
{
    if (m_currentCard)
        m_currentCard->requestCardStatus();
}

void ExoPortScanner::onSetCurrentSyncSource()
{
    // The card may have gone since the signal was queued. The chosen source stays in m_syncSource,
    // and internalCreateExoCard emits the signal again for the next card.
    if (!m_currentCard)
        return;
    // Read once, so that the range check and the value sent agree.
    const quint8 source = m_syncSource;
    // A MADI card picks between its own two ports by itself.
    if (isMadiCard(m_currentCard->type()) && source <= quint8(Exo::ExoSyncSource::SyncSource_1))
        m_currentCard->setAutoSyncSource();
    else
        m_currentCard->setSyncSource(Exo::ExoSyncSource(source));
}

void ExoPortScanner::onMadiTransmitModeChanged(MadiTransmitMode mode)
{
    const auto madi = currentCardAs<Exo::IExoMadiCard>();
    if (!madi)
        return;
    // The comparison depends on the order of MadiTransmitMode: modes from Madi48K upward switch
    // the card's SRC to Auto, those before it switch it Off. The cast below needs both mode enums
    // to keep matching values.
    madi->setCardAutoSrc(mode >= MadiTransmitMode::Madi48K ? Exo::SrcMode::Auto : Exo::SrcMode::Off);
    madi->setCardTransmitMode(Exo::MadiTransmitMode(mode));
    if (madi->rackConnected())
        madi->requestRackTallies();
}

void ExoPortScanner::onV2424CardOperationModeChanged(ExoV2424CardOperationMode mode)
{
    if (const auto v2424 = currentCardAs<Exo::IExoV2424Card>())
        v2424->enableRedundancy(mode == ExoV2424CardOperationMode::Redundant);
}

void ExoPortScanner::onSocketControlModeChanged()
{
    // The mode is read from the port when the slot runs, so the card gets the current setting.
    if (const auto dante = currentCardAs<Exo::IExoDante6496Card>())
        dante->setReceiveOnly(m_port->socketControlMode() == SocketControlMode::ReadOnly);
}

void ExoPortScanner::onChangedAmmCardFloor(MixerType group, float floor)
{
    // Without an AMM card the value is dropped; the scanner does not keep it for a card that
    // arrives later.
    const auto amm = currentCardAs<Exo::IExoAmmCard>();
    if (!amm)
        return;
    // A NaN would pass through the clamp in automixerValue and has no int value, so it must stop
    // here. Infinities are refused too instead of being cut to 32767.
    if (!std::isfinite(floor)) {
        m_cardState->log(Exo::LogLevel::Warning) << "Ignoring automixer floor that is not a number";
        return;
    }
    amm->setNoiseFloor(Exo::AmmGroup(int(group)), automixerValue(floor));
}

void ExoPortScanner::onChangeAutomixerMemberMode(quint16 member_number, AutomixerMode mode)
{
    // Only the low byte of the member number is sent, and the mode goes over by its number, so
    // both enums must keep matching values.
    if (const auto amm = currentCardAs<Exo::IExoAmmCard>())
        amm->setChannelGroupAssignment(std::uint8_t(member_number & 0xFF), Exo::AmmGroupAssign(int(mode)));
}

void ExoPortScanner::onChangeAutomixerMemberWeight(quint16 member_number, float weight)
{
    const auto amm = currentCardAs<Exo::IExoAmmCard>();
    if (!amm)
        return;
    if (!std::isfinite(weight)) {
        m_cardState->log(Exo::LogLevel::Warning) << "Ignoring automixer weight that is not a number";
        return;
    }
    // The fraction is lost on the way to the card: a weight of 2.7 is sent as 2, and -2.7 as -2.
    amm->setChannelWeighting(std::uint8_t(member_number & 0xFF), automixerValue(weight));
}

} // namespace Kestrune::Core
