/*
 * Carries a snapshot's values to the console by walking the session's objects in a fixed order and
 * giving each to the loader for its type, with the same load context throughout. The snapshot is
 * asked before each console object whether it is still loading, so a cancelled recall passes over
 * the rest; sockets and the mono rule for matrix channels are exempt. The clock is read after each
 * step for the timing breakdown. The multi-edit methods are separate from the walk: each sends one
 * call to the entity loaders through forEachMultiEditLoader.
 */
#include "core/session/SnapshotDataLoader.h"

#include "common/ValueChangeReason.h"
#include "core/console/ChannelMode.h"
#include "core/console/IBusChannel.h"
#include "core/console/IControlGroupChannel.h"
#include "core/console/IInputChannel.h"
#include "core/console/IMatrixInput.h"
#include "core/console/ISoloController.h"
#include "core/effects/IEffect.h"
#include "core/io/IReceiverSocket.h"
#include "core/io/ISenderSocket.h"
#include "core/io/ISocketRegistry.h"
#include "core/loading/IMatrixInputDataLoader.h"
#include "core/loading/MappingData.h"
#include "core/processing/IAutomixer.h"
#include "core/processing/IGraphicEqualiser.h"
#include "core/processing/IGraphicEqualiserModel.h"
#include "core/session/ISession.h"
#include "core/session/ISnapshotContext.h"

#include <QDebug>
#include <QStringList>

#include <array>
#include <chrono>

namespace KestruneCore {

namespace {

// The values index both the measured times and StepLabels, so a new step needs a label at the same
// place in the array.
enum Step
{
    AutomixerStep,
    EffectsStep,
    ControlGroupsStep,
    InputChannelsStep,
    MasterChannelStep,
    BusChannelsStep,
    MatrixChannelsStep,
    GraphicEqualisersStep,
    MatrixInputsStep,
    SenderSocketsStep,
    ReceiverSocketsStep,
    // Not a step: it gives the size of both arrays and must stay last.
    StepCount
};

// Each label is padded to 28 characters so that the times line up.
const std::array<const char*, StepCount> StepLabels{
    "Automixer took              ", "Effects took                ", "Control Groups channels took",
    "Input channels took         ", "Master channel took         ", "Bus channels took           ",
    "Matrix channels took        ", "Graphic equalisers took     ", "Matrix inputs took          ",
    "Sender sockets took         ", "Receiver sockets took       "};

// The default clock. A steady clock does not jump when the system time is set, but its values mean
// something only as differences.
qint64 steadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A recalled channel keeps its control groups out of its total mute until its own values
// are all set.
template <typename Channel, typename LoaderPointer>
void loadBracketed(Channel* channel, const LoaderPointer& loader, const Kestrune::Core::SnapshotLoadContext& context)
{
    // The walk passes list entries and the master channel unchecked, so null is caught here.
    if (!channel)
        return;
    // Start and end are called even when there is no loader, so a channel is not left in its
    // loading state.
    channel->startDataLoad();
    if (loader)
        loader->loadDataTo(channel, context);
    channel->endDataLoad();
}

} // namespace

// Loaders, solo controller and registry may be null, as each is tested before use. The solo
// controller is not owned and must outlive this object. An empty clock is replaced by the steady
// one, so m_clock can be called without a test.
SnapshotDataLoader::SnapshotDataLoader(Loader<IInputChannel> inputChannelLoader,
                                       Loader<IBusChannel> busChannelLoader,
                                       Loader<IControlGroupChannel> controlGroupChannelLoader,
                                       Loader<IInput> inputLoader,
                                       Loader<IValvora> valvoraLoader,
                                       Loader<IInsert> insertLoader,
                                       Loader<IOutput> outputLoader,
                                       Loader<IEqualiser> equaliserLoader,
                                       Loader<IEqualiserBand> equaliserBandLoader,
                                       Loader<IPassband> passbandLoader,
                                       Loader<Kestrune::Core::IPanner> pannerLoader,
                                       Loader<IChannelBusSend> channelBusSendLoader,
                                       Loader<IMultiBandDynamics> multiBandDynamicsLoader,
                                       Loader<IKeyedDynamics> keyedDynamicsLoader,
                                       Loader<IDynamicsProcessor> dynamicsProcessorLoader,
                                       Loader<IGraphicEqualiser> graphicEqualiserLoader,
                                       Loader<Kestrune::Core::IGraphicEqualiserBand> graphicEqualiserBandLoader,
                                       std::shared_ptr<Kestrune::Core::IMatrixInputDataLoader> matrixInputLoader,
                                       Loader<IMatrixBusSend> matrixBusSendLoader,
                                       Loader<IEffect> effectLoader,
                                       Loader<IReceiverSocket> receiverSocketLoader,
                                       Loader<ISenderSocket> senderSocketLoader,
                                       Loader<Kestrune::Core::IAutomixer> automixerLoader,
                                       ISoloController* soloController,
                                       std::shared_ptr<Kestrune::Core::ISocketRegistry> socketRegistry,
                                       Clock clock)
    : m_inputChannelLoader(std::move(inputChannelLoader))
    , m_busChannelLoader(std::move(busChannelLoader))
    , m_controlGroupChannelLoader(std::move(controlGroupChannelLoader))
    , m_inputLoader(std::move(inputLoader))
    , m_valvoraLoader(std::move(valvoraLoader))
    , m_insertLoader(std::move(insertLoader))
    , m_outputLoader(std::move(outputLoader))
    , m_equaliserLoader(std::move(equaliserLoader))
    , m_equaliserBandLoader(std::move(equaliserBandLoader))
    , m_passbandLoader(std::move(passbandLoader))
    , m_pannerLoader(std::move(pannerLoader))
    , m_channelBusSendLoader(std::move(channelBusSendLoader))
    , m_multiBandDynamicsLoader(std::move(multiBandDynamicsLoader))
    , m_keyedDynamicsLoader(std::move(keyedDynamicsLoader))
    , m_dynamicsProcessorLoader(std::move(dynamicsProcessorLoader))
    , m_graphicEqualiserLoader(std::move(graphicEqualiserLoader))
    , m_graphicEqualiserBandLoader(std::move(graphicEqualiserBandLoader))
    , m_matrixInputLoader(std::move(matrixInputLoader))
    , m_matrixBusSendLoader(std::move(matrixBusSendLoader))
    , m_effectLoader(std::move(effectLoader))
    , m_receiverSocketLoader(std::move(receiverSocketLoader))
    , m_senderSocketLoader(std::move(senderSocketLoader))
    , m_automixerLoader(std::move(automixerLoader))
    , m_soloController(soloController)
    , m_socketRegistry(std::move(socketRegistry))
    , m_clock(clock ? std::move(clock) : Clock(&steadyMilliseconds))
{
}

SnapshotDataLoader::~SnapshotDataLoader() = default;

// Runs on the calling thread from start to end. A missing loader or object skips only its own part
// of the walk, and a cancelled recall still reaches the end of this method.
void SnapshotDataLoader::loadSnapshotDataTo(ISession* session, ISnapshotContext* snapshot,
                                            const Kestrune::Core::SnapshotLoadContext& context)
{
    if (!session || !snapshot) {
        qWarning() << "SnapshotDataLoader: a recall needs a session and a snapshot";
        return;
    }

    const qint64 started = m_clock();
    qint64 last = started;
    std::array<qint64, StepCount> took{};
    // Charges the time since the previous step to this one. With clock readings of 1000 at the
    // start, 1030 after the automixer and 1100 after the effects, the steps get 30 and 70. It must
    // be called once per step, in walk order, or time lands on the wrong step.
    const auto stepDone = [&](Step step) {
        const qint64 now = m_clock();
        took[step] = now - last;
        last = now;
    };
    // Asked anew each time and not stored, so that a cancel during the walk takes effect at the
    // next object.
    const auto loading = [snapshot] { return snapshot->loading(); };

    if (loading() && m_automixerLoader) {
        if (const auto automixer = session->automixer())
            m_automixerLoader->loadDataTo(automixer.get(), context);
    }
    // Called outside the condition, as after every step: a skipped step gets its own small time
    // and does not add to the next one.
    stepDone(AutomixerStep);

    for (IEffect* effect : session->effects()) {
        if (loading() && effect && m_effectLoader)
            m_effectLoader->loadDataTo(effect, context);
    }
    stepDone(EffectsStep);

    // Control groups are loaded before the channels, and without the start and end calls that
    // loadBracketed makes for a channel.
    for (IControlGroupChannel* group : session->controlGroupChannels()) {
        if (loading() && group && m_controlGroupChannelLoader)
            m_controlGroupChannelLoader->loadDataTo(group, context);
    }
    stepDone(ControlGroupsStep);

    for (IInputChannel* input : session->inputChannels()) {
        if (loading())
            loadBracketed(input, m_inputChannelLoader, context);
    }
    stepDone(InputChannelsStep);

    // The master, the buses and the matrix channels are all bus channels and share one loader;
    // they are separate steps only for order and timing.
    if (loading())
        loadBracketed(session->masterChannel(), m_busChannelLoader, context);
    stepDone(MasterChannelStep);

    for (IBusChannel* bus : session->busChannels()) {
        if (loading())
            loadBracketed(bus, m_busChannelLoader, context);
    }
    stepDone(BusChannelsStep);

    for (IBusChannel* matrix : session->matrixChannels()) {
        if (loading())
            loadBracketed(matrix, m_busChannelLoader, context);
    }
    stepDone(MatrixChannelsStep);

    // The count is read again every time: the list may change while the walk runs.
    if (IGraphicEqualiserModel* equalisers = session->graphicEqualisers()) {
        for (int index = 0; index < equalisers->graphicEqCount(); ++index) {
            // A cancelled recall runs through the remaining indexes without loading them.
            if (!loading())
                continue;
            IGraphicEqualiser* equaliser = equalisers->graphicEq(index);
            if (equaliser && m_graphicEqualiserLoader)
                m_graphicEqualiserLoader->loadDataTo(equaliser, context);
        }
    }
    stepDone(GraphicEqualisersStep);

    // Matrix inputs have a loader of their own interface, which takes part in the recall but not
    // in a multi-edit.
    for (IMatrixInput* matrixInput : session->matrixInputs()) {
        if (loading() && matrixInput && m_matrixInputLoader)
            m_matrixInputLoader->loadDataTo(matrixInput, context);
    }
    stepDone(MatrixInputsStep);

    // Sockets are recalled even when the recall was cancelled; the registry is copied so
    // that it is not held while they load.
    if (m_socketRegistry) {
        for (const auto& weakSocket : m_socketRegistry->senderSockets()) {
            // The registry gives weak pointers. The lock keeps the socket alive while it loads,
            // and a socket that has gone is skipped.
            const auto socket = weakSocket.lock();
            // A socket with id 0 is not recalled; the receiver sockets below follow the same rule.
            if (socket && socket->socketId() != 0 && m_senderSocketLoader)
                m_senderSocketLoader->loadDataTo(socket.get(), context);
        }
    }
    stepDone(SenderSocketsStep);

    if (m_socketRegistry) {
        for (const auto& weakSocket : m_socketRegistry->receiverSockets()) {
            const auto socket = weakSocket.lock();
            if (socket && socket->socketId() != 0 && m_receiverSocketLoader)
                m_receiverSocketLoader->loadDataTo(socket.get(), context);
        }
    }
    stepDone(ReceiverSocketsStep);

    // The last reading was taken when the receiver sockets ended, so the total is exactly the sum
    // of the steps. The solo source and the mono rule below are not in it.
    const qint64 total = last - started;
    // A recall of exactly 2000 ms writes nothing; 2001 ms writes the breakdown.
    if (total > BreakdownThresholdMs) {
        QStringList items{QStringLiteral("Snapshot load time breakdown: \n")};
        for (int step = 0; step < StepCount; ++step)
            items << QString::fromLatin1(StepLabels[step]) << QString::number(took[step]) << QStringLiteral("ms\n");
        items << QStringLiteral("Total time:                 ") << QString::number(total) << QStringLiteral("ms\n");
        qDebug().noquote() << items.join(QLatin1Char(' '));
    }

    // Comes after the whole walk, and is left out if the recall was cancelled at any point before
    // it.
    if (loading() && m_soloController)
        m_soloController->loadAlternateSourceForSnapshot();

    // Must follow the matrix step, as the loader there may set another mode. It does not ask
    // whether the recall is still running, so it holds after a cancelled one too.
    forceMatrixChannelsToMono(session);
}

void SnapshotDataLoader::forceMatrixChannelsToMono(ISession* session) const
{
    // Matrix outputs are recalled as mono whatever was stored.
    const auto mono = Kestrune::Core::ChannelMode::Mono;
    for (IBusChannel* matrix : session->matrixChannels()) {
        // A channel that is already mono is left alone, so its observers get no needless call.
        if (!matrix || matrix->stereoModeProperty.value() == mono)
            continue;
        // The value is set through the accessor, and observers are told in a separate call, made
        // only if the set succeeds. They get the value read back from the property, with the
        // reason Direct.
        if (matrix->stereoModeProperty.accessor().set(mono))
            matrix->stereoModeProperty.notifyObservers(matrix->stereoModeProperty.value(),
                                                       Kestrune::Common::ValueChangeReason::Direct);
    }
}

// The one list of loaders that follow a multi-edit. A loader added to the class must be added here
// as well, or it misses all six calls that go through this method. The loaders have different
// types, so the operation must be a generic lambda, and it gets null pointers too and has to test
// for them. The matrix input loader is not in the list.
template <typename Operation>
void SnapshotDataLoader::forEachMultiEditLoader(Operation&& operation)
{
    operation(m_automixerLoader);
    operation(m_inputChannelLoader);
    operation(m_busChannelLoader);
    operation(m_controlGroupChannelLoader);
    operation(m_inputLoader);
    operation(m_valvoraLoader);
    operation(m_insertLoader);
    operation(m_outputLoader);
    operation(m_equaliserLoader);
    operation(m_equaliserBandLoader);
    operation(m_passbandLoader);
    operation(m_pannerLoader);
    operation(m_channelBusSendLoader);
    operation(m_multiBandDynamicsLoader);
    operation(m_keyedDynamicsLoader);
    operation(m_dynamicsProcessorLoader);
    operation(m_graphicEqualiserLoader);
    operation(m_graphicEqualiserBandLoader);
    operation(m_matrixBusSendLoader);
    operation(m_effectLoader);
    operation(m_receiverSocketLoader);
    operation(m_senderSocketLoader);
}

// Opens the edit in the loaders only. This object does not note that an edit is running, so it
// cannot tell a second start from the first.
void SnapshotDataLoader::startMultiSnapshotEdit()
{
    const qint64 started = m_clock();
    forEachMultiEditLoader([](const auto& loader) {
        if (loader)
            loader->startMultiEdit();
    });
    qDebug().noquote() << "Started snapshot multiedit. Start load took:" << (m_clock() - started);
}

// Passes the id on unchecked; whether it is known or already included is left to the loaders.
void SnapshotDataLoader::includeForMultiEdit(unsigned long long snapshotId)
{
    const qint64 started = m_clock();
    forEachMultiEditLoader([snapshotId](const auto& loader) {
        if (loader)
            loader->includeForMultiEdit(snapshotId);
    });
    qDebug().noquote() << "Adding snapshot with id:" << snapshotId << "to multiedit took:" << (m_clock() - started);
}

// The mark comes from a free function of the loading layer and not from this object, so no loader
// is called.
unsigned long long SnapshotDataLoader::multiEditMark() const
{
    return Kestrune::Core::keptWriteMark();
}

// Like includeForMultiEdit, but with a mark. Every loader gets the same one, so all of them
// measure from the same point.
void SnapshotDataLoader::includeLateForMultiEdit(unsigned long long snapshotId, unsigned long long since)
{
    const qint64 started = m_clock();
    forEachMultiEditLoader([snapshotId, since](const auto& loader) {
        if (loader)
            loader->includeLateForMultiEdit(snapshotId, since);
    });
    qDebug().noquote() << "Adding snapshot with id:" << snapshotId << "to multiedit, once read, took:"
                       << (m_clock() - started);
}

// Takes one snapshot out and leaves the edit open for the others; endMultiSnapshotEdit is the call
// that closes it.
void SnapshotDataLoader::removeFromMultiEdit(unsigned long long snapshotId)
{
    const qint64 started = m_clock();
    forEachMultiEditLoader([snapshotId](const auto& loader) {
        if (loader)
            loader->removeFromMultiEdit(snapshotId);
    });
    qDebug().noquote() << "Unloading snapshot with id:" << snapshotId << "from multiedit took:"
                       << (m_clock() - started);
}

// Each loader gets the whole list in a single call, not one call per snapshot. The ids are
// captured by reference, which is sound because the loaders are called before this method returns.
void SnapshotDataLoader::writeMultiEditIntoStored(const std::vector<unsigned long long>& snapshotIds,
                                                  unsigned long long since, bool saved)
{
    const qint64 started = m_clock();
    forEachMultiEditLoader([&snapshotIds, since, saved](const auto& loader) {
        if (loader)
            loader->writeMultiEditIntoStored(snapshotIds, since, saved);
    });
    qDebug().noquote() << "Writing multiedit into" << snapshotIds.size() << "stored snapshots took:"
                       << (m_clock() - started);
}

// The id and the save flag reach each loader unchanged, so the loaders decide what is kept. The id
// is not checked against the snapshots included before.
void SnapshotDataLoader::endMultiSnapshotEdit(unsigned long long currentSnapshotId, bool save)
{
    const qint64 started = m_clock();
    forEachMultiEditLoader([currentSnapshotId, save](const auto& loader) {
        if (loader)
            loader->endMultiEdit(currentSnapshotId, save);
    });
    qDebug().noquote() << "Ending the multi edit took:" << (m_clock() - started) << "Current snapshot id is:"
                       << currentSnapshotId;
}

} // namespace KestruneCore
