/*
 * Checks that changes in the console core reach plug-in listeners as the right callbacks, in order
 * and in the plug-in thread. Recording listeners turn what they hear into lines of text. The
 * fixture builds a console and a session, creates the bridge in its thread and enters two such
 * listeners. A test then calls registerAll, changes a core object or emits one of its signals,
 * polls until the expected lines are there and compares them. Registration has to come before the
 * change. Further listeners throw, or register another listener, from inside a callback.
 */
#include "plugins/CommunicationBridge.h"

#include "core/console/IControlGroupChannel.h"
#include "core/session/ISnapshotManager.h"
#include "common/ValueChangeReason.h"
#include "core/console/ConsoleFactory.h"
#include "core/io/IAudioReceiver.h"
#include "core/processing/IInput.h"
#include "core/processing/IInsert.h"
#include "core/processing/IPanner.h"
#include "core/processing/IValvora.h"
#include "core/console/IChannelBusSend.h"
#include "core/console/IChannelBusSends.h"
#include "core/console/BusChannel.h"
#include "core/console/IMatrixBusSend.h"
#include "core/console/IMatrixInput.h"
#include "core/processing/GraphicEqualiser.h"
#include "core/processing/GraphicEqualiserBand.h"
#include "core/processing/IPassband.h"
#include "tests/support/LogCapture.h"
#include "plugins/api/IChannelBusSendChangeListener.h"
#include "plugins/api/IChannelChangeListener.h"
#include "plugins/api/IChannelDynamicsChangeListener.h"
#include "plugins/api/IChannelEqualiserChangeListener.h"
#include "plugins/api/IGraphicsEqualiserChangeListener.h"
#include "plugins/api/IMatrixChangeListener.h"
#include "plugins/api/IChannelInputChangeListener.h"
#include "plugins/api/IChannelInsertChangeListener.h"
#include "plugins/api/IConsolePropertyChangeListener.h"
#include "plugins/api/ISnapshotChangeListener.h"
#include "plugins/api/InterfaceControlGroupMode.h"

#include "tests/plugins/PluginThread.h"
#include "tests/support/ConnectedConsoleFixture.h"
#include "tests/support/FakeSnapshotDataList.h"
#include "tests/support/RecordingSnapshotManager.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

#include <gtest/gtest.h>

#include <atomic>

using Kestrune::InterfaceChannelType;
using Kestrune::InterfaceControlGroupMode;
using Kestrune::Core::ChannelMode;
using Kestrune::Core::CommunicationBridge;
using KestruneCore::BusMode;

namespace {

// Writes down every callback it hears as text, with the name of the thread it ran in when
// that is not the plug-in thread.
class RecordingListener : public Kestrune::IConsolePropertyChangeListener,
                          public Kestrune::ISnapshotChangeListener,
                          public Kestrune::IChannelChangeListener,
                          public Kestrune::IChannelInputChangeListener,
                          public Kestrune::IChannelInsertChangeListener,
                          public Kestrune::IChannelBusSendChangeListener,
                          public Kestrune::IChannelEqualiserChangeListener,
                          public Kestrune::IChannelDynamicsChangeListener,
                          public Kestrune::IGraphicsEqualiserChangeListener,
                          public Kestrune::IMatrixChangeListener
{
public:
    // The flag is read afresh on each call, so a test can silence the listener and let it hear
    // again without touching its registration.
    bool isListening() const override { return listening; }

    void sessionLoadStarted() override { note("sessionLoadStarted"); }
    void sessionLoadFinished() override { note("sessionLoadFinished"); }
    void sessionNameChanged(QString name) override { note("sessionNameChanged " + name); }
    void sessionFileUrlChanged(QString fileUrl) override { note("sessionFileUrlChanged " + fileUrl); }
    void busModesChanged() override { note("busModesChanged"); }
    void busChangedToGroup() override { note("busChangedToGroup"); }
    void busChangedToAux() override { note("busChangedToAux"); }

    // State and number are both written, which tells the start of a load from its end: for
    // snapshot 4 the tests expect 0 4 and then 1 4.
    void snapshotLoadStateChanged(int state, quint16 number) override
    {
        note(QStringLiteral("snapshotLoadStateChanged %1 %2").arg(state).arg(number));
    }
    void snapshotNumberingChanged() override { note("snapshotNumberingChanged"); }
    void snapshotCreated(quint16 number) override { note(QStringLiteral("snapshotCreated %1").arg(number)); }
    void snapshotDeleted(quint16 number) override { note(QStringLiteral("snapshotDeleted %1").arg(number)); }
    void snapshotUpdated(quint16 number) override { note(QStringLiteral("snapshotUpdated %1").arg(number)); }
    void snapshotRenamed(quint16 number) override { note(QStringLiteral("snapshotRenamed %1").arg(number)); }

    void channelGainChanged(InterfaceChannelType type, quint16 number, float gain) override
    {
        // A float is written with up to six significant digits and no trailing zeros, so -3.0f on
        // channel 4 of kind 6 gives gain 6/4 -3.
        channel("gain", type, number, QString::number(gain));
    }
    void channelTotalGainChanged(InterfaceChannelType type, quint16 number, float totalGain) override
    {
        channel("totalGain", type, number, QString::number(totalGain));
    }
    void channelMuteChanged(InterfaceChannelType type, quint16 number, bool muted) override
    {
        // A bool is promoted to int here, so the text ends in 1 or 0 and not in a word.
        channel("mute", type, number, QString::number(muted));
    }
    void channelSoloChanged(InterfaceChannelType type, quint16 number, bool soloed) override
    {
        channel("solo", type, number, QString::number(soloed));
    }
    void channelStereoChanged(InterfaceChannelType type, quint16 number, bool stereo) override
    {
        channel("stereo", type, number, QString::number(stereo));
    }
    void channelNameChanged(InterfaceChannelType type, quint16 number, const QString& name) override
    {
        channel("name", type, number, name);
    }
    void channelPanBalanceChanged(InterfaceChannelType type, quint16 number, float balance) override
    {
        channel("balance", type, number, QString::number(balance));
    }
    void channelControlGroupMuteChanged(InterfaceChannelType type, quint16 number, bool muted) override
    {
        channel("controlGroupMute", type, number, QString::number(muted));
    }
    void channelControlGroupGainChanged(InterfaceChannelType type, quint16 number, float gain) override
    {
        channel("controlGroupGain", type, number, QString::number(gain));
    }
    void controlGroupChannelModeChanged(quint16 number, InterfaceControlGroupMode mode) override
    {
        // Goes straight to note, as the callback brings no channel type: group 12 in mode 1 gives
        // controlGroupMode 12 1, without a slash.
        note(QStringLiteral("controlGroupMode %1 %2").arg(number).arg(static_cast<int>(mode)));
    }

    void inputTrimChanged(InterfaceChannelType type, quint16 number, float trim) override
    {
        channel("trim", type, number, QString::number(trim));
    }
    void inputPolarityChanged(InterfaceChannelType type, quint16 number, Kestrune::InterfaceInputPolarity polarity) override
    {
        // Enumerators are written as their numeric value, so the expected texts depend on the
        // numbering of the interface enumeration.
        channel("polarity", type, number, QString::number(static_cast<int>(polarity)));
    }
    void inputBalanceChanged(InterfaceChannelType type, quint16 number, float balance) override
    {
        channel("inputBalance", type, number, QString::number(balance));
    }
    void gainTrackingEnabledChanged(InterfaceChannelType type, quint16 number, bool enabled) override
    {
        channel("gainTracking", type, number, QString::number(enabled));
    }
    void inputWidthChanged(InterfaceChannelType type, quint16 number, float width) override
    {
        channel("width", type, number, QString::number(width));
    }
    void inputSocketGainChanged(InterfaceChannelType type, quint16 number, float gain) override
    {
        channel("socketGain", type, number, QString::number(gain));
    }
    void socketPhantomPowerEnabledChanged(InterfaceChannelType type, quint16 number, bool enabled) override
    {
        channel("phantom", type, number, QString::number(enabled));
    }
    void socketPadEnabledChanged(InterfaceChannelType type, quint16 number, bool enabled) override
    {
        channel("pad", type, number, QString::number(enabled));
    }
    void valvoraBiasChanged(InterfaceChannelType type, quint16 number, int bias) override
    {
        channel("bias", type, number, QString::number(bias));
    }
    void valvoraDriveChanged(InterfaceChannelType type, quint16 number, float drive) override
    {
        channel("drive", type, number, QString::number(drive));
    }
    void valvoraEnabledChanged(InterfaceChannelType type, quint16 number, bool enabled) override
    {
        channel("valvora", type, number, QString::number(enabled));
    }
    void delayChanged(InterfaceChannelType type, quint16 number, float delay) override
    {
        channel("delay", type, number, QString::number(delay));
    }
    void delayEnabledChanged(InterfaceChannelType type, quint16 number, bool enabled) override
    {
        channel("delayEnabled", type, number, QString::number(enabled));
    }
    void insertEnabledChanged(InterfaceChannelType type, quint16 number, Kestrune::InterfaceInsertType insert,
                              bool enabled) override
    {
        // Insert and state follow the channel as two numbers: switching on insert 2 of channel 5
        // of kind 3 gives insert 3/5 2 1.
        channel("insert", type, number, QStringLiteral("%1 %2").arg(static_cast<int>(insert)).arg(enabled));
    }

    void channelBusSendEnabledChanged(InterfaceChannelType type, quint16 number, quint16 bus, bool toGroup,
                                      bool enabled) override
    {
        // Bus, group flag and state follow in that order: sendEnabled 0/4 11 1 0 is a send to
        // group bus 11 being switched off.
        channel("sendEnabled", type, number, QStringLiteral("%1 %2 %3").arg(bus).arg(toGroup).arg(enabled));
    }
    void channelBusSendGainChanged(InterfaceChannelType type, quint16 number, quint16 bus, float gain) override
    {
        channel("sendGain", type, number, QStringLiteral("%1 %2").arg(bus).arg(gain));
    }
    void channelBusSendPanBalanceChanged(InterfaceChannelType type, quint16 number, quint16 bus, float balance) override
    {
        channel("sendBalance", type, number, QStringLiteral("%1 %2").arg(bus).arg(balance));
    }

    void highPassFilterEnabledChanged(InterfaceChannelType type, quint16 number, bool enabled) override
    {
        channel("hpfEnabled", type, number, QString::number(enabled));
    }
    void highPassFilterFrequencyChanged(InterfaceChannelType type, quint16 number, float frequency) override
    {
        channel("hpf", type, number, QString::number(frequency));
    }
    void lowPassFilterEnabledChanged(InterfaceChannelType type, quint16 number, bool enabled) override
    {
        channel("lpfEnabled", type, number, QString::number(enabled));
    }
    void lowPassFilterFrequencyChanged(InterfaceChannelType type, quint16 number, float frequency) override
    {
        channel("lpf", type, number, QString::number(frequency));
    }
    void equaliserEnabledChanged(InterfaceChannelType type, quint16 number, bool enabled) override
    {
        channel("eqEnabled", type, number, QString::number(enabled));
    }
    void equaliserBandQValueChanged(InterfaceChannelType type, quint16 number, quint16 band, float value) override
    {
        part("bandQ", type, number, band, QString::number(value));
    }
    void equaliserBandGainChanged(InterfaceChannelType type, quint16 number, quint16 band, float value) override
    {
        // Goes through part, which puts the band number between channel and value: a gain of 4.5
        // in band 2 of channel 5 of kind 0 is bandGain 0/5 2 4.5.
        part("bandGain", type, number, band, QString::number(value));
    }
    void equaliserBandFrequencyChanged(InterfaceChannelType type, quint16 number, quint16 band, int value) override
    {
        part("bandFrequency", type, number, band, QString::number(value));
    }
    void equaliserBandTypeChanged(InterfaceChannelType type, quint16 number, quint16 band,
                                  Kestrune::InterfaceEqualiserBandType value) override
    {
        part("bandType", type, number, band, QString::number(static_cast<int>(value)));
    }
    void equaliserBandDynamicsEnabledChanged(InterfaceChannelType type, quint16 number, quint16 band, bool value) override
    {
        part("bandDynamicsEnabled", type, number, band, QString::number(value));
    }
    void equaliserBandDynamicsThresholdChanged(InterfaceChannelType type, quint16 number, quint16 band, float value) override
    {
        part("bandThreshold", type, number, band, QString::number(value));
    }
    void equaliserBandDynamicsModeChanged(InterfaceChannelType type, quint16 number, quint16 band,
                                          Kestrune::InterfaceEqualiserBandDynamicsMode value) override
    {
        part("bandDynamicsMode", type, number, band, QString::number(static_cast<int>(value)));
    }
    void equaliserBandDynamicsRatioChanged(InterfaceChannelType type, quint16 number, quint16 band, float value) override
    {
        part("bandRatio", type, number, band, QString::number(value));
    }
    void equaliserBandDynamicsAttackChanged(InterfaceChannelType type, quint16 number, quint16 band, float value) override
    {
        part("bandAttack", type, number, band, QString::number(value));
    }
    void equaliserBandDynamicsReleaseChanged(InterfaceChannelType type, quint16 number, quint16 band, float value) override
    {
        part("bandRelease", type, number, band, QString::number(value));
    }

    void multibandDynamicsModeChanged(InterfaceChannelType type, quint16 number,
                                      Kestrune::InterfaceMultiBandDynamicsMode mode) override
    {
        channel("mbMode", type, number, QString::number(static_cast<int>(mode)));
    }
    void multibandDynamicsEnabledChanged(InterfaceChannelType type, quint16 number, bool enabled) override
    {
        channel("mbEnabled", type, number, QString::number(enabled));
    }
    void multibandDynamicsHighPassFrequencyChanged(InterfaceChannelType type, quint16 number, float value) override
    {
        channel("mbHighPass", type, number, QString::number(value));
    }
    void multibandDynamicsLowPassFrequencyChanged(InterfaceChannelType type, quint16 number, float value) override
    {
        channel("mbLowPass", type, number, QString::number(value));
    }
    void keyedDynamicsModeChanged(InterfaceChannelType type, quint16 number, Kestrune::InterfaceKeyedDynamicsMode mode) override
    {
        channel("keyedMode", type, number, QString::number(static_cast<int>(mode)));
    }
    void keyedDynamicsEnabledChanged(InterfaceChannelType type, quint16 number, bool enabled) override
    {
        channel("keyedEnabled", type, number, QString::number(enabled));
    }
    void keyedDynamicsHighPassFrequencyChanged(InterfaceChannelType type, quint16 number, float value) override
    {
        channel("keyedHighPass", type, number, QString::number(value));
    }
    void keyedDynamicsLowPassFrequencyChanged(InterfaceChannelType type, quint16 number, float value) override
    {
        channel("keyedLowPass", type, number, QString::number(value));
    }
    // In the pairs from here on, the mb form also passes a processor number and goes through part,
    // while the keyed form has none and goes through channel. A threshold of -20 reads mbThreshold
    // 6/3 1 -20 in one case and keyedThreshold 6/3 -20 in the other.
    void multibandDynamicsThresholdChanged(InterfaceChannelType t, quint16 n, quint16 p, float v) override { part("mbThreshold", t, n, p, QString::number(v)); }
    void keyedDynamicsThresholdChanged(InterfaceChannelType t, quint16 n, float v) override { channel("keyedThreshold", t, n, QString::number(v)); }
    void multibandDynamicsAttackChanged(InterfaceChannelType t, quint16 n, quint16 p, float v) override { part("mbAttack", t, n, p, QString::number(v)); }
    void keyedDynamicsAttackChanged(InterfaceChannelType t, quint16 n, float v) override { channel("keyedAttack", t, n, QString::number(v)); }
    void multibandDynamicsReleaseChanged(InterfaceChannelType t, quint16 n, quint16 p, float v) override { part("mbRelease", t, n, p, QString::number(v)); }
    void keyedDynamicsReleaseChanged(InterfaceChannelType t, quint16 n, float v) override { channel("keyedRelease", t, n, QString::number(v)); }
    void multibandDynamicsGainChanged(InterfaceChannelType t, quint16 n, quint16 p, float v) override { part("mbGain", t, n, p, QString::number(v)); }
    void keyedDynamicsGainChanged(InterfaceChannelType t, quint16 n, float v) override { channel("keyedGain", t, n, QString::number(v)); }
    void multibandDynamicsRatioChanged(InterfaceChannelType t, quint16 n, quint16 p, float v) override { part("mbRatio", t, n, p, QString::number(v)); }
    void keyedDynamicsRatioChanged(InterfaceChannelType t, quint16 n, float v) override { channel("keyedRatio", t, n, QString::number(v)); }
    void multibandDynamicsKneeChanged(InterfaceChannelType t, quint16 n, quint16 p, int v) override { part("mbKnee", t, n, p, QString::number(v)); }
    void keyedDynamicsKneeChanged(InterfaceChannelType t, quint16 n, int v) override { channel("keyedKnee", t, n, QString::number(v)); }
    void multibandDynamicsHoldChanged(InterfaceChannelType t, quint16 n, quint16 p, float v) override { part("mbHold", t, n, p, QString::number(v)); }
    void keyedDynamicsHoldChanged(InterfaceChannelType t, quint16 n, float v) override { channel("keyedHold", t, n, QString::number(v)); }
    void multibandDynamicsRangeChanged(InterfaceChannelType t, quint16 n, quint16 p, float v) override { part("mbRange", t, n, p, QString::number(v)); }
    void keyedDynamicsRangeChanged(InterfaceChannelType t, quint16 n, float v) override { channel("keyedRange", t, n, QString::number(v)); }
    void multibandDynamicsListenChanged(InterfaceChannelType t, quint16 n, quint16 p, bool v) override { part("mbListen", t, n, p, QString::number(v)); }
    void keyedDynamicsListenChanged(InterfaceChannelType t, quint16 n, bool v) override { channel("keyedListen", t, n, QString::number(v)); }

    void graphicEqualiserEnabledChanged(quint16 equaliser, bool enabled) override
    {
        note(QStringLiteral("geqEnabled %1 %2").arg(equaliser).arg(enabled));
    }
    void graphicEqualiserBandGainChanged(quint16 equaliser, quint8 band, float gain) override
    {
        // The eight-bit band is promoted to int before it is formatted, so band 44 appears as
        // digits and not as the character with that code.
        note(QStringLiteral("geqBand %1 %2 %3").arg(equaliser).arg(band).arg(gain));
    }
    void matrixInputNameChanged(quint16 input, QString name) override
    {
        note(QStringLiteral("matrixName %1 %2").arg(input).arg(name));
    }
    void matrixBusSendEnabledChanged(quint16 input, quint16 bus, bool enabled) override
    {
        note(QStringLiteral("matrixSendEnabled %1 %2 %3").arg(input).arg(bus).arg(enabled));
    }
    void matrixBusSendGainChanged(quint16 input, quint16 bus, float gain) override
    {
        note(QStringLiteral("matrixSendGain %1 %2 %3").arg(input).arg(bus).arg(gain));
    }

    QStringList calls() const
    {
        // The list is copied under the lock, so the test thread can search its copy while the
        // plug-in thread goes on adding. What arrives later is missing from the copy, which is why
        // the tests poll.
        QMutexLocker lock(&m_mutex);
        return m_calls;
    }
    // Only the calls whose text starts with the prefix.
    QStringList calls(const QString& prefix) const { return calls().filter(QRegExp("^" + QRegExp::escape(prefix))); }
    // A change still on its way is recorded after the clear, so the list stays empty only once the
    // earlier changes have arrived.
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_calls.clear();
    }

    // Atomic because the test thread writes it while isListening may be running in the plug-in
    // thread. It starts as true, so a listener hears changes unless a test says otherwise.
    std::atomic<bool> listening{true};

private:
    // Joins part number and value first and hands the pair on as one value, so channel needs no
    // second form for bands and processors.
    void part(const char* what, InterfaceChannelType type, quint16 number, quint16 part, const QString& value)
    {
        channel(what, type, number, QStringLiteral("%1 %2").arg(part).arg(value));
    }
    // Gives the channel entries their common shape: what, then type and number joined by a slash,
    // then the value. The tests compare whole lines, so a change to the blanks here breaks them.
    void channel(const char* what, InterfaceChannelType type, quint16 number, const QString& value)
    {
        // The value is filled in last, so a channel name that happens to hold a place marker such
        // as %1 is left as it is.
        note(QStringLiteral("%1 %2/%3 %4").arg(QLatin1String(what)).arg(static_cast<int>(type)).arg(number).arg(value));
    }
    // Entries of both shapes end up here, in whichever thread made the callback.
    void note(const QString& text)
    {
        const QString thread = QThread::currentThread()->objectName();
        QMutexLocker lock(&m_mutex);
        // A call from another thread gets that thread's name as a suffix, so a comparison with the
        // plain expected text fails and shows where the call ran. The tests therefore check the
        // thread without a step of their own.
        m_calls.push_back(thread == QLatin1String("PluginThread") ? text : text + " in " + thread);
    }

    // Guards m_calls, which is filled by the callbacks and read by the test thread. Mutable so
    // that the const calls can lock it.
    mutable QMutex m_mutex;
    // Kept in order of arrival, which the comparisons check along with the texts.
    QStringList m_calls;
};

// The whole console in a session, the bridge in a plug-in thread with two listeners of
// every kind registered.
class CommunicationBridgeTest : public ConnectedConsoleFixture
{
protected:
    // Ends with the bridge alive and its listeners entered, but with no session known to it, so a
    // test can still prepare the console before registerAll.
    CommunicationBridgeTest()
    {
        // As the program does when it builds the console: queued deliveries carry core enumerations.
        KestruneCore::ConsoleFactory::registerMetaTypes();
        buildConsole();
        // The session is filled by hand with the parts buildConsole made. registerSession gets
        // nothing but the session, so this is how the bridge reaches them.
        session.inputs = inputs;
        session.buses = busChannels.busChannels;
        session.master = busChannels.masterChannel;
        session.matrices = matrices;
        session.groups = groups;
        session.solos = solos;
        session.graphicEqs = graphicEqualisers;
        session.matrixInputList = matrixInputs;
        session.snapshotList = &snapshotList;
        // Buses 0 to 9 start as Aux and those from 10 on as Group. Tests choose their buses by
        // this split: 0 and 3 can be turned to Group, 13 to Aux. The bridge does not exist yet, so
        // these changes leave no entries.
        for (std::size_t bus = 0; bus < session.buses.size(); ++bus)
            session.buses[bus]->setBusMode(bus < 10 ? BusMode::Aux : BusMode::Group);
        pluginThread.run([this] {
            // Built in the plug-in thread, where its callbacks are expected to run.
            bridge = std::make_unique<CommunicationBridge>();
            // For each kind, first is entered ahead of second. Tests that wait on second and then
            // check first lean on this order.
            for (const auto& listener : {first, second}) {
                // The cast names the interface under which the listener is entered, as one object
                // implements ten of them. The converted pointers share ownership with first and
                // second.
                bridge->registerListener(std::shared_ptr<Kestrune::IConsolePropertyChangeListener>(listener));
                bridge->registerListener(std::shared_ptr<Kestrune::ISnapshotChangeListener>(listener));
                bridge->registerListener(std::shared_ptr<Kestrune::IChannelChangeListener>(listener));
                bridge->registerListener(std::shared_ptr<Kestrune::IChannelInputChangeListener>(listener));
                bridge->registerListener(std::shared_ptr<Kestrune::IChannelInsertChangeListener>(listener));
                bridge->registerListener(std::shared_ptr<Kestrune::IChannelBusSendChangeListener>(listener));
                bridge->registerListener(std::shared_ptr<Kestrune::IChannelEqualiserChangeListener>(listener));
                bridge->registerListener(std::shared_ptr<Kestrune::IChannelDynamicsChangeListener>(listener));
                bridge->registerListener(std::shared_ptr<Kestrune::IGraphicsEqualiserChangeListener>(listener));
                bridge->registerListener(std::shared_ptr<Kestrune::IMatrixChangeListener>(listener));
            }
        });
    }
    ~CommunicationBridgeTest() override
    {
        // The bridge goes in the thread that built it, and before the members and the console it
        // is registered with are torn down. Left to the unique_ptr, it would be destroyed in the
        // test thread.
        pluginThread.run([this] { bridge.reset(); });
    }

    // Connects the bridge from within the plug-in thread and comes back when that is done, so a
    // change in the next line of a test is already seen. What a test changes before this call goes
    // unreported.
    void registerAll()
    {
        pluginThread.run([this] {
            bridge->registerSession(&session);
            bridge->registerSnapshotManager(&snapshotManager);
        });
    }
    // Waits until both listeners heard the calls (every call of the plug-in thread that
    // came before them has run by then).
    bool heard(int count) const
    {
        // Counts entries of every kind, so it fits tests whose steps yield nothing beyond the
        // expected ones; the others filter by prefix or pattern first. Reaching the count is
        // enough, since the comparison that follows catches extra entries.
        return waitUntil([&] { return first->calls().size() >= count && second->calls().size() >= count; });
    }

    FakeSnapshotDataList snapshotList;
    RecordingSnapshotManager snapshotManager;
    // Shared with the bridge and also held here, so the tests can read what was heard even after
    // they have replaced the bridge.
    std::shared_ptr<RecordingListener> first = std::make_shared<RecordingListener>();
    std::shared_ptr<RecordingListener> second = std::make_shared<RecordingListener>();
    // Declared after the listeners and before the bridge, so it is destroyed ahead of the
    // listeners and after the bridge pointer.
    PluginThread pluginThread;
    // Created, replaced and reset inside pluginThread.run.
    std::unique_ptr<CommunicationBridge> bridge;
};

TEST_F(CommunicationBridgeTest, ABusTurnedFromAuxToGroupIsReportedAndLaterCarriesTheGroupKind)
{
    registerAll();
    // Index 3 is an Aux bus in the fixture, so its kind is written as 6 at first and as 7 once it
    // is a Group bus.
    KestruneCore::IBusChannel* bus = session.buses[3];
    bus->setFaderGain(-3.0f);
    ASSERT_TRUE(waitUntil([&] { return !first->calls("gain").isEmpty(); }));
    EXPECT_EQ(first->calls("gain"), QStringList{QStringLiteral("gain 6/%1 -3").arg(bus->channelNumber())});
    first->clear();
    second->clear();

    // The mode is changed before the fader moves, so the gain entry has to show the kind after the
    // change, with the same channel number as before.
    bus->setBusMode(BusMode::Group);
    bus->setFaderGain(-4.0f);
    ASSERT_TRUE(waitUntil([&] { return !first->calls("gain").isEmpty() && !second->calls("gain").isEmpty(); }));
    for (const auto& listener : {first, second}) {
        // The prefix takes in the general and the specific entry, in that order. A repeated one,
        // or a busChangedToAux, would fail the comparison.
        EXPECT_EQ(listener->calls("bus"), (QStringList{"busModesChanged", "busChangedToGroup"}));
        EXPECT_EQ(listener->calls("gain"), QStringList{QStringLiteral("gain 7/%1 -4").arg(bus->channelNumber())});
    }
}

TEST_F(CommunicationBridgeTest, ABusNeitherAuxNorGroupAtRegistrationReportsOnlyThatModesChanged)
{
    // The fixture made bus 12 a Group bus. Turning it to Matrix before registration leaves no
    // entry, and the bridge first meets the bus as neither Aux nor Group.
    session.buses[12]->setBusMode(BusMode::Matrix);
    registerAll();
    // Both buses end as Aux, but bus 12 comes from Matrix and gives one entry, while bus 13 comes
    // from Group and gives two. That makes the three waited for below.
    session.buses[12]->setBusMode(BusMode::Aux);
    session.buses[13]->setBusMode(BusMode::Aux);
    ASSERT_TRUE(waitUntil([&] { return first->calls("bus").size() >= 3; }));
    EXPECT_EQ(first->calls("bus"), (QStringList{"busModesChanged", "busModesChanged", "busChangedToAux"}));
}

TEST_F(CommunicationBridgeTest, ChannelKindsOfInputsMasterAndMatricesAndNoneForSolos)
{
    registerAll();
    ASSERT_FALSE(solos.empty());
    // The solo fader moves first. Deliveries keep their order, so an entry for it would stand
    // ahead of the other three and break the comparison.
    solos.front()->setFaderGain(-7.0f);
    inputs[5]->setFaderGain(-1.0f);
    session.master->setFaderGain(-2.0f);
    matrices.front()->setFaderGain(-5.0f);
    ASSERT_TRUE(waitUntil([&] { return first->calls("gain").size() >= 3; }));
    // The kinds are written as 0 for an input, 3 for the master and 4 for a matrix channel.
    EXPECT_EQ(first->calls("gain"), (QStringList{QStringLiteral("gain 0/%1 -1").arg(inputs[5]->channelNumber()),
                                                 QStringLiteral("gain 3/%1 -2").arg(session.master->channelNumber()),
                                                 QStringLiteral("gain 4/%1 -5").arg(matrices.front()->channelNumber())}));
}

TEST_F(CommunicationBridgeTest, ChannelChangesReachTheListenersInThePluginThreadInOrder)
{
    registerAll();
    KestruneCore::IInputChannel* input = inputs[2];
    const QString ch = QStringLiteral("0/%1").arg(input->channelNumber());
    // The name is set twice with other changes in between. Both names have to turn up in their own
    // places, so merging changes or grouping them by kind would fail the test.
    input->setName(QStringLiteral("Kick"));
    input->setMuted(true);
    input->stereoModeProperty.setValue(ChannelMode::Stereo, false, Kestrune::Common::ValueChangeReason::Direct);
    input->setName(QStringLiteral("Snare"));
    // The trailing blank makes the pattern match whole entry names and not longer ones that begin
    // with the same word.
    const QRegExp named("^(name|mute|stereo) ");
    // Waits on second, which is called after first in a round, so first has its four entries too
    // once this holds. If they do not come, the list so far is printed.
    ASSERT_TRUE(waitUntil([&] { return second->calls().filter(named).size() >= 4; }))
        << second->calls().join(QLatin1Char('|')).toStdString();
    const QStringList calls = first->calls().filter(QRegExp("^(name|mute|stereo) "));
    EXPECT_EQ(calls, (QStringList{"name " + ch + " Kick", "mute " + ch + " 1", "stereo " + ch + " 1",
                                  "name " + ch + " Snare"}));
    EXPECT_EQ(second->calls().filter(QRegExp("^(name|mute|stereo) ")), calls);
}

TEST_F(CommunicationBridgeTest, ControlGroupModeCarriesTheGroupNumber)
{
    registerAll();
    ASSERT_FALSE(groups.empty());
    KestruneCore::IControlGroupChannel* group = groups.back();
    group->setControlMode(KestruneCore::ControlGroupControlMode::MuteGroup);
    ASSERT_TRUE(waitUntil([&] { return !first->calls("controlGroupMode").isEmpty(); }));
    // MuteGroup is written as 1. The prefix is long enough to leave out the controlGroupMute and
    // controlGroupGain entries.
    EXPECT_EQ(first->calls("controlGroupMode"),
              QStringList{QStringLiteral("controlGroupMode %1 1").arg(group->channelNumber())});
}

TEST_F(CommunicationBridgeTest, SessionAndSnapshotChangesArePassedOn)
{
    registerAll();
    // Signals are emitted directly, so no session has to be loaded. The flag decides the callback:
    // true gives sessionLoadStarted and false gives sessionLoadFinished.
    emit session.sessionLoadingStateChanged(true);
    emit session.sessionLoadingStateChanged(false);
    emit session.nameChanged(QStringLiteral("Show"));
    emit session.fileUrlChanged(QStringLiteral("file:///show.session"));
    // Start and end of a load share number 4, and the signals after them use 5 to 8, so a signal
    // wired to the wrong callback shows in the text.
    emit snapshotManager.snapshotLoadStarted(4);
    emit snapshotManager.snapshotLoaded(4);
    emit snapshotManager.snapshotCreated(5);
    emit snapshotManager.snapshotDeleted(6);
    emit snapshotManager.snapshotRenamed(7);
    emit snapshotManager.snapshotUpdated(8);
    // Expected to yield no entry: the twelve steps give eleven lines. The numbering check comes
    // after it, so an entry for it would be in the list before the wait ends.
    emit snapshotManager.currentSnapshotChanged();
    snapshotList.checkSnapshotNumbering();
    const QStringList expected{"sessionLoadStarted",         "sessionLoadFinished",
                               "sessionNameChanged Show",    "sessionFileUrlChanged file:///show.session",
                               "snapshotLoadStateChanged 0 4", "snapshotLoadStateChanged 1 4",
                               "snapshotCreated 5",          "snapshotDeleted 6",
                               "snapshotRenamed 7",          "snapshotUpdated 8",
                               "snapshotNumberingChanged"};
    ASSERT_TRUE(heard(expected.size()));
    EXPECT_EQ(first->calls(), expected);
    EXPECT_EQ(second->calls(), expected);
}

TEST_F(CommunicationBridgeTest, ListenersTwiceOrNullAreIgnoredAndOneNotListeningIsSkipped)
{
    pluginThread.run([this] {
        // The fixture has already entered first. Taken a second time, it would record A twice.
        bridge->registerListener(std::shared_ptr<Kestrune::IConsolePropertyChangeListener>(first));
        // Empty pointers for three of the listener kinds. A bridge that kept one would call
        // through null at the next change.
        bridge->registerListener(std::shared_ptr<Kestrune::IConsolePropertyChangeListener>());
        bridge->registerListener(std::shared_ptr<Kestrune::ISnapshotChangeListener>());
        bridge->registerListener(std::shared_ptr<Kestrune::IChannelChangeListener>());
    });
    registerAll();
    // Cleared after second was entered, so the test passes only if the bridge asks isListening at
    // the time of a change and not just when a listener is added.
    second->listening = false;
    emit session.nameChanged(QStringLiteral("A"));
    ASSERT_TRUE(waitUntil([&] { return first->calls().size() == 1; }));
    // The rest of that change's round of listeners, the one not listening among them, runs on
    // the plug-in thread after the first: it is over once the thread has run what follows it.
    pluginThread.run([] {});
    // From here second hears again without being entered anew, which leaves it with B alone.
    second->listening = true;
    emit session.nameChanged(QStringLiteral("B"));
    ASSERT_TRUE(waitUntil([&] { return first->calls().size() == 2; }));
    EXPECT_EQ(first->calls(), (QStringList{"sessionNameChanged A", "sessionNameChanged B"}));
    EXPECT_EQ(second->calls(), QStringList{"sessionNameChanged B"});
}

TEST_F(CommunicationBridgeTest, ASecondRegistrationDoublesNothing)
{
    registerAll();
    // The same session and manager once more. A second set of connections would double the entries
    // counted below.
    registerAll();
    RecordingSnapshotManager otherManager;
    // A different manager this time. The bridge has to stay with the one it had, so snapshot 2 is
    // expected and snapshot 3 is not.
    pluginThread.run([&] { bridge->registerSnapshotManager(&otherManager); });
    inputs[0]->setFaderGain(-6.0f);
    session.buses[0]->setBusMode(BusMode::Group);
    emit snapshotManager.snapshotCreated(2);
    emit otherManager.snapshotCreated(3);
    // Serves as an end mark: it is emitted last, so once Last is heard, doubled entries of the
    // earlier changes would be in the list as well.
    emit session.nameChanged(QStringLiteral("Last"));
    ASSERT_TRUE(waitUntil([&] { return first->calls().contains("sessionNameChanged Last"); }));
    EXPECT_EQ(first->calls("gain").size(), 1);
    EXPECT_EQ(first->calls("bus"), (QStringList{"busModesChanged", "busChangedToGroup"}));
    EXPECT_EQ(first->calls("snapshot"), QStringList{"snapshotCreated 2"});
}

TEST_F(CommunicationBridgeTest, InputStageValvoraPannerAndInsertsReportTheirValues)
{
    registerAll();
    KestruneCore::IInputChannel* input = inputs[7];
    // Ends in a blank so that a value can be appended directly, as in trim 0/8 6 for a channel
    // numbered 8.
    const QString ch = QStringLiteral("0/%1 ").arg(input->channelNumber());
    input->input()->setTrim(6.0f);
    input->input()->setPolarity(KestruneCore::InputPolarity::BothReversed);
    input->input()->setGainTrackingEnabled(true);
    input->input()->setBalance(0.25f);
    input->input()->setWidth(0.5f);
    input->input()->setDelay(0.125f);
    input->input()->setDelayEnabled(true);
    input->valvora()->setBias(4);
    input->valvora()->setDrive(2.5f);
    input->valvora()->setEnabled(true);
    input->panner()->balanceProperty.setValue(-0.5f, false, Kestrune::Common::ValueChangeReason::Direct);
    input->insertA()->setEnabled(true);
    input->insertB()->setEnabled(true);
    // Follows the order of the calls above. The channel's panner is written as balance and the
    // input stage's setting as inputBalance. Insert A counts as 1 and insert B as 2, so switching
    // on B ends in 2 1.
    const QStringList expected{"trim " + ch + "6", "polarity " + ch + "1", "gainTracking " + ch + "1",
                               "inputBalance " + ch + "0.25", "width " + ch + "0.5", "delay " + ch + "0.125",
                               "delayEnabled " + ch + "1", "bias " + ch + "4", "drive " + ch + "2.5",
                               "valvora " + ch + "1", "balance " + ch + "-0.5", "insert " + ch + "1 1",
                               "insert " + ch + "2 1"};
    // Leaves out entries of other kinds, such as gain and totalGain. Surplus entries of the listed
    // kinds stay in and fail the comparison.
    const QRegExp stepped("^(trim|polarity|gainTracking|inputBalance|width|delay|delayEnabled|bias|drive|valvora|balance|insert) ");
    ASSERT_TRUE(waitUntil([&] { return second->calls().filter(stepped).size() >= expected.size(); }))
        << second->calls().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(first->calls().filter(stepped), expected);

    // The master and the buses have the same blocks.
    session.master->insertB()->setEnabled(true);
    // Looks for one exact entry of kind 3, insert 2 and state 1, whatever else the master has
    // reported.
    ASSERT_TRUE(waitUntil([&] { return first->calls().contains(QStringLiteral("insert 3/%1 2 1").arg(session.master->channelNumber())); }));
}

TEST_F(CommunicationBridgeTest, SocketCallbacksReadTheSocketsWhenDelivered)
{
    registerAll();
    KestruneCore::IAudioReceiver* sockets = inputs[1]->inputSockets();
    ASSERT_NE(sockets, nullptr);
    const QString ch = QStringLiteral("0/%1 ").arg(inputs[1]->channelNumber());
    // These signals carry no value, so the bridge has to read the numbers from the sockets. The
    // expected text is built from the same getters.
    emit sockets->gainChanged();
    emit sockets->phantomEnabledChanged();
    emit sockets->padEnabledChanged();
    // The pad signal is emitted last, so its arrival means that the other two entries are there as
    // well.
    ASSERT_TRUE(waitUntil([&] { return first->calls("pad").size() == 1; }));
    EXPECT_EQ(first->calls().filter(QRegExp("^(socketGain|phantom|pad) ")),
              (QStringList{"socketGain " + ch + QString::number(sockets->gain()),
                           "phantom " + ch + QString::number(sockets->phantomPower()),
                           "pad " + ch + QString::number(sockets->padEnabled())}));
}

TEST_F(CommunicationBridgeTest, BusSendsReportTheirBusAtDeliveryAndMatricesHaveNone)
{
    registerAll();
    KestruneCore::IInputChannel* input = inputs[3];
    KestruneCore::IChannelBusSend* send = input->busSends()->at(2);
    // Joins channel and bus number, which stand first in the send entries: 0/4 12 for channel 4
    // and bus 12.
    const QString ch = QStringLiteral("0/%1 %2 ").arg(input->channelNumber()).arg(send->busNumber());
    send->setEnabled(true);
    send->panner()->balanceProperty.setValue(0.5f, false, Kestrune::Common::ValueChangeReason::Direct);
    ASSERT_TRUE(waitUntil([&] { return first->calls("sendBalance").size() == 1; }));
    // The group flag is taken from the send itself, so the test holds for an Aux and for a Group
    // bus alike.
    EXPECT_EQ(first->calls("send"), (QStringList{"sendEnabled " + ch + QString::number(send->isSendingToGroupBus()) + " 1",
                                                 "sendBalance " + ch + "0.5"}));

    // A matrix channel's sends, where it has any, are not reported.
    KestruneCore::IChannelBusSends* matrixSends = matrices.front()->busSends();
    // A matrix channel may have no sends, and then nothing is changed here. Otherwise its gain is
    // set before the input's, so a report of it would arrive first and make the list below one
    // entry too long.
    if (matrixSends && matrixSends->count() > 0)
        matrixSends->at(0)->setGain(-10.0f);
    send->setGain(-12.0f);
    ASSERT_TRUE(waitUntil([&] { return !first->calls("sendGain").isEmpty(); }));
    EXPECT_EQ(first->calls("sendGain"), QStringList{"sendGain " + ch + "-12"});
}

} // namespace

namespace {

using Kestrune::Common::ValueChangeReason;

TEST_F(CommunicationBridgeTest, EqualiserFiltersEnableAndBandsCarryTheChannelAndBandNumbers)
{
    registerAll();
    KestruneCore::IInputChannel* input = inputs[4];
    KestruneCore::IEqualiser* equaliser = input->equaliser();
    KestruneCore::IPassband* filters = equaliser->passband();
    // The band is fetched by index 2, but the expected entries use the number it gives for itself,
    // so the two need not be equal.
    KestruneCore::IEqualiserBand* band = equaliser->band(2);
    ASSERT_NE(band, nullptr);
    const QString ch = QStringLiteral("0/%1 ").arg(input->channelNumber());
    const QString b = ch + QString::number(band->bandNumber()) + ' ';
    filters->setHighPassFilterEnabledStateTo(true);
    filters->setHighPassFilterFrequency(120.0f);
    filters->setLowPassFilterEnabledStateTo(true);
    filters->setLowPassFilterFrequency(9000.0f);
    equaliser->setEnabled(true);
    band->setGain(4.5f);
    band->setFrequency(2000);
    band->setQValue(2.0f);
    band->dynamicsThresholdProperty.setValue(-20.0f, false, ValueChangeReason::Direct);
    // Asks for a value other than the present one, whatever the default is. The expected entry
    // then reads back what the property holds.
    band->dynamicsAttackProperty.setValue(band->dynamicsAttackProperty.value() + 1.0f, false, ValueChangeReason::Direct);
    // Both filter frequencies are read back and not repeated as 120 and 9000, so the comparison is
    // with what the filters really hold.
    const QStringList expected{"hpfEnabled " + ch + "1",
                               "hpf " + ch + QString::number(filters->highPassFilterFrequencyPropertyGetter()),
                               "lpfEnabled " + ch + "1",
                               "lpf " + ch + QString::number(filters->lowPassFilterFrequencyPropertyGetter()),
                               "eqEnabled " + ch + "1",
                               "bandGain " + b + "4.5",
                               "bandFrequency " + b + "2000",
                               "bandQ " + b + "2",
                               "bandThreshold " + b + "-20",
                               "bandAttack " + b + QString::number(band->dynamicsAttackProperty.value())};
    // Without a trailing blank one stem takes in a family: hpf also covers hpfEnabled, and band
    // covers the plain and the dynamics settings of a band.
    const QRegExp equalising("^(hpf|lpf|eq|band)");
    ASSERT_TRUE(waitUntil([&] { return second->calls().filter(equalising).size() >= expected.size(); }))
        << second->calls().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(first->calls().filter(equalising), expected);
    EXPECT_EQ(second->calls().filter(equalising), expected);
}

TEST_F(CommunicationBridgeTest, BandDynamicsModesOtherThanTheFirstAreReportedAsTheSecond)
{
    registerAll();
    KestruneCore::IEqualiserBand* band = session.master->equaliser()->band(0);
    const QString prefix = QStringLiteral("bandDynamicsMode 3/%1 %2 ").arg(session.master->channelNumber()).arg(band->bandNumber());
    // Mode 0 stays 0, while 1 and 2 both become 1. The 7 checks that a higher number is folded
    // into 1 in the same way.
    for (int mode : {1, 2, 0, 7}) {
        SCOPED_TRACE(mode);
        // Emptied in each round, so the list compared below holds the entry of that round alone.
        first->clear();
        // Emitting the signal directly hands the bridge the value without going through a setter
        // of the band.
        emit band->dynamicsModeChanged(static_cast<Kestrune::Core::EqualiserBandDynamicsMode>(mode));
        ASSERT_TRUE(waitUntil([&] { return !first->calls("bandDynamicsMode").isEmpty(); }));
        EXPECT_EQ(first->calls("bandDynamicsMode"), QStringList{prefix + (mode == 0 ? "0" : "1")});
    }
}

TEST_F(CommunicationBridgeTest, DynamicsReportTheirSectionsAndEachMultibandProcessorOnceWithItsNumber)
{
    registerAll();
    KestruneCore::IBusChannel* bus = session.buses[2];
    // Bus 2 is an Aux bus in the fixture, hence kind 6.
    const QString ch = QStringLiteral("6/%1 ").arg(bus->channelNumber());
    KestruneCore::IMultiBandDynamics* multiband = bus->multiBandDynamics();
    KestruneCore::IKeyedDynamics* keyed = bus->keyedDynamics();
    KestruneCore::IDynamicsProcessor* firstBand = multiband->firstProcessor();
    KestruneCore::IDynamicsProcessor* thirdBand = multiband->thirdProcessor();
    // A new mode also reports the values of the processor's new role; those are left out here.
    const auto keyedMode = keyed->modeProperty.value() == KestruneCore::KeyedDynamicsMode::Gate
                               ? KestruneCore::KeyedDynamicsMode::Ducker
                               : KestruneCore::KeyedDynamicsMode::Gate;
    // The mode was picked to differ from the present one: Gate turns to Ducker and the rest turn
    // to Gate, so this is a real change.
    keyed->setMode(keyedMode);
    pluginThread.run([] {}); // every change queued before has been delivered

    // The expected number is that of the core enumerator, while the entry has that of the
    // interface one. The two enumerations have to agree on this mode.
    EXPECT_EQ(first->calls("keyedMode"), QStringList{"keyedMode " + ch + QString::number(static_cast<int>(keyedMode))});
    // The values of the new role have arrived by now, so clearing both lists keeps them out of the
    // comparison below.
    first->clear();
    second->clear();

    multiband->setEnabled(true);
    multiband->passband()->setLowPassFilterFrequency(4000.0f);
    firstBand->setAttack(firstBand->attackPropertyGetter() + 2.0f);
    thirdBand->setAttack(thirdBand->attackPropertyGetter() + 3.0f);
    // Swaps to 1 from 0 and to 0 from the rest, so the knee changes wherever it started.
    thirdBand->setKnee(thirdBand->kneePropertyGetter() == 0 ? 1 : 0);
    keyed->setEnabled(true);
    keyed->passband()->setHighPassFilterFrequency(300.0f);
    keyed->processor()->setThreshold(-30.0f);
    keyed->processor()->setListen(true);
    // The ch text ends in a blank, so its marker and that of the processor number stand side by
    // side. With channel 3, processor 1 and an attack of 12 the line is mbAttack 6/3 1 12. The
    // keyed entries have no processor number.
    const QStringList expected{
        "mbEnabled " + ch + "1",
        "mbLowPass " + ch + QString::number(multiband->passband()->lowPassFilterFrequencyPropertyGetter()),
        QStringLiteral("mbAttack %1%2 %3").arg(ch).arg(firstBand->processorNumber()).arg(firstBand->attackPropertyGetter()),
        QStringLiteral("mbAttack %1%2 %3").arg(ch).arg(thirdBand->processorNumber()).arg(thirdBand->attackPropertyGetter()),
        QStringLiteral("mbKnee %1%2 %3").arg(ch).arg(thirdBand->processorNumber()).arg(thirdBand->kneePropertyGetter()),
        "keyedEnabled " + ch + "1",
        "keyedHighPass " + ch + QString::number(keyed->passband()->highPassFilterFrequencyPropertyGetter()),
        "keyedThreshold " + ch + QString::number(keyed->processor()->thresholdPropertyGetter()),
        "keyedListen " + ch + "1"};
    const QRegExp dynamics("^(mb|keyed)");
    ASSERT_TRUE(waitUntil([&] { return second->calls().filter(dynamics).size() >= expected.size(); }))
        << second->calls().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(first->calls().filter(dynamics), expected);
    EXPECT_EQ(second->calls().filter(dynamics), expected);
    // With equal numbers the attack entries could not show which processor had changed.
    EXPECT_NE(firstBand->processorNumber(), thirdBand->processorNumber());
}

TEST_F(CommunicationBridgeTest, GraphicEqualisersReportTheirNumberAndBandsInEightBits)
{
    registerAll();
    ASSERT_GE(graphicEqualisers->graphicEqCount(), 2);
    KestruneCore::IGraphicEqualiser* rackEq = graphicEqualisers->graphicEq(1);
    Kestrune::Core::IGraphicEqualiserBand* rackBand = rackEq->bands().at(5);
    // The opposite of the present state, so that setting it is a change. It is kept for the
    // expected text.
    const bool enabled = !rackEq->enabled();
    rackEq->setEnabled(enabled);
    rackBand->setGain(-2.0f);

    // A band numbered past what eight bits hold keeps its low bits.
    auto* highBand = new Kestrune::Core::GraphicEqualiserBand(&state, 9, 300, 1000.0f, owner);
    // The band is the sole one in the list, yet numbered 300. The expected 44 is 300 less 256, so
    // the number has to come from the band and not from its place.
    auto* eq = new KestruneCore::GraphicEqualiser(&state, ::Common::OscAddress(QStringLiteral("/geq/9")), 9,
                                                  {highBand}, nullptr, nullptr, nullptr, nullptr, nullptr, owner);
    // This equaliser is not part of the session, so it is registered by itself. Its gain is
    // changed afterwards, as an earlier change would not be heard.
    pluginThread.run([&] { bridge->registerGraphicEQ(eq); });
    highBand->setGain(3.0f);
    const QStringList expected{QStringLiteral("geqEnabled %1 %2").arg(rackEq->equaliserNumber()).arg(enabled),
                               QStringLiteral("geqBand %1 %2 -2").arg(rackEq->equaliserNumber()).arg(rackBand->number()),
                               "geqBand 9 44 3"};
    ASSERT_TRUE(waitUntil([&] { return second->calls("geq").size() >= expected.size(); }))
        << second->calls().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(first->calls("geq"), expected);
    EXPECT_EQ(second->calls("geq"), expected);
}

TEST_F(CommunicationBridgeTest, MatrixInputsReportTheirNameAndSendsWithInputAndBusNumbers)
{
    registerAll();
    ASSERT_FALSE(matrixInputs.empty());
    KestruneCore::IMatrixInput* input = matrixInputs.back();
    ASSERT_GE(input->matrixBusSends().size(), 2u);
    KestruneCore::IMatrixBusSend* send = input->matrixBusSends()[1];
    // Input number first and bus number second, the order in which the matrix send callbacks
    // receive them.
    const QString numbers = QStringLiteral("%1 %2 ").arg(input->inputNumber()).arg(send->busNumber());
    input->setName(QStringLiteral("Stage"));
    send->setEnabled(!send->enabled());
    send->setGain(-6.0f);
    // The send's state is read after the toggle, so the text holds the new one, 1 or 0 depending
    // on where it started.
    const QStringList expected{QStringLiteral("matrixName %1 Stage").arg(input->inputNumber()),
                               "matrixSendEnabled " + numbers + QString::number(send->enabled()),
                               "matrixSendGain " + numbers + "-6"};
    // The three steps give three entries, so a count without a filter is enough.
    ASSERT_TRUE(heard(expected.size()));
    EXPECT_EQ(first->calls("matrix"), expected);
    EXPECT_EQ(second->calls("matrix"), expected);
}

TEST_F(CommunicationBridgeTest, AGangableChannelWithoutSendsIsReportedAndKeepsItsOtherConnections)
{
    registerAll();
    // A bus channel with null for its parts, the sends among them. The expected name entry has 99
    // as its channel number.
    auto* bare = new KestruneCore::BusChannel(&state, 250, 99, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                              nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 1, owner);
    {
        // Lives for this block alone, so it captures what the registration logs and nothing later.
        LogCapture log;
        pluginThread.run([&] { bridge->registerChannel(bare); });
        // The text spells out the method's full signature, so it has to be kept in step with the
        // method's name and parameter.
        EXPECT_TRUE(log.contains(QtWarningMsg, "void Kestrune::Core::CommunicationBridge::registerGangableChannel("
                                               "KestruneCore::IGangableChannel *) Null sends!"))
            << log.messages().join(QLatin1Char('|')).toStdString();
    }
    // Registration has to go on after the warning: the name change is heard although the channel
    // has no sends.
    bare->setName(QStringLiteral("Bare"));
    ASSERT_TRUE(waitUntil([&] { return !first->calls("name").isEmpty(); }));
    // The kind comes from the bridge's own conversion, as this test sets no bus mode on the
    // channel. Number and name are spelled out.
    EXPECT_EQ(first->calls("name"), QStringList{QStringLiteral("name %1/99 Bare")
                                                    .arg(static_cast<int>(CommunicationBridge::convertCoreChannelType(bare)))});
}

// Throws from every callback it is given.
class ThrowingListener : public Kestrune::IConsolePropertyChangeListener
{
public:
    bool isListening() const override { return true; }
    // Three callbacks throw: this one, sessionLoadFinished and sessionNameChanged. The file and
    // bus callbacks do nothing.
    void sessionLoadStarted() override { throw std::runtime_error("boom"); }
    // An int is not caught by a handler for std::exception, so the bridge needs a catch-all for it
    // and has no reason text to log.
    void sessionLoadFinished() override { throw 3; }
    void sessionNameChanged(QString) override { throw std::runtime_error("boom"); }
    void sessionFileUrlChanged(QString) override {}
    void busModesChanged() override {}
    void busChangedToGroup() override {}
    void busChangedToAux() override {}
};

TEST_F(CommunicationBridgeTest, AListenerThatThrowsIsLoggedAndTheNextStillHearsTheChange)
{
    auto thrower = std::make_shared<ThrowingListener>();
    pluginThread.run([&] {
        // Replaces the fixture's bridge, so the listeners entered there play no part. The old
        // bridge is destroyed by this assignment, in the plug-in thread as well.
        bridge = std::make_unique<CommunicationBridge>();
        // The thrower is entered ahead of first, so an exception that ended the round would keep
        // first from hearing the change.
        bridge->registerListener(std::shared_ptr<Kestrune::IConsolePropertyChangeListener>(thrower));
        bridge->registerListener(std::shared_ptr<Kestrune::IConsolePropertyChangeListener>(first));
    });
    registerAll();
    LogCapture log;
    emit session.nameChanged(QStringLiteral("Show"));
    emit session.sessionLoadingStateChanged(false);
    // In a round first is called after the thrower, so once it has its second entry both warnings
    // have been logged.
    ASSERT_TRUE(waitUntil([&] { return first->calls().size() == 2; }));
    EXPECT_EQ(first->calls(), (QStringList{"sessionNameChanged Show", "sessionLoadFinished"}));
    // The runtime_error adds its text after a colon, while the thrown int gives a line without
    // one.
    EXPECT_EQ(log.messages(QtWarningMsg), (QStringList{"A core plugin listener threw from sessionNameChanged: boom",
                                                       "A core plugin listener threw from sessionLoadFinished"}));
}

} // namespace

namespace {

// Registers the given listener with the bridge when it first hears a name change.
class RegisteringListener : public ThrowingListener
{
public:
    RegisteringListener(CommunicationBridge* bridge, std::shared_ptr<Kestrune::IConsolePropertyChangeListener> next)
        : m_bridge(bridge), m_next(std::move(next))
    {
    }
    // Adds a listener in the middle of the round that is calling this one. It replaces the
    // throwing version, so a name change raises no exception of its own here.
    void sessionNameChanged(QString) override { m_bridge->registerListener(m_next); }

private:
    // A plain pointer is enough, as the listener is reached through this same bridge.
    CommunicationBridge* m_bridge;
    // Registered again at the next name change, which relies on the bridge ignoring a listener it
    // already has.
    std::shared_ptr<Kestrune::IConsolePropertyChangeListener> m_next;
};

TEST_F(CommunicationBridgeTest, AListenerRegisteredFromACallbackHearsTheNextChange)
{
    pluginThread.run([&] {
        // A fresh bridge, so first is not among its listeners until a callback adds it.
        bridge = std::make_unique<CommunicationBridge>();
        // Enough listeners that the list must grow while it is walked.
        for (int i = 0; i < 8; ++i) {
            // Eight separate objects hold the same first. In the round for A the list goes from
            // eight listeners to nine, and the seven later attempts change nothing.
            bridge->registerListener(std::shared_ptr<Kestrune::IConsolePropertyChangeListener>(
                std::make_shared<RegisteringListener>(bridge.get(), first)));
        }
    });
    registerAll();
    // A is the change during which first is added, and it must not hear that one. The round for B
    // is the first to start with it in the list.
    emit session.nameChanged(QStringLiteral("A"));
    emit session.nameChanged(QStringLiteral("B"));
    ASSERT_TRUE(waitUntil([&] { return !first->calls().isEmpty(); }));
    // Lets the round in progress and what is queued behind it finish, so a surplus entry would
    // show in the comparison.
    pluginThread.run([] {});
    EXPECT_EQ(first->calls(), QStringList{"sessionNameChanged B"});
}

} // namespace
