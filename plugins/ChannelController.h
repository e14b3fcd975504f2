/*
 * Connects plug-ins to the channels of a KestruneCore session through two separate paths. A getter
 * finds its target through one of the private static look-ups and returns the value directly. A
 * setter only emits the signal that carries the same arguments, and the look-up and the change
 * then take place where the request is handled. Each setter has a signal of its own, so a new
 * setting needs a declaration in the interface, an override, a signal and a connected handler. The
 * session pointer is the one data member, so nothing about a channel is remembered between calls.
 */
#pragma once

#include "plugins/ICoreChannelController.h"

#include <QObject>

namespace KestruneCore {
// Forward declarations are enough because this header uses these types only through pointers; code
// that calls their members needs the full definitions. Note that KestruneCore is a different
// namespace from Kestrune::Core, where the controller lives, so a declaration moved into the other
// one would name a new, unrelated type.
class IAudioChannel;
class IChannel;
class IChannelBusSend;
class IDynamicsProcessor;
class IEqualiserBand;
class IInsert;
class ISession;
} // namespace KestruneCore

namespace Kestrune::Core {

// The channels of the open session as plug-ins see them, addressed by kind and number.
// Every call looks its target up again; there is no cache. Reads answer in the caller's
// thread; each setter emits its request, which runs in the session's thread: at once when
// called from there, else queued in the order emitted.
class ChannelController : public QObject, public ICoreChannelController
{
    Q_OBJECT
    Q_INTERFACES(Kestrune::Core::ICoreChannelController)

public:
    // The session is passed as a raw pointer and has to stay valid for as long as the controller
    // is called, since reads go through it too. No QObject parent can be passed, so whoever
    // creates the controller has to arrange its deletion. Because of explicit, a bare session
    // pointer is not silently turned into a controller.
    explicit ChannelController(KestruneCore::ISession* session);
    // Defaulted, so the session is not deleted here; its lifetime is managed elsewhere. QObject's
    // destructor drops the signal connections, but a request already posted to the session's
    // thread can still run afterwards, which is why its handler must not touch the controller.
    ~ChannelController() override = default;

    // IChannelController
    quint64 getChannelInputMeterId(Kestrune::InterfaceChannelType type, quint16 number, Kestrune::InterfaceMeterType meterType) const override;
    quint64 getChannelOutputMeterId(Kestrune::InterfaceChannelType type, quint16 number, Kestrune::InterfaceMeterType meterType) const override;
    // A call from another thread returns before the gain has changed, so a read straight after it
    // may give the old value. Stepping by read and write suffers from this: with the gain at 0,
    // two quick rounds of get, add 1, set can both read 0 and both request 1, leaving 1 and not 2.
    // Callers that step should keep their own running value.
    void setChannelGain(Kestrune::InterfaceChannelType type, quint16 number, float gain) override;
    float getChannelGain(Kestrune::InterfaceChannelType type, quint16 number) const override;
    // Read-only, as are the two control group reads further down: none of them has a setter or a
    // request signal. Do not write this value back through setChannelGain, which belongs with
    // getChannelGain.
    float getChannelTotalGain(Kestrune::InterfaceChannelType type, quint16 number) const override;
    // The kind and the number together name the channel, so the same number under another kind is
    // another channel. The number is 16 bits wide and a larger integer wraps without an error:
    // 65537 arrives as 1, and -1 as 65535. Callers have to check the range before the conversion.
    void setChannelMute(Kestrune::InterfaceChannelType type, quint16 number, bool muted) override;
    bool getChannelMute(Kestrune::InterfaceChannelType type, quint16 number) const override;
    void setChannelSolo(Kestrune::InterfaceChannelType type, quint16 number, bool soloed) override;
    bool getChannelSolo(Kestrune::InterfaceChannelType type, quint16 number) const override;
    void setChannelPanBalance(Kestrune::InterfaceChannelType type, quint16 number, float balance) override;
    float getChannelPanBalance(Kestrune::InterfaceChannelType type, quint16 number) const override;
    void setChannelStereo(Kestrune::InterfaceChannelType type, quint16 number, bool stereo) override;
    bool getChannelStereo(Kestrune::InterfaceChannelType type, quint16 number) const override;
    // The name comes in by reference but travels in the signal as a QString value. A queued
    // request therefore holds its own copy, and the caller may change or destroy its string as
    // soon as this returns.
    void setChannelName(Kestrune::InterfaceChannelType type, quint16 number, const QString& name) override;
    QString getChannelName(Kestrune::InterfaceChannelType type, quint16 number) const override;
    bool getChannelControlGroupMute(Kestrune::InterfaceChannelType type, quint16 number) const override;
    float getChannelControlGroupGain(Kestrune::InterfaceChannelType type, quint16 number) const override;
    // Returned by value, so the caller holds a snapshot that has to be fetched again to see later
    // changes. Requests that are still queued are not reflected in it.
    Kestrune::InterfaceChannelInfo getChannelInfo(Kestrune::InterfaceChannelType type, quint16 number) const override;
    // Takes no channel kind, unlike the other setters, because the kind is already fixed by the
    // method: the number counts among the control groups. Its getter and its signal leave the kind
    // out in the same way.
    void setControlGroupChannelMode(quint16 number, Kestrune::InterfaceControlGroupMode mode) override;
    Kestrune::InterfaceControlGroupMode getControlGroupChannelMode(quint16 number) const override;

    // IChannelInputController
    void setInputTrim(Kestrune::InterfaceChannelType type, quint16 number, float trim) override;
    float getInputTrim(Kestrune::InterfaceChannelType type, quint16 number) const override;
    void setInputPolarity(Kestrune::InterfaceChannelType type, quint16 number, Kestrune::InterfaceInputPolarity polarity) override;
    Kestrune::InterfaceInputPolarity getInputPolarity(Kestrune::InterfaceChannelType type, quint16 number) const override;
    void setInputBalance(Kestrune::InterfaceChannelType type, quint16 number, float balance) override;
    float getInputBalance(Kestrune::InterfaceChannelType type, quint16 number) const override;
    // A switch and not an amount, although the name starts with gain. As with the other bool
    // parameters, a number passed by mistake still compiles, and any non-zero value turns the
    // setting on.
    void setGainTrackingEnabled(Kestrune::InterfaceChannelType type, quint16 number, bool enabled) override;
    bool getGainTrackingEnabled(Kestrune::InterfaceChannelType type, quint16 number) const override;
    void setInputWidth(Kestrune::InterfaceChannelType type, quint16 number, float width) override;
    float getInputWidth(Kestrune::InterfaceChannelType type, quint16 number) const override;
    // Answers for the moment of the call only. When a socket setter follows from another thread,
    // its request runs later, and the routing may have changed in between, so a true here does not
    // guarantee that a socket is still routed when the request is carried out.
    bool hasSocketRouted(Kestrune::InterfaceChannelType type, quint16 number) const override;
    // The socket gain, phantom power and pad calls are addressed by channel and not by socket.
    // Which socket is meant thus depends on the channel's routing, and the same arguments can
    // reach a different one after the routing changes. This gain is separate from setInputTrim and
    // setChannelGain, each of which has its own request.
    void setInputSocketGain(Kestrune::InterfaceChannelType type, quint16 number, float gain) override;
    float getInputSocketGain(Kestrune::InterfaceChannelType type, quint16 number) const override;
    void setSocketPhantomPowerEnabled(Kestrune::InterfaceChannelType type, quint16 number, bool enabled) override;
    bool getSocketPhantomPowerEnabled(Kestrune::InterfaceChannelType type, quint16 number) const override;
    void setSocketPadEnabled(Kestrune::InterfaceChannelType type, quint16 number, bool enabled) override;
    bool getSocketPadEnabled(Kestrune::InterfaceChannelType type, quint16 number) const override;
    // The bias is an int while the drive is a float. A fractional argument is cut towards zero on
    // the way in, so 2.7 arrives as 2 and -2.7 as -2.
    void setValvoraBias(Kestrune::InterfaceChannelType type, quint16 number, int bias) override;
    int getValvoraBias(Kestrune::InterfaceChannelType type, quint16 number) const override;
    void setValvoraDrive(Kestrune::InterfaceChannelType type, quint16 number, float drive) override;
    float getValvoraDrive(Kestrune::InterfaceChannelType type, quint16 number) const override;
    void setValvoraEnabled(Kestrune::InterfaceChannelType type, quint16 number, bool enabled) override;
    bool getValvoraEnabled(Kestrune::InterfaceChannelType type, quint16 number) const override;
    // The amount and the switch are two independent requests. Sent from one thread they are
    // handled in the order of the calls, so setting the delay first and enabling it second means
    // the new amount is in place when the switch is handled.
    void setDelay(Kestrune::InterfaceChannelType type, quint16 number, float delay) override;
    float getDelay(Kestrune::InterfaceChannelType type, quint16 number) const override;
    void setDelayEnabled(Kestrune::InterfaceChannelType type, quint16 number, bool enabled) override;
    bool getDelayEnabled(Kestrune::InterfaceChannelType type, quint16 number) const override;

    // IChannelInsertController
    void setInsertEnabled(Kestrune::InterfaceChannelType type, quint16 number, Kestrune::InterfaceInsertType insertType, bool enabled) override;
    bool getInsertEnabled(Kestrune::InterfaceChannelType type, quint16 number, Kestrune::InterfaceInsertType insertType) const override;

    // IChannelEqualiserController
    void setHighPassFilterFrequency(Kestrune::InterfaceChannelType type, quint16 number, float frequency) override;
    float getHighPassFilterFrequency(Kestrune::InterfaceChannelType type, quint16 number) const override;
    void setHighPassFilterEnabled(Kestrune::InterfaceChannelType type, quint16 number, bool enabled) override;
    bool getHighPassFilterEnabled(Kestrune::InterfaceChannelType type, quint16 number) const override;
    void setLowPassFilterFrequency(Kestrune::InterfaceChannelType type, quint16 number, float frequency) override;
    float getLowPassFilterFrequency(Kestrune::InterfaceChannelType type, quint16 number) const override;
    void setLowPassFilterEnabled(Kestrune::InterfaceChannelType type, quint16 number, bool enabled) override;
    bool getLowPassFilterEnabled(Kestrune::InterfaceChannelType type, quint16 number) const override;
    void setEqualiserEnabled(Kestrune::InterfaceChannelType type, quint16 number, bool enabled) override;
    bool getEqualiserEnabled(Kestrune::InterfaceChannelType type, quint16 number) const override;
    // Channel number and band are both quint16 and stand side by side, so swapping them compiles
    // without a warning. With 3, 2 the call means band 2 of channel 3; with 2, 3 it means band 3
    // of channel 2.
    void setEqualiserBandQValue(Kestrune::InterfaceChannelType type, quint16 number, quint16 band, float qValue) override;
    float getEqualiserBandQValue(Kestrune::InterfaceChannelType type, quint16 number, quint16 band) const override;
    void setEqualiserBandGain(Kestrune::InterfaceChannelType type, quint16 number, quint16 band, float gain) override;
    float getEqualiserBandGain(Kestrune::InterfaceChannelType type, quint16 number, quint16 band) const override;
    void setEqualiserBandFrequency(Kestrune::InterfaceChannelType type, quint16 number, quint16 band, float frequency) override;
    float getEqualiserBandFrequency(Kestrune::InterfaceChannelType type, quint16 number, quint16 band) const override;
    void setEqualiserBandType(Kestrune::InterfaceChannelType type, quint16 number, quint16 band, Kestrune::InterfaceEqualiserBandType bandType) override;
    Kestrune::InterfaceEqualiserBandType getEqualiserBandType(Kestrune::InterfaceChannelType type, quint16 number, quint16 band) const override;
    // The dynamics settings of a band use the same channel and band address as its gain and
    // frequency, and are found through the equaliser band. They are distinct from the keyed and
    // multiband dynamics further down, which have look-ups of their own.
    void setEqualiserBandDynamicsEnabled(Kestrune::InterfaceChannelType type, quint16 number, quint16 band, bool enabled) override;
    bool getEqualiserBandDynamicsEnabled(Kestrune::InterfaceChannelType type, quint16 number, quint16 band) const override;
    void setEqualiserBandDynamicsMode(Kestrune::InterfaceChannelType type, quint16 number, quint16 band, Kestrune::InterfaceEqualiserBandDynamicsMode mode) override;
    // This getter and the threshold getter below are not const, unlike the other reads. An
    // override has to match the interface's signature exactly, so adding const here alone would
    // stop the class from compiling. As a result, neither can be called through a const
    // controller.
    Kestrune::InterfaceEqualiserBandDynamicsMode getEqualiserBandDynamicsMode(Kestrune::InterfaceChannelType type, quint16 number, quint16 band) override;
    void setEqualiserBandDynamicsThreshold(Kestrune::InterfaceChannelType type, quint16 number, quint16 band, float threshold) override;
    float getEqualiserBandDynamicsThreshold(Kestrune::InterfaceChannelType type, quint16 number, quint16 band) override;
    void setEqualiserBandDynamicsRatio(Kestrune::InterfaceChannelType type, quint16 number, quint16 band, float ratio) override;
    float getEqualiserBandDynamicsRatio(Kestrune::InterfaceChannelType type, quint16 number, quint16 band) const override;
    void setEqualiserBandDynamicsAttack(Kestrune::InterfaceChannelType type, quint16 number, quint16 band, float attack) override;
    float getEqualiserBandDynamicsAttack(Kestrune::InterfaceChannelType type, quint16 number, quint16 band) const override;
    void setEqualiserBandDynamicsRelease(Kestrune::InterfaceChannelType type, quint16 number, quint16 band, float release) override;
    float getEqualiserBandDynamicsRelease(Kestrune::InterfaceChannelType type, quint16 number, quint16 band) const override;
    // Sent as one request for the whole channel and not as a series of band changes, so the work
    // is done in a single handler. There is no matching getter; the outcome has to be read back
    // through the separate equaliser getters.
    void flatten(Kestrune::InterfaceChannelType type, quint16 number) override;

    // IChannelBusSendController
    void setChannelBusSendGain(Kestrune::InterfaceChannelType type, quint16 number, quint16 busNumber, float gain) override;
    float getChannelBusSendGain(Kestrune::InterfaceChannelType type, quint16 number, quint16 busNumber) const override;
    void setChannelBusSendEnabled(Kestrune::InterfaceChannelType type, quint16 number, quint16 busNumber, bool enabled) override;
    bool getChannelBusSendEnabled(Kestrune::InterfaceChannelType type, quint16 number, quint16 busNumber) const override;
    void setChannelBusSendPanBalance(Kestrune::InterfaceChannelType type, quint16 number, quint16 busNumber, float balance) override;
    float getChannelBusSendPanBalance(Kestrune::InterfaceChannelType type, quint16 number, quint16 busNumber) const override;

    // IChannelDynamicsController
    quint64 getChannelDynamicsMeterId(Kestrune::InterfaceChannelType type, quint16 number, quint16 processorNumber) const override;
    // Mode, switch and the two filter frequencies of the multiband dynamics take no processor
    // number, so they cannot be set for a single processor. Settings such as threshold, attack and
    // gain do take one: with channel 3 and processor 1, setMultibandDynamicsThreshold addresses
    // that processor only.
    void setMultibandDynamicsMode(Kestrune::InterfaceChannelType type, quint16 number, Kestrune::InterfaceMultiBandDynamicsMode mode) override;
    Kestrune::InterfaceMultiBandDynamicsMode getMultibandDynamicsMode(Kestrune::InterfaceChannelType type, quint16 number) const override;
    void setMultibandDynamicsEnabled(Kestrune::InterfaceChannelType type, quint16 number, bool enabled) override;
    bool getMultibandDynamicsEnabled(Kestrune::InterfaceChannelType type, quint16 number) const override;
    void setMultibandDynamicsHighPassFrequency(Kestrune::InterfaceChannelType type, quint16 number, float frequency) override;
    float getMultibandDynamicsHighPassFrequency(Kestrune::InterfaceChannelType type, quint16 number) const override;
    void setMultibandDynamicsLowPassFrequency(Kestrune::InterfaceChannelType type, quint16 number, float frequency) override;
    float getMultibandDynamicsLowPassFrequency(Kestrune::InterfaceChannelType type, quint16 number) const override;
    // The keyed dynamics are addressed by channel alone, in all their settings, so there is no
    // processor number to pass. Hold and range are offered for keyed dynamics only and have no
    // multiband counterpart.
    void setKeyedDynamicsMode(Kestrune::InterfaceChannelType type, quint16 number, Kestrune::InterfaceKeyedDynamicsMode mode) override;
    Kestrune::InterfaceKeyedDynamicsMode getKeyedDynamicsMode(Kestrune::InterfaceChannelType type, quint16 number) const override;
    void setKeyedDynamicsEnabled(Kestrune::InterfaceChannelType type, quint16 number, bool enabled) override;
    bool getKeyedDynamicsEnabled(Kestrune::InterfaceChannelType type, quint16 number) const override;
    void setKeyedDynamicsHighPassFrequency(Kestrune::InterfaceChannelType type, quint16 number, float frequency) override;
    float getKeyedDynamicsHighPassFrequency(Kestrune::InterfaceChannelType type, quint16 number) const override;
    void setKeyedDynamicsLowPassFrequency(Kestrune::InterfaceChannelType type, quint16 number, float frequency) override;
    float getKeyedDynamicsLowPassFrequency(Kestrune::InterfaceChannelType type, quint16 number) const override;
    void setKeyedDynamicsListen(Kestrune::InterfaceChannelType type, quint16 number, bool enabled) override;
    bool getKeyedDynamicsListen(Kestrune::InterfaceChannelType type, quint16 number) const override;
    // Unlike the keyed listen switch above, this one works per processor. Nothing in the signature
    // ties the processors together, so a caller who wants just one of them to listen has to send
    // the requests that switch off the others.
    void setMultibandDynamicsListen(Kestrune::InterfaceChannelType type, quint16 number, quint16 processorNumber, bool enabled) override;
    bool getMultibandDynamicsListen(Kestrune::InterfaceChannelType type, quint16 number, quint16 processorNumber) const override;
    void setKeyedDynamicsThreshold(Kestrune::InterfaceChannelType type, quint16 number, float threshold) override;
    float getKeyedDynamicsThreshold(Kestrune::InterfaceChannelType type, quint16 number) const override;
    void setMultibandDynamicsThreshold(Kestrune::InterfaceChannelType type, quint16 number, quint16 processorNumber, float threshold) override;
    float getMultibandDynamicsThreshold(Kestrune::InterfaceChannelType type, quint16 number, quint16 processorNumber) const override;
    void setKeyedDynamicsAttack(Kestrune::InterfaceChannelType type, quint16 number, float attack) override;
    float getKeyedDynamicsAttack(Kestrune::InterfaceChannelType type, quint16 number) const override;
    void setMultibandDynamicsAttack(Kestrune::InterfaceChannelType type, quint16 number, quint16 processorNumber, float attack) override;
    float getMultibandDynamicsAttack(Kestrune::InterfaceChannelType type, quint16 number, quint16 processorNumber) const override;
    void setKeyedDynamicsRelease(Kestrune::InterfaceChannelType type, quint16 number, float release) override;
    float getKeyedDynamicsRelease(Kestrune::InterfaceChannelType type, quint16 number) const override;
    void setMultibandDynamicsRelease(Kestrune::InterfaceChannelType type, quint16 number, quint16 processorNumber, float release) override;
    float getMultibandDynamicsRelease(Kestrune::InterfaceChannelType type, quint16 number, quint16 processorNumber) const override;
    void setKeyedDynamicsGain(Kestrune::InterfaceChannelType type, quint16 number, float gain) override;
    float getKeyedDynamicsGain(Kestrune::InterfaceChannelType type, quint16 number) const override;
    void setMultibandDynamicsGain(Kestrune::InterfaceChannelType type, quint16 number, quint16 processorNumber, float gain) override;
    float getMultibandDynamicsGain(Kestrune::InterfaceChannelType type, quint16 number, quint16 processorNumber) const override;
    void setKeyedDynamicsRatio(Kestrune::InterfaceChannelType type, quint16 number, float ratio) override;
    float getKeyedDynamicsRatio(Kestrune::InterfaceChannelType type, quint16 number) const override;
    void setMultibandDynamicsRatio(Kestrune::InterfaceChannelType type, quint16 number, quint16 processorNumber, float ratio) override;
    float getMultibandDynamicsRatio(Kestrune::InterfaceChannelType type, quint16 number, quint16 processorNumber) const override;
    // Knee is the one int among the dynamics amounts; the others are floats. A fractional knee
    // loses its fraction in the call, before the request is emitted.
    void setKeyedDynamicsKnee(Kestrune::InterfaceChannelType type, quint16 number, int knee) override;
    int getKeyedDynamicsKnee(Kestrune::InterfaceChannelType type, quint16 number) const override;
    void setMultibandDynamicsKnee(Kestrune::InterfaceChannelType type, quint16 number, quint16 processorNumber, int knee) override;
    int getMultibandDynamicsKnee(Kestrune::InterfaceChannelType type, quint16 number, quint16 processorNumber) const override;
    void setKeyedDynamicsHold(Kestrune::InterfaceChannelType type, quint16 number, float hold) override;
    float getKeyedDynamicsHold(Kestrune::InterfaceChannelType type, quint16 number) const override;
    void setKeyedDynamicsRange(Kestrune::InterfaceChannelType type, quint16 number, float range) override;
    float getKeyedDynamicsRange(Kestrune::InterfaceChannelType type, quint16 number) const override;

signals:
    // Qt decides at each emission whether to call directly or to queue, by comparing the emitting
    // thread with the receiver's thread; the thread in which the controller was created plays no
    // part. The bodies of the signals are generated by moc and must not be written by hand.
    void setChannelGainRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, float new_gain);
    void setChannelMuteRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, bool set_muted);
    void setChannelSoloRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, bool set_soloed);
    void setChannelPanBalanceRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, float new_balance);
    void setChannelStereoRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, bool set_stereo);
    // QString is implicitly shared, so carrying it by value into a queued request copies a
    // reference to the text and not the characters.
    void setChannelNameRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, QString new_name);
    // To be queued, arguments are copied into an event, which requires their types to be known to
    // Qt's meta-type system. This applies to the interface enums here and below, and to any new
    // type added to a signal. The fully qualified names keep the signatures matching where Qt
    // compares them as text.
    void setControlGroupChannelModeRequest(quint16 channel_number, Kestrune::InterfaceControlGroupMode new_mode);
    void setChannelInputTrimRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, float new_trim);
    void setChannelInputPolarityRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, Kestrune::InterfaceInputPolarity new_ploarity);
    void setChannelInputBalanceRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, float new_balance);
    void setChannelInputGainTrackingRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, bool is_enabled);
    void setChannelInputWidthRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, float new_width);
    void setChannelInputSocketGainRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, float new_gain);
    void setChannelInputSocketPhantomRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, bool is_enabled);
    void setChannelInputSocketPadRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, bool is_enabled);
    void setChannelValvoraBiasRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, int new_bias);
    void setChannelValvoraDriveRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, float new_drive);
    void setChannelValvoraEnabledRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, bool is_enabled);
    void setChannelInputDelayRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, float new_delay);
    void setChannelInputDelayEnabledRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, bool is_enabled);
    void setChannelInsetEnabledRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, Kestrune::InterfaceInsertType insert_type, bool is_enabled);
    void setChannelHighPassFilterFrequencyRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, float new_frequency);
    void setChannelHighPassFilterEnabledRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, bool is_enabled);
    void setChannelLowPassFilterFrequencyRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, float new_frequency);
    void setChannelLowPassFilterEnabledRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, bool is_enabled);
    void setChannelEqualiserEnabledRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, bool is_enabled);
    // Band, bus send and processor numbers follow the channel number, in the same order as in the
    // setters. A handler that takes two quint16 values in the other order would still connect and
    // would change the wrong target.
    void setChannelEqualiserBandQValueRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, quint16 band_number, float new_q_value);
    void setChannelEqualiserBandGainRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, quint16 band_number, float new_gain);
    void setChannelEqualiserBandFrequencyRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, quint16 band_number, float new_frequency);
    void setChannelEqualiserBandTypeRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, quint16 band_number, Kestrune::InterfaceEqualiserBandType new_type);
    void setChannelEqualiserBandDynamicsEnabledRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, quint16 band_number, bool enabled);
    void setChannelEqualiserBandDynamicsModeRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, quint16 band_number, Kestrune::InterfaceEqualiserBandDynamicsMode mode);
    void setChannelEqualiserBandDynamicsThresholdRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, quint16 band_number, float threshold);
    void setChannelEqualiserBandDynamicsRatioRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, quint16 band_number, float ratio);
    void setChannelEqualiserBandDynamicsAttackRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, quint16 band_number, float attack);
    void setChannelEqualiserBandDynamicsReleaseRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, quint16 band_number, float release);
    // Carries the address only, with no new value, since the action itself is the whole message.
    void flattenEqualiserRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number);
    void setChannelBusSendGainRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, quint16 bus_send_number, float new_gain);
    void setChannelBusSendEnabledRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, quint16 bus_send_number, bool is_enabled);
    void setChannelBusSendBalanceRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, quint16 bus_send_number, float new_balance);
    // From here on, signals with a processor_number belong to settings of a single multiband
    // processor. The keyed signals and the channel-wide multiband ones lack it, matching their
    // setters.
    void setChannelMultibandModeRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, Kestrune::InterfaceMultiBandDynamicsMode new_mode);
    void setChannelMultibandEnabledRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, bool is_enabled);
    void setChannelMultibandHighPassFrequencyRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, float new_frequency);
    void setChannelMultibandLowPassFrequencyRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, float new_frequency);
    void setChannelKeyedModeRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, Kestrune::InterfaceKeyedDynamicsMode new_mode);
    void setChannelKeyedEnabledRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, bool is_enabled);
    void setChannelKeyedHighPassFrequencyRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, float new_frequency);
    void setChannelKeyedLowPassFrequencyRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, float new_frequency);
    void setChannelKeyedListenRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, bool is_enabled);
    void setChannelMultibandListenRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, quint16 processor_number, bool is_enabled);
    void setChannelKeyedThresholdRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, float new_threshold);
    void setChannelMultibandThresholdRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, quint16 processor_number, float new_threshold);
    void setChannelKeyedAttackRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, float new_attack);
    void setChannelMultibandAttackRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, quint16 processor_number, float new_attack);
    void setChannelKeyedReleaseRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, float new_release);
    void setChannelMultibandReleaseRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, quint16 processor_number, float new_release);
    void setChannelKeyedGainRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, float new_gain);
    void setChannelMultibandGainRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, quint16 processor_number, float new_gain);
    void setChannelKeyedRatioRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, float new_ratio);
    void setChannelMultibandRatioRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, quint16 processor_number, float new_ratio);
    void setChannelKeyedKneeRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, int new_knee);
    void setChannelMultibandKneeRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, quint16 processor_number, int new_knee);
    void setChannelKeyedHoldRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, float new_hold);
    void setChannelKeyedRangeRequest(Kestrune::InterfaceChannelType channel_type, quint16 channel_number, float new_range);

private:
    // The look-ups take the session rather than the controller: a request queued to the session's
    // thread captures only the session, so it runs as meant when the plug-ins have gone meanwhile.
    static KestruneCore::IChannel* findChannel(KestruneCore::ISession* session, Kestrune::InterfaceChannelType type, quint16 number);
    // Takes the same address as findChannel but hands back the IAudioChannel interface, for
    // settings that are not reached through IChannel. As with the other look-ups, use the pointer
    // within the current call and do not store it: the session's channels may have changed by the
    // next one.
    static KestruneCore::IAudioChannel* findAudioChannel(KestruneCore::ISession* session, Kestrune::InterfaceChannelType type, quint16 number);
    static KestruneCore::IInsert* findInsert(KestruneCore::ISession* session, Kestrune::InterfaceChannelType type, quint16 number,
                                      Kestrune::InterfaceInsertType insertType);
    // Needs the channel and the band together, because a band number has meaning only within its
    // channel. The band settings, including their dynamics, share this address.
    static KestruneCore::IEqualiserBand* findEqualiserBand(KestruneCore::ISession* session, Kestrune::InterfaceChannelType type, quint16 number,
                                                    quint16 band);
    static KestruneCore::IChannelBusSend* findChannelBusSend(KestruneCore::ISession* session, Kestrune::InterfaceChannelType type, quint16 number,
                                                      quint16 busNumber);
    // No processor number is needed, in contrast to findMultibandProcessor below. Both return the
    // same interface, so the compiler will not notice if a setter uses the wrong one of the two.
    static KestruneCore::IDynamicsProcessor* findKeyedDynamicsProcessor(KestruneCore::ISession* session, Kestrune::InterfaceChannelType type,
                                                                 quint16 number);
    static KestruneCore::IDynamicsProcessor* findMultibandProcessor(KestruneCore::ISession* session, Kestrune::InterfaceChannelType type, quint16 number,
                                                             quint16 processorNumber);

    // The const applies to the pointer and not to the session: the controller cannot be moved to
    // another session, so a different one needs a new controller. The session itself stays
    // modifiable, which is what lets const getters pass it to look-ups that take a non-const
    // pointer.
    KestruneCore::ISession* const m_session;
};

} // namespace Kestrune::Core
