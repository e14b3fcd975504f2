/*
 * Changes and reads a console's channels by channel type and number. A setter looks nothing up: it
 * emits a request signal, and the lambda that the constructor connected to that signal finds the
 * channel and writes the value in the session's thread. Reads skip the signals and query the
 * session directly in the caller's thread. Both paths share the static look-ups, which give null
 * for whatever is missing, so a request is then dropped and a getter returns zero, false or
 * another default. A request sent from another thread waits for the session's event loop, so a
 * read made right after it may still show the old value.
 */
#include "plugins/ChannelController.h"

#include "common/ValueChangeReason.h"
#include "core/console/IBusChannel.h"
#include "core/console/IChannelBusSend.h"
#include "core/console/IChannelBusSends.h"
#include "core/console/IControlGroupChannel.h"
#include "core/console/IInputChannel.h"
#include "core/console/IMeter.h"
#include "core/console/ISoloChannel.h"
#include "core/console/IStereoMeter.h"
#include "core/io/IAudioReceiver.h"
#include "core/processing/IDynamicsProcessor.h"
#include "core/processing/IEqualiser.h"
#include "core/processing/IEqualiserBand.h"
#include "core/processing/IInput.h"
#include "core/processing/IInsert.h"
#include "core/processing/IKeyedDynamics.h"
#include "core/processing/IMultiBandDynamics.h"
#include "core/processing/IOutput.h"
#include "core/processing/IPanner.h"
#include "core/processing/IPassband.h"
#include "core/processing/IValvora.h"
#include "core/session/ISession.h"

#include <QMetaType>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace Kestrune::Core {

namespace {

using KestruneCore::IAudioChannel;
using Type = Kestrune::InterfaceChannelType;

// The enumerations travel in queued requests; registering a name twice is harmless.
void registerRequestTypes()
{
    // Qt copies the arguments of a queued signal by their registered type and refuses to queue a
    // call with a type it does not know. The text has to match the way the signal declares its
    // parameter, so a new enumeration in a request needs its own line here with its fully
    // qualified name.
    qRegisterMetaType<Kestrune::InterfaceChannelType>("Kestrune::InterfaceChannelType");
    qRegisterMetaType<Kestrune::InterfaceMultiBandDynamicsMode>("Kestrune::InterfaceMultiBandDynamicsMode");
    qRegisterMetaType<Kestrune::InterfaceKeyedDynamicsMode>("Kestrune::InterfaceKeyedDynamicsMode");
    qRegisterMetaType<Kestrune::InterfaceEqualiserBandType>("Kestrune::InterfaceEqualiserBandType");
    qRegisterMetaType<Kestrune::InterfaceEqualiserBandDynamicsMode>("Kestrune::InterfaceEqualiserBandDynamicsMode");
    qRegisterMetaType<Kestrune::InterfaceInputPolarity>("Kestrune::InterfaceInputPolarity");
    qRegisterMetaType<Kestrune::InterfaceInsertType>("Kestrune::InterfaceInsertType");
    qRegisterMetaType<Kestrune::InterfaceMeterType>("Kestrune::InterfaceMeterType");
    qRegisterMetaType<Kestrune::InterfaceControlGroupMode>("Kestrune::InterfaceControlGroupMode");
}

// The first channel of a copy of the list with that number that passes the filter.
template <typename Channel, typename Filter>
Channel* firstWithNumber(std::vector<Channel*> channels, quint16 number, Filter filter)
{
    // List order decides between channels with the same number: the first match is returned. The
    // null test comes first, so the list may hold null entries and a filter can use its argument
    // without testing it.
    for (Channel* channel : channels) {
        if (channel && channel->channelNumber() == number && filter(channel))
            return channel;
    }
    // Null is the ordinary answer for a number nobody has, and also for a number that exists but
    // is turned down by the filter. The callers have to cope with it.
    return nullptr;
}

// The overload for look-ups by number alone. It hands the list to the version above with a filter
// that accepts whatever it is given, so the treatment of null entries and of duplicates stays in
// one place.
template <typename Channel>
Channel* firstWithNumber(const std::vector<Channel*>& channels, quint16 number)
{
    return firstWithNumber(channels, number, [](Channel*) { return true; });
}

// Writes a block's value property as a direct change: clamped, ignored when unchanged,
// otherwise told to its observers.
template <typename PropertyType, typename Value>
void writeDirectly(PropertyType& property, const Value& value)
{
    // One template serves float, bool and mode properties, so the pan, send balance and band
    // dynamics writes all carry the same reason. Writing a property in another way would give its
    // observers a different account of where the change came from.
    property.setValue(value, false, Kestrune::Common::ValueChangeReason::Direct);
}

// These small accessors accept null and pass it on, so the result of a failed look-up can go
// straight in and calls can be nested. A channel that exists may still answer null for a block, so
// the caller tests the final pointer once and thereby covers both cases.
KestruneCore::IInput* inputOf(IAudioChannel* channel) { return channel ? channel->input() : nullptr; }
KestruneCore::IValvora* valvoraOf(IAudioChannel* channel) { return channel ? channel->valvora() : nullptr; }
KestruneCore::IOutput* outputOf(IAudioChannel* channel) { return channel ? channel->output() : nullptr; }
KestruneCore::IEqualiser* equaliserOf(IAudioChannel* channel) { return channel ? channel->equaliser() : nullptr; }
Kestrune::Core::IPanner* pannerOf(IAudioChannel* channel) { return channel ? channel->panner() : nullptr; }
// The result is used in two ways: directly for the mode and the enabled state, and as the argument
// of passbandOf for the filter frequencies.
KestruneCore::IMultiBandDynamics* multiBandOf(IAudioChannel* channel)
{
    return channel ? channel->multiBandDynamics() : nullptr;
}
KestruneCore::IKeyedDynamics* keyedOf(IAudioChannel* channel) { return channel ? channel->keyedDynamics() : nullptr; }
// There are three sources of a passband, and the overload is chosen by the static type of the
// argument: equaliser, multiband dynamics or keyed dynamics. Passing the wrong block compiles
// without complaint and changes a different filter pair.
KestruneCore::IPassband* passbandOf(KestruneCore::IEqualiser* equaliser)
{
    return equaliser ? equaliser->passband() : nullptr;
}
// A plain channel stands for its equaliser's passband. The filters of the two dynamics blocks are
// reached only by naming the block first, as in passbandOf(keyedOf(channel)).
KestruneCore::IPassband* passbandOf(IAudioChannel* channel) { return passbandOf(equaliserOf(channel)); }
KestruneCore::IPassband* passbandOf(KestruneCore::IMultiBandDynamics* dynamics)
{
    return dynamics ? dynamics->passband() : nullptr;
}
KestruneCore::IPassband* passbandOf(KestruneCore::IKeyedDynamics* dynamics)
{
    return dynamics ? dynamics->passband() : nullptr;
}
// This is the panner of one send, separate from the channel's own panner that pannerOf returns.
Kestrune::Core::IPanner* sendPannerOf(KestruneCore::IChannelBusSend* send) { return send ? send->panner() : nullptr; }

// Only input channels have input sockets.
KestruneCore::IAudioReceiver* socketsOf(IAudioChannel* channel)
{
    // A dynamic_cast of a null pointer yields null, so a failed look-up needs no test of its own.
    // For a bus or matrix channel the cast fails as well, which makes the socket requests do
    // nothing and the socket reads return their defaults.
    auto* input = dynamic_cast<KestruneCore::IInputChannel*>(channel);
    return input ? input->inputSockets() : nullptr;
}

// Whole hertz, truncated toward zero; beyond the integer range the band clamps anyway.
int truncatedFrequency(float frequency)
{
    // This has to come before the clamp: comparisons with NaN are false, so std::clamp would hand
    // NaN back, and converting NaN to int is undefined behaviour.
    if (std::isnan(frequency))
        return 0;
    // The upper limit is half the largest int because the largest int itself, 2147483647, rounds
    // up to 2147483648 as a float and no longer fits. Half of it, 1073741823, becomes 1073741824,
    // which does fit. The lower limit is a power of two and is exact as a float.
    const float limited = std::clamp(frequency, static_cast<float>(std::numeric_limits<int>::min()),
                                     static_cast<float>(std::numeric_limits<int>::max() / 2));
    // The conversion drops the fraction: 999.9 gives 999 and -0.5 gives 0. A huge value such as
    // 1e10, or infinity, has been limited to 1073741824 by now.
    return static_cast<int>(limited);
}

Kestrune::Core::EqualiserBandDynamicsMode bandDynamicsMode(Kestrune::InterfaceEqualiserBandDynamicsMode mode)
{
    // Zero stays 0 and whatever else arrives becomes 1, so a number outside the enumeration, say
    // 7, cannot reach the band. The other modes in this code are cast by number without such
    // folding. getEqualiserBandDynamicsMode folds the same way in the opposite direction.
    return static_cast<std::int32_t>(mode) == 0 ? static_cast<Kestrune::Core::EqualiserBandDynamicsMode>(0)
                                                : static_cast<Kestrune::Core::EqualiserBandDynamicsMode>(1);
}

quint64 stereoMeterId(const std::shared_ptr<KestruneCore::IStereoMeter>& meter, Kestrune::InterfaceMeterType type)
{
    // An id of 0 means that there is no meter. The same answer is used below for a stereo meter
    // that lacks the requested side.
    if (!meter)
        return 0;
    // Only Right selects the right meter; Left and any other value select the left one. The shared
    // pointer keeps the chosen meter alive until its id has been read.
    const std::shared_ptr<KestruneCore::IMeter> one =
        type == Kestrune::InterfaceMeterType::Right ? meter->rightMeter() : meter->leftMeter();
    return one ? one->id() : 0;
}

quint64 processorMeterId(KestruneCore::IDynamicsProcessor* processor)
{
    if (!processor)
        return 0;
    // The processor gives out a weak reference to its meter. Locking it either holds the meter for
    // the read of the id or yields null when the meter is gone, which then counts as id 0.
    const std::shared_ptr<KestruneCore::IMeter> meter = processor->meter().lock();
    return meter ? meter->id() : 0;
}

// Hands a new stereo mode to the channel; only a mode the channel takes is announced, with
// the mode read back.
void applyStereo(KestruneCore::IChannel* channel, bool stereo)
{
    // The channel is used without a null test, so the caller has to make sure that it exists. The
    // only caller, the stereo request in the constructor, does so.
    const auto mode = stereo ? Kestrune::Core::ChannelMode::Stereo : Kestrune::Core::ChannelMode::Mono;
    // Asking for the present mode ends here, so neither the setter nor the observers are bothered
    // by a repeated request.
    if (channel->stereoMode() == mode)
        return;
    // The setter reports whether the channel took the mode. On a refusal the function leaves
    // without a word to the observers, who would otherwise show a mode that the channel does not
    // have.
    if (!channel->audioModeSetter(mode))
        return;
    // This must follow the setter, since the value passed on is read from the channel after the
    // change and not taken from the request.
    channel->stereoModeProperty.notifyObservers(channel->audioModeGetter(),
                                                Kestrune::Common::ValueChangeReason::Direct);
}

} // namespace

// Each connection names the session as its context object. Qt therefore runs the lambda in the
// session's thread, directly when the request is emitted in that thread and queued otherwise, and
// drops the connection when the session is destroyed. That is what allows the lambdas to keep the
// plain session pointer. They do not capture the controller itself, so the look-ups they call have
// to stay static.
ChannelController::ChannelController(KestruneCore::ISession* session)
    : m_session(session)
{
    // Registration comes before the first connection and before the test for a session, so the
    // types are known to Qt even when the controller is built without one.
    registerRequestTypes();
    // Without a session nothing is connected: requests are still emitted but have no receiver
    // here. The getters remain usable as well, because the look-ups return null for a null
    // session.
    QObject* context = m_session;
    if (!context)
        return;
    // The control-group look-up by number alone.
    auto controlGroupOf = [session](quint16 n) {
        // findChannel returns the general channel type, hence the cast to reach the control mode;
        // the cast passes null through. The lambda is captured by value where it is used, so it
        // does not depend on this constructor's locals after the constructor returns.
        return dynamic_cast<KestruneCore::IControlGroupChannel*>(findChannel(session, Type::ControlGroup, n));
    };
    // This is the pattern for the connections that follow. The channel is looked up when the
    // request runs, not when the setter was called, so no channel pointer travels through the
    // event queue. A request for a channel that has disappeared in the meantime finds null and is
    // dropped.
    connect(this, &ChannelController::setChannelGainRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, float gain) {
        if (auto* b = findChannel(session, t, n))
            b->setFaderGain(gain);
    });
    // Gain, mute, solo, stereo and name go through findChannel and so reach control groups and
    // solo channels too. Requests that need a processing block go through findAudioChannel, which
    // has no answer for those two types.
    connect(this, &ChannelController::setChannelMuteRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, bool muted) {
        if (auto* b = findChannel(session, t, n))
            b->setMuted(muted);
    });
    connect(this, &ChannelController::setChannelSoloRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, bool soloed) {
        if (auto* b = findChannel(session, t, n))
            b->setSoloed(soloed);
    });
    // The balance is written to the panner's property and not through a setter, with the
    // direct-change reason. A control group or solo channel, or a channel without a panner,
    // ignores the request.
    connect(this, &ChannelController::setChannelPanBalanceRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, float balance) {
        if (auto* b = pannerOf(findAudioChannel(session, t, n)))
            writeDirectly(b->balanceProperty, balance);
    });
    // The null test here is the one that applyStereo relies on.
    connect(this, &ChannelController::setChannelStereoRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, bool stereo) {
        if (auto* b = findChannel(session, t, n))
            applyStereo(b, stereo);
    });
    // The name is taken by value, so the lambda has its own QString whether the request was
    // delivered directly or from the queue.
    connect(this, &ChannelController::setChannelNameRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, QString name) {
        if (auto* b = findChannel(session, t, n))
            b->setName(name);
    });
    // The mode is carried over by its number. The interface enumeration and the core one therefore
    // have to keep equal values for equal modes; a mode added to one needs the same number in the
    // other. getControlGroupChannelMode casts back under the same rule.
    connect(this, &ChannelController::setControlGroupChannelModeRequest, context, [controlGroupOf](quint16 n, Kestrune::InterfaceControlGroupMode mode) {
        if (auto* b = controlGroupOf(n))
            b->setControlMode(static_cast<KestruneCore::ControlGroupControlMode>(mode));
    });
    // The input block belongs to audio channels. With a type such as ControlGroup,
    // findAudioChannel gives null, inputOf passes it on and nothing is written.
    connect(this, &ChannelController::setChannelInputTrimRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, float trim) {
        if (auto* b = inputOf(findAudioChannel(session, t, n)))
            b->setTrim(trim);
    });
    // Polarity is another value cast by number, so the two polarity enumerations have to stay in
    // step, here and in getInputPolarity.
    connect(this, &ChannelController::setChannelInputPolarityRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, Kestrune::InterfaceInputPolarity polarity) {
        if (auto* b = inputOf(findAudioChannel(session, t, n)))
            b->setPolarity(static_cast<KestruneCore::InputPolarity>(polarity));
    });
    // This is the balance of the input block. It is a different value from the pan balance above,
    // which belongs to the channel's panner.
    connect(this, &ChannelController::setChannelInputBalanceRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, float balance) {
        if (auto* b = inputOf(findAudioChannel(session, t, n)))
            b->setBalance(balance);
    });
    connect(this, &ChannelController::setChannelInputGainTrackingRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, bool enabled) {
        if (auto* b = inputOf(findAudioChannel(session, t, n)))
            b->setGainTrackingEnabled(enabled);
    });
    connect(this, &ChannelController::setChannelInputWidthRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, float width) {
        if (auto* b = inputOf(findAudioChannel(session, t, n)))
            b->setWidth(width);
    });
    // Socket gain, phantom power and pad go to the receiver that socketsOf finds, so they take
    // effect for input channels only. The socket gain is separate from the trim, which is set on
    // the input block.
    connect(this, &ChannelController::setChannelInputSocketGainRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, float gain) {
        if (auto* b = socketsOf(findAudioChannel(session, t, n)))
            b->setGain(gain);
    });
    connect(this, &ChannelController::setChannelInputSocketPhantomRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, bool enabled) {
        if (auto* b = socketsOf(findAudioChannel(session, t, n)))
            b->setPhantomPower(enabled);
    });
    connect(this, &ChannelController::setChannelInputSocketPadRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, bool enabled) {
        if (auto* b = socketsOf(findAudioChannel(session, t, n)))
            b->setPadEnabled(enabled);
    });
    // The bias is an int while the drive is a float; the matching getters return the same types.
    connect(this, &ChannelController::setChannelValvoraBiasRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, int bias) {
        if (auto* b = valvoraOf(findAudioChannel(session, t, n)))
            b->setBias(bias);
    });
    connect(this, &ChannelController::setChannelValvoraDriveRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, float drive) {
        if (auto* b = valvoraOf(findAudioChannel(session, t, n)))
            b->setDrive(drive);
    });
    connect(this, &ChannelController::setChannelValvoraEnabledRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, bool enabled) {
        if (auto* b = valvoraOf(findAudioChannel(session, t, n)))
            b->setEnabled(enabled);
    });
    // The delay time and its switch are two requests to the same input block. Setting a time does
    // not turn the delay on from here.
    connect(this, &ChannelController::setChannelInputDelayRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, float delay) {
        if (auto* b = inputOf(findAudioChannel(session, t, n)))
            b->setDelay(delay);
    });
    connect(this, &ChannelController::setChannelInputDelayEnabledRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, bool enabled) {
        if (auto* b = inputOf(findAudioChannel(session, t, n)))
            b->setDelayEnabled(enabled);
    });
    // The signal name is spelled Inset. Its declaration, this connection and the emit in
    // setInsertEnabled have to share that spelling. An insert type other than the two that
    // findInsert knows is dropped.
    connect(this, &ChannelController::setChannelInsetEnabledRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, Kestrune::InterfaceInsertType insertType, bool enabled) {
        if (auto* b = findInsert(session, t, n, insertType))
            b->setEnabled(enabled);
    });
    // The four filter requests from here on pass the channel itself to passbandOf and so act on
    // the equaliser's passband. A channel without an equaliser ignores them, even if its dynamics
    // blocks have filters of their own.
    connect(this, &ChannelController::setChannelHighPassFilterFrequencyRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, float frequency) {
        if (auto* b = passbandOf(findAudioChannel(session, t, n)))
            b->setHighPassFilterFrequency(frequency);
    });
    connect(this, &ChannelController::setChannelHighPassFilterEnabledRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, bool enabled) {
        if (auto* b = passbandOf(findAudioChannel(session, t, n)))
            b->setHighPassFilterEnabledStateTo(enabled);
    });
    connect(this, &ChannelController::setChannelLowPassFilterFrequencyRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, float frequency) {
        if (auto* b = passbandOf(findAudioChannel(session, t, n)))
            b->setLowPassFilterFrequency(frequency);
    });
    connect(this, &ChannelController::setChannelLowPassFilterEnabledRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, bool enabled) {
        if (auto* b = passbandOf(findAudioChannel(session, t, n)))
            b->setLowPassFilterEnabledStateTo(enabled);
    });
    // This switches the equaliser as a whole; the enabled state of a band's dynamics is a separate
    // request further down.
    connect(this, &ChannelController::setChannelEqualiserEnabledRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, bool enabled) {
        if (auto* b = equaliserOf(findAudioChannel(session, t, n)))
            b->setEnabled(enabled);
    });
    // Band requests carry a band number besides the channel. Channel, equaliser and band may each
    // be missing, and findEqualiserBand reduces these cases to one null.
    connect(this, &ChannelController::setChannelEqualiserBandQValueRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, quint16 band, float qValue) {
        if (auto* b = findEqualiserBand(session, t, n, band))
            b->setQValue(qValue);
    });
    connect(this, &ChannelController::setChannelEqualiserBandGainRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, quint16 band, float gain) {
        if (auto* b = findEqualiserBand(session, t, n, band))
            b->setGain(gain);
    });
    // The band takes whole hertz, so the fraction is lost here: a request for 1000.7 passes 1000
    // to the band. Doing the conversion in this lambda means that the signal still carries the
    // value as the caller gave it.
    connect(this, &ChannelController::setChannelEqualiserBandFrequencyRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, quint16 band, float frequency) {
        if (auto* b = findEqualiserBand(session, t, n, band))
            b->setFrequency(truncatedFrequency(frequency));
    });
    // The band type is cast by number, and getEqualiserBandType casts it back, so the two band
    // type enumerations need equal values.
    connect(this, &ChannelController::setChannelEqualiserBandTypeRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, quint16 band, Kestrune::InterfaceEqualiserBandType bandType) {
        if (auto* b = findEqualiserBand(session, t, n, band))
            b->setBandType(static_cast<KestruneCore::EqualiserBandType>(bandType));
    });
    // The six dynamics values of a band are written straight to their properties, while its Q
    // value, gain, frequency and type go through setters of the band.
    connect(this, &ChannelController::setChannelEqualiserBandDynamicsEnabledRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, quint16 band, bool enabled) {
        if (auto* b = findEqualiserBand(session, t, n, band))
            writeDirectly(b->dynamicsEnabledProperty, enabled);
    });
    // The mode is folded to 0 or 1 before the write, so the property is not handed an unknown
    // number.
    connect(this, &ChannelController::setChannelEqualiserBandDynamicsModeRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, quint16 band, Kestrune::InterfaceEqualiserBandDynamicsMode mode) {
        if (auto* b = findEqualiserBand(session, t, n, band))
            writeDirectly(b->dynamicsModeProperty, bandDynamicsMode(mode));
    });
    connect(this, &ChannelController::setChannelEqualiserBandDynamicsThresholdRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, quint16 band, float threshold) {
        if (auto* b = findEqualiserBand(session, t, n, band))
            writeDirectly(b->dynamicsThresholdProperty, threshold);
    });
    connect(this, &ChannelController::setChannelEqualiserBandDynamicsRatioRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, quint16 band, float ratio) {
        if (auto* b = findEqualiserBand(session, t, n, band))
            writeDirectly(b->dynamicsRatioProperty, ratio);
    });
    connect(this, &ChannelController::setChannelEqualiserBandDynamicsAttackRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, quint16 band, float attack) {
        if (auto* b = findEqualiserBand(session, t, n, band))
            writeDirectly(b->dynamicsAttackProperty, attack);
    });
    connect(this, &ChannelController::setChannelEqualiserBandDynamicsReleaseRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, quint16 band, float release) {
        if (auto* b = findEqualiserBand(session, t, n, band))
            writeDirectly(b->dynamicsReleaseProperty, release);
    });
    // The request carries no band number: flattening is left to the equaliser as a single call.
    connect(this, &ChannelController::flattenEqualiserRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n) {
        if (auto* b = equaliserOf(findAudioChannel(session, t, n)))
            b->flatten();
    });
    // A send is named by the channel it leaves and the number of the bus it feeds. The type and
    // the first number choose the source channel, the second number chooses the send.
    connect(this, &ChannelController::setChannelBusSendGainRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, quint16 busNumber, float gain) {
        if (auto* b = findChannelBusSend(session, t, n, busNumber))
            b->setGain(gain);
    });
    connect(this, &ChannelController::setChannelBusSendEnabledRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, quint16 busNumber, bool enabled) {
        if (auto* b = findChannelBusSend(session, t, n, busNumber))
            b->setEnabled(enabled);
    });
    // The balance goes to the send's own panner, written as a direct change like the channel's
    // balance. A send without a panner ignores it.
    connect(this, &ChannelController::setChannelBusSendBalanceRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, quint16 busNumber, float balance) {
        if (auto* b = sendPannerOf(findChannelBusSend(session, t, n, busNumber)))
            writeDirectly(b->balanceProperty, balance);
    });
    // The multiband mode is cast by number, as is the keyed mode below; the getters cast back, so
    // the enumerations on both sides have to agree.
    connect(this, &ChannelController::setChannelMultibandModeRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, Kestrune::InterfaceMultiBandDynamicsMode mode) {
        if (auto* b = multiBandOf(findAudioChannel(session, t, n)))
            b->setMode(static_cast<KestruneCore::MultiBandDynamicsMode>(mode));
    });
    connect(this, &ChannelController::setChannelMultibandEnabledRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, bool enabled) {
        if (auto* b = multiBandOf(findAudioChannel(session, t, n)))
            b->setEnabled(enabled);
    });
    // Naming the multiband block first selects that block's passband. Passing the channel alone
    // would compile too, and would move the equaliser's high-pass filter instead.
    connect(this, &ChannelController::setChannelMultibandHighPassFrequencyRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, float frequency) {
        if (auto* b = passbandOf(multiBandOf(findAudioChannel(session, t, n))))
            b->setHighPassFilterFrequency(frequency);
    });
    connect(this, &ChannelController::setChannelMultibandLowPassFrequencyRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, float frequency) {
        if (auto* b = passbandOf(multiBandOf(findAudioChannel(session, t, n))))
            b->setLowPassFilterFrequency(frequency);
    });
    // Mode, enabled state and filters belong to the keyed block itself, while the settings from
    // listen onwards belong to the processor inside it, which is why those use
    // findKeyedDynamicsProcessor.
    connect(this, &ChannelController::setChannelKeyedModeRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, Kestrune::InterfaceKeyedDynamicsMode mode) {
        if (auto* b = keyedOf(findAudioChannel(session, t, n)))
            b->setMode(static_cast<KestruneCore::KeyedDynamicsMode>(mode));
    });
    connect(this, &ChannelController::setChannelKeyedEnabledRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, bool enabled) {
        if (auto* b = keyedOf(findAudioChannel(session, t, n)))
            b->setEnabled(enabled);
    });
    connect(this, &ChannelController::setChannelKeyedHighPassFrequencyRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, float frequency) {
        if (auto* b = passbandOf(keyedOf(findAudioChannel(session, t, n))))
            b->setHighPassFilterFrequency(frequency);
    });
    connect(this, &ChannelController::setChannelKeyedLowPassFrequencyRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, float frequency) {
        if (auto* b = passbandOf(keyedOf(findAudioChannel(session, t, n))))
            b->setLowPassFilterFrequency(frequency);
    });
    // The keyed block has a single processor, so its requests need no processor number, whereas
    // the multiband ones carry one. Apart from that difference the pairs of requests below mirror
    // each other.
    connect(this, &ChannelController::setChannelKeyedListenRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, bool enabled) {
        if (auto* b = findKeyedDynamicsProcessor(session, t, n))
            b->setListen(enabled);
    });
    // A processor number that none of the three multiband processors has makes the request do
    // nothing; no neighbouring processor is used in its place.
    connect(this, &ChannelController::setChannelMultibandListenRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, quint16 processorNumber, bool enabled) {
        if (auto* b = findMultibandProcessor(session, t, n, processorNumber))
            b->setListen(enabled);
    });
    connect(this, &ChannelController::setChannelKeyedThresholdRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, float threshold) {
        if (auto* b = findKeyedDynamicsProcessor(session, t, n))
            b->setThreshold(threshold);
    });
    connect(this, &ChannelController::setChannelMultibandThresholdRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, quint16 processorNumber, float threshold) {
        if (auto* b = findMultibandProcessor(session, t, n, processorNumber))
            b->setThreshold(threshold);
    });
    connect(this, &ChannelController::setChannelKeyedAttackRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, float attack) {
        if (auto* b = findKeyedDynamicsProcessor(session, t, n))
            b->setAttack(attack);
    });
    connect(this, &ChannelController::setChannelMultibandAttackRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, quint16 processorNumber, float attack) {
        if (auto* b = findMultibandProcessor(session, t, n, processorNumber))
            b->setAttack(attack);
    });
    connect(this, &ChannelController::setChannelKeyedReleaseRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, float release) {
        if (auto* b = findKeyedDynamicsProcessor(session, t, n))
            b->setRelease(release);
    });
    connect(this, &ChannelController::setChannelMultibandReleaseRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, quint16 processorNumber, float release) {
        if (auto* b = findMultibandProcessor(session, t, n, processorNumber))
            b->setRelease(release);
    });
    connect(this, &ChannelController::setChannelKeyedGainRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, float gain) {
        if (auto* b = findKeyedDynamicsProcessor(session, t, n))
            b->setGain(gain);
    });
    connect(this, &ChannelController::setChannelMultibandGainRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, quint16 processorNumber, float gain) {
        if (auto* b = findMultibandProcessor(session, t, n, processorNumber))
            b->setGain(gain);
    });
    connect(this, &ChannelController::setChannelKeyedRatioRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, float ratio) {
        if (auto* b = findKeyedDynamicsProcessor(session, t, n))
            b->setRatio(ratio);
    });
    connect(this, &ChannelController::setChannelMultibandRatioRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, quint16 processorNumber, float ratio) {
        if (auto* b = findMultibandProcessor(session, t, n, processorNumber))
            b->setRatio(ratio);
    });
    // The knee travels as an int, unlike the other numeric processor settings, which are floats.
    connect(this, &ChannelController::setChannelKeyedKneeRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, int knee) {
        if (auto* b = findKeyedDynamicsProcessor(session, t, n))
            b->setKnee(knee);
    });
    connect(this, &ChannelController::setChannelMultibandKneeRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, quint16 processorNumber, int knee) {
        if (auto* b = findMultibandProcessor(session, t, n, processorNumber))
            b->setKnee(knee);
    });
    // Hold and range are offered for the keyed processor only; there is no multiband counterpart
    // among the requests.
    connect(this, &ChannelController::setChannelKeyedHoldRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, float hold) {
        if (auto* b = findKeyedDynamicsProcessor(session, t, n))
            b->setHold(hold);
    });
    connect(this, &ChannelController::setChannelKeyedRangeRequest, context, [session](Kestrune::InterfaceChannelType t, quint16 n, float range) {
        if (auto* b = findKeyedDynamicsProcessor(session, t, n))
            b->setRange(range);
    });
}

// Look-ups

KestruneCore::IChannel* ChannelController::findChannel(KestruneCore::ISession* session, Kestrune::InterfaceChannelType type, quint16 number)
{
    // This guard serves the getters of a controller that was built without a session. The test is
    // repeated in findAudioChannel because that function is also called directly.
    if (!session)
        return nullptr;
    switch (type) {
    // Control groups and solo channels are searched here because they are not audio channels and
    // findAudioChannel could not return them. Callers that need an input, equaliser or dynamics
    // block use the narrower function.
    case Type::ControlGroup:
        return firstWithNumber(session->controlGroupChannels(), number);
    case Type::Solo:
        return firstWithNumber(session->soloChannels(), number);
    // Every other type, including a number outside the enumeration, goes to the audio look-up,
    // which answers null for types it does not know.
    default:
        return findAudioChannel(session, type, number);
    }
}

KestruneCore::IAudioChannel* ChannelController::findAudioChannel(KestruneCore::ISession* session, Kestrune::InterfaceChannelType type,
                                                                 quint16 number)
{
    if (!session)
        return nullptr;
    // The master is prepared before the switch because three of the cases use it. It counts only
    // when its own number was asked for: if the master is number 1, a request for Master 2 finds
    // nothing.
    KestruneCore::IBusChannel* master = session->masterChannel();
    KestruneCore::IBusChannel* masterWithNumber = master && master->channelNumber() == number ? master : nullptr;
    // Builds a filter that accepts buses of one mode. It can read the mode without a null test
    // because firstWithNumber runs the filter on non-null channels only.
    const auto inMode = [](KestruneCore::BusMode mode) {
        return [mode](KestruneCore::IBusChannel* bus) { return bus->busMode() == mode; };
    };
    switch (type) {
    case Type::Input:
        return firstWithNumber(session->inputChannels(), number);
    // Bus takes a bus of whatever mode with that number. Only when there is none does the master
    // step in, so on equal numbers the ordinary bus wins and the master has to be addressed as
    // Master.
    case Type::Bus: {
        KestruneCore::IBusChannel* bus = firstWithNumber(session->busChannels(), number);
        return bus ? bus : masterWithNumber;
    }
    case Type::Master:
        return masterWithNumber;
    case Type::Matrix:
        return firstWithNumber(session->matrixChannels(), number);
    case Type::Aux:
        // Aux is the strict case: the bus has to be in aux mode, and there is no fallback to the
        // master.
        return firstWithNumber(session->busChannels(), number, inMode(KestruneCore::BusMode::Aux));
    // Buses in another mode are passed over even if the number fits. Suppose number 5 belongs to
    // an aux bus only: Group 5 skips it and then returns the master if the master is number 5, and
    // null otherwise.
    case Type::Group: {
        KestruneCore::IBusChannel* bus =
            firstWithNumber(session->busChannels(), number, inMode(KestruneCore::BusMode::Group));
        return bus ? bus : masterWithNumber;
    }
    default:
        // ControlGroup and Solo end here when a caller asks for an audio channel directly, and so
        // do unknown types. This is how pan, input, equaliser, send and dynamics calls come to
        // ignore those channels.
        return nullptr;
    }
}

KestruneCore::IInsert* ChannelController::findInsert(KestruneCore::ISession* session, Kestrune::InterfaceChannelType type, quint16 number,
                                                     Kestrune::InterfaceInsertType insertType)
{
    // Other insert types are refused first because the choice at the end treats whatever is not
    // PreProcessing as the second insert. Without this test an unknown type would switch insertB.
    if (insertType != Kestrune::InterfaceInsertType::PreProcessing
        && insertType != Kestrune::InterfaceInsertType::PostProcessing)
        return nullptr;
    IAudioChannel* channel = findAudioChannel(session, type, number);
    if (!channel)
        return nullptr;
    // PreProcessing maps to insertA and PostProcessing to insertB. Either may be null, and the
    // callers test for it.
    return insertType == Kestrune::InterfaceInsertType::PreProcessing ? channel->insertA() : channel->insertB();
}

KestruneCore::IEqualiserBand* ChannelController::findEqualiserBand(KestruneCore::ISession* session, Kestrune::InterfaceChannelType type,
                                                                   quint16 number, quint16 band)
{
    KestruneCore::IEqualiser* equaliser = equaliserOf(findAudioChannel(session, type, number));
    // The band number is passed on as it came. What the equaliser returns for it is tested by the
    // callers, so a null band is dropped on a write and read as a default.
    return equaliser ? equaliser->band(band) : nullptr;
}

KestruneCore::IChannelBusSend* ChannelController::findChannelBusSend(KestruneCore::ISession* session, Kestrune::InterfaceChannelType type,
                                                                     quint16 number, quint16 busNumber)
{
    // Sends are reached through the gangable interface, so a channel that does not implement it
    // has no sends as far as this controller is concerned. The cast accepts null, which covers a
    // channel that was not found.
    auto* channel = qobject_cast<KestruneCore::IGangableChannel*>(findAudioChannel(session, type, number));
    // The order matters: the channel is tested before it is asked for its sends, and the sends are
    // tested before the line below uses them.
    if (!channel || !channel->busSends())
        return nullptr;
    // The search is by the number of the bus, not by a position in the list of sends.
    return channel->busSends()->sendWithBusNumber(busNumber);
}

KestruneCore::IDynamicsProcessor* ChannelController::findKeyedDynamicsProcessor(KestruneCore::ISession* session, Kestrune::InterfaceChannelType type,
                                                                                quint16 number)
{
    KestruneCore::IKeyedDynamics* dynamics = keyedOf(findAudioChannel(session, type, number));
    // Both a missing keyed block and a block without a processor end as null, so callers need a
    // single test.
    return dynamics ? dynamics->processor() : nullptr;
}

// Matched by processor number (the engine band), not by position.
KestruneCore::IDynamicsProcessor* ChannelController::findMultibandProcessor(KestruneCore::ISession* session, Kestrune::InterfaceChannelType type,
                                                                            quint16 number,
                                                                            quint16 processorNumber)
{
    KestruneCore::IMultiBandDynamics* dynamics = multiBandOf(findAudioChannel(session, type, number));
    if (!dynamics)
        return nullptr;
    // The three processors are fetched before the loop begins, and any of them may be null. If two
    // had the same number, the first in this order would be taken.
    for (KestruneCore::IDynamicsProcessor* processor :
         {dynamics->firstProcessor(), dynamics->secondProcessor(), dynamics->thirdProcessor()}) {
        if (processor && processor->processorNumber() == processorNumber)
            return processor;
    }
    return nullptr;
}

// Setters: each emits its request.

void ChannelController::setChannelGain(Kestrune::InterfaceChannelType type, quint16 number, float gain)
{
    // Nothing comes back to the caller: a request for a channel that does not exist looks the same
    // as one that worked. The value is passed on unexamined, here and in the setters that follow.
    emit setChannelGainRequest(type, number, gain);
}

void ChannelController::setChannelMute(Kestrune::InterfaceChannelType type, quint16 number, bool muted)
{
    emit setChannelMuteRequest(type, number, muted);
}

void ChannelController::setChannelSolo(Kestrune::InterfaceChannelType type, quint16 number, bool soloed)
{
    emit setChannelSoloRequest(type, number, soloed);
}

void ChannelController::setChannelPanBalance(Kestrune::InterfaceChannelType type, quint16 number, float balance)
{
    // This one reaches the channel's panner. The balances of the input block and of a send have
    // setters of their own.
    emit setChannelPanBalanceRequest(type, number, balance);
}

void ChannelController::setChannelStereo(Kestrune::InterfaceChannelType type, quint16 number, bool stereo)
{
    // The request is not a promise: the channel may refuse the mode, and getChannelStereo then
    // goes on reporting the old one.
    emit setChannelStereoRequest(type, number, stereo);
}

void ChannelController::setChannelName(Kestrune::InterfaceChannelType type, quint16 number, const QString& name)
{
    // The name arrives as a reference, but a queued signal stores its own copy of the argument, so
    // the caller's string may go away once this returns.
    emit setChannelNameRequest(type, number, name);
}

// There is no type parameter because the receiver always searches the control groups; the number
// alone is enough.
void ChannelController::setControlGroupChannelMode(quint16 number, Kestrune::InterfaceControlGroupMode mode)
{
    emit setControlGroupChannelModeRequest(number, mode);
}

void ChannelController::setInputTrim(Kestrune::InterfaceChannelType type, quint16 number, float trim)
{
    emit setChannelInputTrimRequest(type, number, trim);
}

void ChannelController::setInputPolarity(Kestrune::InterfaceChannelType type, quint16 number, Kestrune::InterfaceInputPolarity polarity)
{
    emit setChannelInputPolarityRequest(type, number, polarity);
}

void ChannelController::setInputBalance(Kestrune::InterfaceChannelType type, quint16 number, float balance)
{
    emit setChannelInputBalanceRequest(type, number, balance);
}

void ChannelController::setGainTrackingEnabled(Kestrune::InterfaceChannelType type, quint16 number, bool enabled)
{
    emit setChannelInputGainTrackingRequest(type, number, enabled);
}

void ChannelController::setInputWidth(Kestrune::InterfaceChannelType type, quint16 number, float width)
{
    emit setChannelInputWidthRequest(type, number, width);
}

void ChannelController::setInputSocketGain(Kestrune::InterfaceChannelType type, quint16 number, float gain)
{
    // For a channel type other than an input the request is emitted all the same and is dropped by
    // the receiver, which finds no sockets.
    emit setChannelInputSocketGainRequest(type, number, gain);
}

void ChannelController::setSocketPhantomPowerEnabled(Kestrune::InterfaceChannelType type, quint16 number, bool enabled)
{
    emit setChannelInputSocketPhantomRequest(type, number, enabled);
}

void ChannelController::setSocketPadEnabled(Kestrune::InterfaceChannelType type, quint16 number, bool enabled)
{
    emit setChannelInputSocketPadRequest(type, number, enabled);
}

void ChannelController::setValvoraBias(Kestrune::InterfaceChannelType type, quint16 number, int bias)
{
    emit setChannelValvoraBiasRequest(type, number, bias);
}

void ChannelController::setValvoraDrive(Kestrune::InterfaceChannelType type, quint16 number, float drive)
{
    emit setChannelValvoraDriveRequest(type, number, drive);
}

void ChannelController::setValvoraEnabled(Kestrune::InterfaceChannelType type, quint16 number, bool enabled)
{
    emit setChannelValvoraEnabledRequest(type, number, enabled);
}

void ChannelController::setDelay(Kestrune::InterfaceChannelType type, quint16 number, float delay)
{
    // Despite the short name this is the delay of the input block, and it is given effect only
    // together with setDelayEnabled or an enabled state set before.
    emit setChannelInputDelayRequest(type, number, delay);
}

void ChannelController::setDelayEnabled(Kestrune::InterfaceChannelType type, quint16 number, bool enabled)
{
    emit setChannelInputDelayEnabledRequest(type, number, enabled);
}

void ChannelController::setInsertEnabled(Kestrune::InterfaceChannelType type, quint16 number, Kestrune::InterfaceInsertType insertType, bool enabled)
{
    // The insert type is checked in the receiver by findInsert and not here, so an unknown one is
    // emitted and then ignored.
    emit setChannelInsetEnabledRequest(type, number, insertType, enabled);
}

void ChannelController::setHighPassFilterFrequency(Kestrune::InterfaceChannelType type, quint16 number, float frequency)
{
    // The frequency belongs to the equaliser's passband. The multiband and keyed blocks have their
    // own setters for the same kind of filter.
    emit setChannelHighPassFilterFrequencyRequest(type, number, frequency);
}

void ChannelController::setHighPassFilterEnabled(Kestrune::InterfaceChannelType type, quint16 number, bool enabled)
{
    emit setChannelHighPassFilterEnabledRequest(type, number, enabled);
}

void ChannelController::setLowPassFilterFrequency(Kestrune::InterfaceChannelType type, quint16 number, float frequency)
{
    emit setChannelLowPassFilterFrequencyRequest(type, number, frequency);
}

void ChannelController::setLowPassFilterEnabled(Kestrune::InterfaceChannelType type, quint16 number, bool enabled)
{
    emit setChannelLowPassFilterEnabledRequest(type, number, enabled);
}

void ChannelController::setEqualiserEnabled(Kestrune::InterfaceChannelType type, quint16 number, bool enabled)
{
    emit setChannelEqualiserEnabledRequest(type, number, enabled);
}

void ChannelController::setEqualiserBandQValue(Kestrune::InterfaceChannelType type, quint16 number, quint16 band, float qValue)
{
    emit setChannelEqualiserBandQValueRequest(type, number, band, qValue);
}

void ChannelController::setEqualiserBandGain(Kestrune::InterfaceChannelType type, quint16 number, quint16 band, float gain)
{
    emit setChannelEqualiserBandGainRequest(type, number, band, gain);
}

void ChannelController::setEqualiserBandFrequency(Kestrune::InterfaceChannelType type, quint16 number, quint16 band, float frequency)
{
    // The frequency leaves here as a float and loses its fraction in the receiver, so reading it
    // back can give a lower number than was set.
    emit setChannelEqualiserBandFrequencyRequest(type, number, band, frequency);
}

void ChannelController::setEqualiserBandType(Kestrune::InterfaceChannelType type, quint16 number, quint16 band, Kestrune::InterfaceEqualiserBandType bandType)
{
    emit setChannelEqualiserBandTypeRequest(type, number, band, bandType);
}

void ChannelController::setEqualiserBandDynamicsEnabled(Kestrune::InterfaceChannelType type, quint16 number, quint16 band, bool enabled)
{
    emit setChannelEqualiserBandDynamicsEnabledRequest(type, number, band, enabled);
}

void ChannelController::setEqualiserBandDynamicsMode(Kestrune::InterfaceChannelType type, quint16 number, quint16 band, Kestrune::InterfaceEqualiserBandDynamicsMode mode)
{
    // The interface value is sent as it is; the receiver turns anything but 0 into 1.
    emit setChannelEqualiserBandDynamicsModeRequest(type, number, band, mode);
}

void ChannelController::setEqualiserBandDynamicsThreshold(Kestrune::InterfaceChannelType type, quint16 number, quint16 band, float threshold)
{
    emit setChannelEqualiserBandDynamicsThresholdRequest(type, number, band, threshold);
}

void ChannelController::setEqualiserBandDynamicsRatio(Kestrune::InterfaceChannelType type, quint16 number, quint16 band, float ratio)
{
    emit setChannelEqualiserBandDynamicsRatioRequest(type, number, band, ratio);
}

void ChannelController::setEqualiserBandDynamicsAttack(Kestrune::InterfaceChannelType type, quint16 number, quint16 band, float attack)
{
    emit setChannelEqualiserBandDynamicsAttackRequest(type, number, band, attack);
}

void ChannelController::setEqualiserBandDynamicsRelease(Kestrune::InterfaceChannelType type, quint16 number, quint16 band, float release)
{
    emit setChannelEqualiserBandDynamicsReleaseRequest(type, number, band, release);
}

void ChannelController::flatten(Kestrune::InterfaceChannelType type, quint16 number)
{
    emit flattenEqualiserRequest(type, number);
}

void ChannelController::setChannelBusSendGain(Kestrune::InterfaceChannelType type, quint16 number, quint16 busNumber, float gain)
{
    // The two numbers have the same type, so the compiler does not notice if they are swapped:
    // first the source channel, then the bus that the send feeds.
    emit setChannelBusSendGainRequest(type, number, busNumber, gain);
}

void ChannelController::setChannelBusSendEnabled(Kestrune::InterfaceChannelType type, quint16 number, quint16 busNumber, bool enabled)
{
    emit setChannelBusSendEnabledRequest(type, number, busNumber, enabled);
}

void ChannelController::setChannelBusSendPanBalance(Kestrune::InterfaceChannelType type, quint16 number, quint16 busNumber, float balance)
{
    emit setChannelBusSendBalanceRequest(type, number, busNumber, balance);
}

void ChannelController::setMultibandDynamicsMode(Kestrune::InterfaceChannelType type, quint16 number, Kestrune::InterfaceMultiBandDynamicsMode mode)
{
    emit setChannelMultibandModeRequest(type, number, mode);
}

void ChannelController::setMultibandDynamicsEnabled(Kestrune::InterfaceChannelType type, quint16 number, bool enabled)
{
    emit setChannelMultibandEnabledRequest(type, number, enabled);
}

void ChannelController::setMultibandDynamicsHighPassFrequency(Kestrune::InterfaceChannelType type, quint16 number, float frequency)
{
    // Only this frequency and the low-pass one can be set for the multiband passband; this
    // controller has no switches for these filters, unlike those of the equaliser.
    emit setChannelMultibandHighPassFrequencyRequest(type, number, frequency);
}

void ChannelController::setMultibandDynamicsLowPassFrequency(Kestrune::InterfaceChannelType type, quint16 number, float frequency)
{
    emit setChannelMultibandLowPassFrequencyRequest(type, number, frequency);
}

void ChannelController::setKeyedDynamicsMode(Kestrune::InterfaceChannelType type, quint16 number, Kestrune::InterfaceKeyedDynamicsMode mode)
{
    emit setChannelKeyedModeRequest(type, number, mode);
}

void ChannelController::setKeyedDynamicsEnabled(Kestrune::InterfaceChannelType type, quint16 number, bool enabled)
{
    emit setChannelKeyedEnabledRequest(type, number, enabled);
}

void ChannelController::setKeyedDynamicsHighPassFrequency(Kestrune::InterfaceChannelType type, quint16 number, float frequency)
{
    emit setChannelKeyedHighPassFrequencyRequest(type, number, frequency);
}

void ChannelController::setKeyedDynamicsLowPassFrequency(Kestrune::InterfaceChannelType type, quint16 number, float frequency)
{
    // The number of a dynamics processor is not needed for the filters, since the passband belongs
    // to the block and not to its processor.
    emit setChannelKeyedLowPassFrequencyRequest(type, number, frequency);
}

void ChannelController::setKeyedDynamicsListen(Kestrune::InterfaceChannelType type, quint16 number, bool enabled)
{
    emit setChannelKeyedListenRequest(type, number, enabled);
}

void ChannelController::setMultibandDynamicsListen(Kestrune::InterfaceChannelType type, quint16 number, quint16 processorNumber, bool enabled)
{
    // The processor number is compared with the number that each processor reports, so it need not
    // be a position from first to third.
    emit setChannelMultibandListenRequest(type, number, processorNumber, enabled);
}

void ChannelController::setKeyedDynamicsThreshold(Kestrune::InterfaceChannelType type, quint16 number, float threshold)
{
    emit setChannelKeyedThresholdRequest(type, number, threshold);
}

void ChannelController::setMultibandDynamicsThreshold(Kestrune::InterfaceChannelType type, quint16 number, quint16 processorNumber, float threshold)
{
    // Channel number and processor number are both quint16 and adjacent, so their order at the
    // call deserves care: the channel comes first.
    emit setChannelMultibandThresholdRequest(type, number, processorNumber, threshold);
}

void ChannelController::setKeyedDynamicsAttack(Kestrune::InterfaceChannelType type, quint16 number, float attack)
{
    emit setChannelKeyedAttackRequest(type, number, attack);
}

void ChannelController::setMultibandDynamicsAttack(Kestrune::InterfaceChannelType type, quint16 number, quint16 processorNumber, float attack)
{
    emit setChannelMultibandAttackRequest(type, number, processorNumber, attack);
}

void ChannelController::setKeyedDynamicsRelease(Kestrune::InterfaceChannelType type, quint16 number, float release)
{
    emit setChannelKeyedReleaseRequest(type, number, release);
}

void ChannelController::setMultibandDynamicsRelease(Kestrune::InterfaceChannelType type, quint16 number, quint16 processorNumber, float release)
{
    emit setChannelMultibandReleaseRequest(type, number, processorNumber, release);
}

void ChannelController::setKeyedDynamicsGain(Kestrune::InterfaceChannelType type, quint16 number, float gain)
{
    emit setChannelKeyedGainRequest(type, number, gain);
}

void ChannelController::setMultibandDynamicsGain(Kestrune::InterfaceChannelType type, quint16 number, quint16 processorNumber, float gain)
{
    emit setChannelMultibandGainRequest(type, number, processorNumber, gain);
}

void ChannelController::setKeyedDynamicsRatio(Kestrune::InterfaceChannelType type, quint16 number, float ratio)
{
    emit setChannelKeyedRatioRequest(type, number, ratio);
}

void ChannelController::setMultibandDynamicsRatio(Kestrune::InterfaceChannelType type, quint16 number, quint16 processorNumber, float ratio)
{
    emit setChannelMultibandRatioRequest(type, number, processorNumber, ratio);
}

void ChannelController::setKeyedDynamicsKnee(Kestrune::InterfaceChannelType type, quint16 number, int knee)
{
    emit setChannelKeyedKneeRequest(type, number, knee);
}

void ChannelController::setMultibandDynamicsKnee(Kestrune::InterfaceChannelType type, quint16 number, quint16 processorNumber, int knee)
{
    emit setChannelMultibandKneeRequest(type, number, processorNumber, knee);
}

void ChannelController::setKeyedDynamicsHold(Kestrune::InterfaceChannelType type, quint16 number, float hold)
{
    emit setChannelKeyedHoldRequest(type, number, hold);
}

void ChannelController::setKeyedDynamicsRange(Kestrune::InterfaceChannelType type, quint16 number, float range)
{
    emit setChannelKeyedRangeRequest(type, number, range);
}
// Channel-level reads

quint64 ChannelController::getChannelInputMeterId(Kestrune::InterfaceChannelType type, quint16 number,
                                                  Kestrune::InterfaceMeterType meterType) const
{
    // The read runs in the calling thread, without the hand-over that the setters get from the
    // session's event loop. The same is true of the other getters.
    KestruneCore::IInput* input = inputOf(findAudioChannel(m_session, type, number));
    return input ? stereoMeterId(input->meter(), meterType) : 0;
}

quint64 ChannelController::getChannelOutputMeterId(Kestrune::InterfaceChannelType type, quint16 number,
                                                   Kestrune::InterfaceMeterType meterType) const
{
    KestruneCore::IOutput* output = outputOf(findAudioChannel(m_session, type, number));
    // The output gives out a weak reference, unlike the input above, so it is locked for the
    // length of the call. A meter that has gone is null after the lock, which stereoMeterId turns
    // into 0.
    return output ? stereoMeterId(output->meter().lock(), meterType) : 0;
}

float ChannelController::getChannelGain(Kestrune::InterfaceChannelType type, quint16 number) const
{
    KestruneCore::IChannel* channel = findChannel(m_session, type, number);
    // A missing channel reads as 0.0, which a caller cannot tell from a channel whose fader gain
    // really is 0.0.
    return channel ? channel->faderGain() : 0.0f;
}

float ChannelController::getChannelTotalGain(Kestrune::InterfaceChannelType type, quint16 number) const
{
    KestruneCore::IChannel* channel = findChannel(m_session, type, number);
    // This is a value of its own, not the fader gain that setChannelGain changes.
    return channel ? channel->totalGain() : 0.0f;
}

bool ChannelController::getChannelMute(Kestrune::InterfaceChannelType type, quint16 number) const
{
    KestruneCore::IChannel* channel = findChannel(m_session, type, number);
    return channel && channel->muted();
}

bool ChannelController::getChannelSolo(Kestrune::InterfaceChannelType type, quint16 number) const
{
    KestruneCore::IChannel* channel = findChannel(m_session, type, number);
    return channel && channel->soloed();
}

float ChannelController::getChannelPanBalance(Kestrune::InterfaceChannelType type, quint16 number) const
{
    Kestrune::Core::IPanner* panner = pannerOf(findAudioChannel(m_session, type, number));
    // Control groups and solo channels read as 0.0 here because the audio look-up does not find
    // them, although getChannelGain works for them.
    return panner ? panner->balance() : 0.0f;
}

bool ChannelController::getChannelStereo(Kestrune::InterfaceChannelType type, quint16 number) const
{
    KestruneCore::IChannel* channel = findChannel(m_session, type, number);
    return channel && channel->stereoMode() == Kestrune::Core::ChannelMode::Stereo;
}

QString ChannelController::getChannelName(Kestrune::InterfaceChannelType type, quint16 number) const
{
    KestruneCore::IChannel* channel = findChannel(m_session, type, number);
    return channel ? channel->name() : QStringLiteral("");
}

bool ChannelController::getChannelControlGroupMute(Kestrune::InterfaceChannelType type, quint16 number) const
{
    KestruneCore::IChannel* channel = findChannel(m_session, type, number);
    // This is reported apart from the channel's own mute, which getChannelMute returns. To know
    // about both, a caller has to ask for both.
    return channel && channel->controlGroupMute();
}

float ChannelController::getChannelControlGroupGain(Kestrune::InterfaceChannelType type, quint16 number) const
{
    KestruneCore::IChannel* channel = findChannel(m_session, type, number);
    return channel ? channel->controlGroupGain() : 0.0f;
}

Kestrune::InterfaceChannelInfo ChannelController::getChannelInfo(Kestrune::InterfaceChannelType type,
                                                                 quint16 number) const
{
    // For a channel that is not found this goes back as constructed, so nothing in the result says
    // outright that the look-up failed.
    Kestrune::InterfaceChannelInfo info;
    KestruneCore::IChannel* channel = findChannel(m_session, type, number);
    if (!channel)
        return info;
    // One look-up serves all the fields, where separate getters would search for the channel each
    // time. The fields are still read one after another and not as one locked step.
    info.name = channel->name();
    info.stereo = channel->stereoMode() == Kestrune::Core::ChannelMode::Stereo;
    info.muted = channel->muted();
    info.soloed = channel->soloed();
    // This is filled from a different query than the mute two lines up, so the two can differ.
    info.totalMuted = channel->totalMuteEnabled();
    info.faderGain = channel->faderGain();
    info.controlGroupGain = channel->controlGroupGain();
    return info;
}

Kestrune::InterfaceControlGroupMode ChannelController::getControlGroupChannelMode(quint16 number) const
{
    // The cast accepts null, so one test below covers a missing control group and a channel of
    // another kind.
    auto* group = dynamic_cast<KestruneCore::IControlGroupChannel*>(findChannel(m_session, Type::ControlGroup, number));
    // The inverse of the cast in the mode request, under the same rule of equal numbers. A missing
    // group gives the mode with number 0.
    return group ? static_cast<Kestrune::InterfaceControlGroupMode>(group->controlMode())
                 : static_cast<Kestrune::InterfaceControlGroupMode>(0);
}

// Input stage, tube block and sockets

float ChannelController::getInputTrim(Kestrune::InterfaceChannelType type, quint16 number) const
{
    KestruneCore::IInput* input = inputOf(findAudioChannel(m_session, type, number));
    return input ? input->trim() : 0.0f;
}

Kestrune::InterfaceInputPolarity ChannelController::getInputPolarity(Kestrune::InterfaceChannelType type,
                                                                     quint16 number) const
{
    KestruneCore::IInput* input = inputOf(findAudioChannel(m_session, type, number));
    // The value goes through an integer so that both branches of the choice have one type. A
    // missing channel or input gives the polarity numbered 0.
    return static_cast<Kestrune::InterfaceInputPolarity>(input ? static_cast<std::int32_t>(input->polarity()) : 0);
}

float ChannelController::getInputBalance(Kestrune::InterfaceChannelType type, quint16 number) const
{
    KestruneCore::IInput* input = inputOf(findAudioChannel(m_session, type, number));
    return input ? input->balance() : 0.0f;
}

bool ChannelController::getGainTrackingEnabled(Kestrune::InterfaceChannelType type, quint16 number) const
{
    KestruneCore::IInput* input = inputOf(findAudioChannel(m_session, type, number));
    return input && input->gainTrackingEnabled();
}

float ChannelController::getInputWidth(Kestrune::InterfaceChannelType type, quint16 number) const
{
    KestruneCore::IInput* input = inputOf(findAudioChannel(m_session, type, number));
    return input ? input->width() : 0.0f;
}

bool ChannelController::hasSocketRouted(Kestrune::InterfaceChannelType type, quint16 number) const
{
    KestruneCore::IAudioReceiver* sockets = socketsOf(findAudioChannel(m_session, type, number));
    // False can mean three things: no such channel, a channel that is not an input, or an input
    // without routing.
    return sockets && sockets->isRouted();
}

float ChannelController::getInputSocketGain(Kestrune::InterfaceChannelType type, quint16 number) const
{
    KestruneCore::IAudioReceiver* sockets = socketsOf(findAudioChannel(m_session, type, number));
    return sockets ? sockets->gain() : 0.0f;
}

bool ChannelController::getSocketPhantomPowerEnabled(Kestrune::InterfaceChannelType type, quint16 number) const
{
    KestruneCore::IAudioReceiver* sockets = socketsOf(findAudioChannel(m_session, type, number));
    return sockets && sockets->phantomPower();
}

bool ChannelController::getSocketPadEnabled(Kestrune::InterfaceChannelType type, quint16 number) const
{
    KestruneCore::IAudioReceiver* sockets = socketsOf(findAudioChannel(m_session, type, number));
    return sockets && sockets->padEnabled();
}

int ChannelController::getValvoraBias(Kestrune::InterfaceChannelType type, quint16 number) const
{
    KestruneCore::IValvora* valvora = valvoraOf(findAudioChannel(m_session, type, number));
    // Zero is returned when the block is missing as well as when the bias is zero;
    // getValvoraEnabled cannot settle it either, since it then returns false.
    return valvora ? valvora->bias() : 0;
}

float ChannelController::getValvoraDrive(Kestrune::InterfaceChannelType type, quint16 number) const
{
    KestruneCore::IValvora* valvora = valvoraOf(findAudioChannel(m_session, type, number));
    return valvora ? valvora->drive() : 0.0f;
}

bool ChannelController::getValvoraEnabled(Kestrune::InterfaceChannelType type, quint16 number) const
{
    KestruneCore::IValvora* valvora = valvoraOf(findAudioChannel(m_session, type, number));
    return valvora && valvora->enabled();
}

float ChannelController::getDelay(Kestrune::InterfaceChannelType type, quint16 number) const
{
    KestruneCore::IInput* input = inputOf(findAudioChannel(m_session, type, number));
    return input ? input->delay() : 0.0f;
}

bool ChannelController::getDelayEnabled(Kestrune::InterfaceChannelType type, quint16 number) const
{
    KestruneCore::IInput* input = inputOf(findAudioChannel(m_session, type, number));
    return input && input->delayEnabled();
}

bool ChannelController::getInsertEnabled(Kestrune::InterfaceChannelType type, quint16 number,
                                         Kestrune::InterfaceInsertType insertType) const
{
    KestruneCore::IInsert* insert = findInsert(m_session, type, number, insertType);
    // An insert type outside the two known ones reads as disabled.
    return insert && insert->enabled();
}

// Filters and equaliser

float ChannelController::getHighPassFilterFrequency(Kestrune::InterfaceChannelType type, quint16 number) const
{
    // The equaliser's filter, as in the matching setter. The filters of the dynamics blocks have
    // getters of their own near the end.
    KestruneCore::IPassband* passband = passbandOf(findAudioChannel(m_session, type, number));
    return passband ? passband->highPassFilterFrequency() : 0.0f;
}

bool ChannelController::getHighPassFilterEnabled(Kestrune::InterfaceChannelType type, quint16 number) const
{
    KestruneCore::IPassband* passband = passbandOf(findAudioChannel(m_session, type, number));
    return passband && passband->highPassFilterEnabled();
}

float ChannelController::getLowPassFilterFrequency(Kestrune::InterfaceChannelType type, quint16 number) const
{
    KestruneCore::IPassband* passband = passbandOf(findAudioChannel(m_session, type, number));
    return passband ? passband->lowPassFilterFrequency() : 0.0f;
}

bool ChannelController::getLowPassFilterEnabled(Kestrune::InterfaceChannelType type, quint16 number) const
{
    KestruneCore::IPassband* passband = passbandOf(findAudioChannel(m_session, type, number));
    return passband && passband->lowPassFilterEnabled();
}

bool ChannelController::getEqualiserEnabled(Kestrune::InterfaceChannelType type, quint16 number) const
{
    KestruneCore::IEqualiser* equaliser = equaliserOf(findAudioChannel(m_session, type, number));
    return equaliser && equaliser->enabled();
}

float ChannelController::getEqualiserBandQValue(Kestrune::InterfaceChannelType type, quint16 number,
                                                quint16 band) const
{
    KestruneCore::IEqualiserBand* found = findEqualiserBand(m_session, type, number, band);
    return found ? found->getQValue() : 0.0f;
}

float ChannelController::getEqualiserBandGain(Kestrune::InterfaceChannelType type, quint16 number,
                                              quint16 band) const
{
    KestruneCore::IEqualiserBand* found = findEqualiserBand(m_session, type, number, band);
    return found ? found->gain() : 0.0f;
}

float ChannelController::getEqualiserBandFrequency(Kestrune::InterfaceChannelType type, quint16 number,
                                                   quint16 band) const
{
    KestruneCore::IEqualiserBand* found = findEqualiserBand(m_session, type, number, band);
    // The band keeps an int, so the result is a whole number. If the band accepted 1000 after a
    // request for 1000.7, this returns 1000.0.
    return found ? static_cast<float>(found->frequency()) : 0.0f;
}

Kestrune::InterfaceEqualiserBandType ChannelController::getEqualiserBandType(Kestrune::InterfaceChannelType type,
                                                                             quint16 number, quint16 band) const
{
    KestruneCore::IEqualiserBand* found = findEqualiserBand(m_session, type, number, band);
    // The type is cast back by number, and a missing band gives the type numbered 0, which looks
    // like a real answer.
    return static_cast<Kestrune::InterfaceEqualiserBandType>(found ? static_cast<std::int32_t>(found->bandType())
                                                                   : 0);
}

bool ChannelController::getEqualiserBandDynamicsEnabled(Kestrune::InterfaceChannelType type, quint16 number,
                                                        quint16 band) const
{
    KestruneCore::IEqualiserBand* found = findEqualiserBand(m_session, type, number, band);
    return found && found->dynamicsEnabled();
}

Kestrune::InterfaceEqualiserBandDynamicsMode
ChannelController::getEqualiserBandDynamicsMode(Kestrune::InterfaceChannelType type, quint16 number, quint16 band)
{
    KestruneCore::IEqualiserBand* found = findEqualiserBand(m_session, type, number, band);
    // A missing band and a band whose mode is 0 both give 0; any other mode number gives 1. A mode
    // written through this controller therefore reads back as the one that was stored.
    const bool under = found && static_cast<std::int32_t>(found->dynamicsMode()) != 0;
    return static_cast<Kestrune::InterfaceEqualiserBandDynamicsMode>(under ? 1 : 0);
}

float ChannelController::getEqualiserBandDynamicsThreshold(Kestrune::InterfaceChannelType type, quint16 number,
                                                           quint16 band)
{
    KestruneCore::IEqualiserBand* found = findEqualiserBand(m_session, type, number, band);
    return found ? found->dynamicsThreshold() : 0.0f;
}

float ChannelController::getEqualiserBandDynamicsRatio(Kestrune::InterfaceChannelType type, quint16 number,
                                                       quint16 band) const
{
    KestruneCore::IEqualiserBand* found = findEqualiserBand(m_session, type, number, band);
    return found ? found->dynamicsRatio() : 0.0f;
}

float ChannelController::getEqualiserBandDynamicsAttack(Kestrune::InterfaceChannelType type, quint16 number,
                                                        quint16 band) const
{
    KestruneCore::IEqualiserBand* found = findEqualiserBand(m_session, type, number, band);
    // The value is returned just as the band reports it. As with the other band reads, 0.0 also
    // covers a missing channel, equaliser or band.
    return found ? found->dynamicsAttack() : 0.0f;
}

float ChannelController::getEqualiserBandDynamicsRelease(Kestrune::InterfaceChannelType type, quint16 number,
                                                         quint16 band) const
{
    KestruneCore::IEqualiserBand* found = findEqualiserBand(m_session, type, number, band);
    return found ? found->dynamicsRelease() : 0.0f;
}

// Sends

float ChannelController::getChannelBusSendGain(Kestrune::InterfaceChannelType type, quint16 number,
                                               quint16 busNumber) const
{
    KestruneCore::IChannelBusSend* send = findChannelBusSend(m_session, type, number, busNumber);
    // The send is looked up by bus number, so 0.0 also covers a channel that has no send to that
    // bus.
    return send ? send->gain() : 0.0f;
}

bool ChannelController::getChannelBusSendEnabled(Kestrune::InterfaceChannelType type, quint16 number,
                                                 quint16 busNumber) const
{
    KestruneCore::IChannelBusSend* send = findChannelBusSend(m_session, type, number, busNumber);
    return send && send->enabled();
}

float ChannelController::getChannelBusSendPanBalance(Kestrune::InterfaceChannelType type, quint16 number,
                                                     quint16 busNumber) const
{
    // The panner is that of the send. sendPannerOf passes a missing send on as null, so the one
    // test below is enough.
    Kestrune::Core::IPanner* panner = sendPannerOf(findChannelBusSend(m_session, type, number, busNumber));
    return panner ? panner->balance() : 0.0f;
}

// Dynamics

quint64 ChannelController::getChannelDynamicsMeterId(Kestrune::InterfaceChannelType type, quint16 number,
                                                     quint16 processorNumber) const
{
    // The number alone picks the block. Numbers 0, 1 and 2 are searched among the multiband
    // processors, and 3 and above all mean the keyed processor, so 3 and 7 give the same id. A
    // multiband processor that reported 3 or more could not be reached through this call. A number
    // below 3 without a match gives 0 and does not fall back to the keyed processor.
    if (processorNumber < 3)
        return processorMeterId(findMultibandProcessor(m_session, type, number, processorNumber));
    return processorMeterId(findKeyedDynamicsProcessor(m_session, type, number));
}

Kestrune::InterfaceMultiBandDynamicsMode ChannelController::getMultibandDynamicsMode(Kestrune::InterfaceChannelType type, quint16 number) const
{
    auto* found = multiBandOf(findAudioChannel(m_session, type, number));
    // The empty braces give the mode numbered 0 when the block is missing; otherwise the core mode
    // is cast back by its number.
    return found ? static_cast<Kestrune::InterfaceMultiBandDynamicsMode>(found->mode()) : Kestrune::InterfaceMultiBandDynamicsMode{};
}

bool ChannelController::getMultibandDynamicsEnabled(Kestrune::InterfaceChannelType type, quint16 number) const
{
    auto* found = multiBandOf(findAudioChannel(m_session, type, number));
    return found ? found->enabled() : false;
}

float ChannelController::getMultibandDynamicsHighPassFrequency(Kestrune::InterfaceChannelType type, quint16 number) const
{
    auto* found = passbandOf(multiBandOf(findAudioChannel(m_session, type, number)));
    // The multiband block's own passband. 0.0 is also the answer when the channel has no such
    // block or the block has no passband.
    return found ? found->highPassFilterFrequency() : 0.0f;
}

float ChannelController::getMultibandDynamicsLowPassFrequency(Kestrune::InterfaceChannelType type, quint16 number) const
{
    auto* found = passbandOf(multiBandOf(findAudioChannel(m_session, type, number)));
    return found ? found->lowPassFilterFrequency() : 0.0f;
}

Kestrune::InterfaceKeyedDynamicsMode ChannelController::getKeyedDynamicsMode(Kestrune::InterfaceChannelType type, quint16 number) const
{
    auto* found = keyedOf(findAudioChannel(m_session, type, number));
    // Follows the same convention as the multiband mode: cast by number, with the mode numbered 0
    // for a missing block.
    return found ? static_cast<Kestrune::InterfaceKeyedDynamicsMode>(found->mode()) : Kestrune::InterfaceKeyedDynamicsMode{};
}

bool ChannelController::getKeyedDynamicsEnabled(Kestrune::InterfaceChannelType type, quint16 number) const
{
    auto* found = keyedOf(findAudioChannel(m_session, type, number));
    return found ? found->enabled() : false;
}

float ChannelController::getKeyedDynamicsHighPassFrequency(Kestrune::InterfaceChannelType type, quint16 number) const
{
    auto* found = passbandOf(keyedOf(findAudioChannel(m_session, type, number)));
    // Asks for the keyed block before the passband, in the same order as the setter's receiver, so
    // both work on the same filter.
    return found ? found->highPassFilterFrequency() : 0.0f;
}

float ChannelController::getKeyedDynamicsLowPassFrequency(Kestrune::InterfaceChannelType type, quint16 number) const
{
    auto* found = passbandOf(keyedOf(findAudioChannel(m_session, type, number)));
    return found ? found->lowPassFilterFrequency() : 0.0f;
}

bool ChannelController::getKeyedDynamicsListen(Kestrune::InterfaceChannelType type, quint16 number) const
{
    auto* found = findKeyedDynamicsProcessor(m_session, type, number);
    return found ? found->listen() : false;
}

bool ChannelController::getMultibandDynamicsListen(Kestrune::InterfaceChannelType type, quint16 number, quint16 processorNumber) const
{
    auto* found = findMultibandProcessor(m_session, type, number, processorNumber);
    // False also results from a processor number without a match, so a wrong number looks like a
    // processor that is not listening.
    return found ? found->listen() : false;
}

float ChannelController::getKeyedDynamicsThreshold(Kestrune::InterfaceChannelType type, quint16 number) const
{
    auto* found = findKeyedDynamicsProcessor(m_session, type, number);
    return found ? found->threshold() : 0.0f;
}

float ChannelController::getMultibandDynamicsThreshold(Kestrune::InterfaceChannelType type, quint16 number, quint16 processorNumber) const
{
    auto* found = findMultibandProcessor(m_session, type, number, processorNumber);
    // The processor is found by the number it reports, by the same look-up as for the writes, so
    // one number addresses the same processor in both directions.
    return found ? found->threshold() : 0.0f;
}

float ChannelController::getKeyedDynamicsAttack(Kestrune::InterfaceChannelType type, quint16 number) const
{
    auto* found = findKeyedDynamicsProcessor(m_session, type, number);
    return found ? found->attack() : 0.0f;
}

float ChannelController::getMultibandDynamicsAttack(Kestrune::InterfaceChannelType type, quint16 number, quint16 processorNumber) const
{
    auto* found = findMultibandProcessor(m_session, type, number, processorNumber);
    return found ? found->attack() : 0.0f;
}

float ChannelController::getKeyedDynamicsRelease(Kestrune::InterfaceChannelType type, quint16 number) const
{
    auto* found = findKeyedDynamicsProcessor(m_session, type, number);
    return found ? found->release() : 0.0f;
}

float ChannelController::getMultibandDynamicsRelease(Kestrune::InterfaceChannelType type, quint16 number, quint16 processorNumber) const
{
    auto* found = findMultibandProcessor(m_session, type, number, processorNumber);
    return found ? found->release() : 0.0f;
}

float ChannelController::getKeyedDynamicsGain(Kestrune::InterfaceChannelType type, quint16 number) const
{
    auto* found = findKeyedDynamicsProcessor(m_session, type, number);
    return found ? found->gain() : 0.0f;
}

float ChannelController::getMultibandDynamicsGain(Kestrune::InterfaceChannelType type, quint16 number, quint16 processorNumber) const
{
    auto* found = findMultibandProcessor(m_session, type, number, processorNumber);
    return found ? found->gain() : 0.0f;
}

float ChannelController::getKeyedDynamicsRatio(Kestrune::InterfaceChannelType type, quint16 number) const
{
    auto* found = findKeyedDynamicsProcessor(m_session, type, number);
    return found ? found->ratio() : 0.0f;
}

float ChannelController::getMultibandDynamicsRatio(Kestrune::InterfaceChannelType type, quint16 number, quint16 processorNumber) const
{
    auto* found = findMultibandProcessor(m_session, type, number, processorNumber);
    return found ? found->ratio() : 0.0f;
}

int ChannelController::getKeyedDynamicsKnee(Kestrune::InterfaceChannelType type, quint16 number) const
{
    auto* found = findKeyedDynamicsProcessor(m_session, type, number);
    return found ? found->knee() : 0;
}

int ChannelController::getMultibandDynamicsKnee(Kestrune::InterfaceChannelType type, quint16 number, quint16 processorNumber) const
{
    auto* found = findMultibandProcessor(m_session, type, number, processorNumber);
    // Zero stands for a missing processor too, as it does for the keyed knee above.
    return found ? found->knee() : 0;
}

float ChannelController::getKeyedDynamicsHold(Kestrune::InterfaceChannelType type, quint16 number) const
{
    auto* found = findKeyedDynamicsProcessor(m_session, type, number);
    return found ? found->hold() : 0.0f;
}

float ChannelController::getKeyedDynamicsRange(Kestrune::InterfaceChannelType type, quint16 number) const
{
    auto* found = findKeyedDynamicsProcessor(m_session, type, number);
    // Range and hold can be read for the keyed processor only, in line with the setters. A channel
    // without a keyed processor reads as 0.0.
    return found ? found->range() : 0.0f;
}

} // namespace Kestrune::Core
