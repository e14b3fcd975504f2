/*
 * Replaces a bus send with a small store of values that tests can read and write directly. The
 * plain setters, the aux and group mode accessors and the property setters share storedGain,
 * storedEnabled and position, so a value written through one is seen through the others. No setter
 * emits a signal, and copy logs its arguments without taking over values from the source.
 */
#pragma once

#include "core/console/ChannelBusSendCopyScope.h"
#include "core/console/IChannelBusSend.h"

#include <QList>

#include <vector>

// A bus send that holds plain values, reads them back as its copy view and keeps the
// source of every copy it is asked for.
class RecordingChannelBusSend : public KestruneCore::IChannelBusSend
{
    Q_OBJECT

public:
    // The mode given here decides both isSendingTo answers; it stays as it is unless a test writes
    // the public field.
    RecordingChannelBusSend(quint16 busId, KestruneCore::BusMode mode, QObject* parent = nullptr)
        : IChannelBusSend(nullptr, Kestrune::Core::DataLoadScope::Recalled, parent)
        , id(busId)
        , mode(mode)
    {
    }

    Common::OscAddress address() const override { return Common::OscAddress(QStringLiteral("/bussend")); }
    quint16 engineChannelId() const override { return 0; }
    KestruneCore::ChannelType channelType() const override { return KestruneCore::ChannelType::Input; }
    quint16 channelNumber() const override { return 0; }
    quint16 busId() const override { return id; }
    // Ids count from zero and numbers from one: id 0 gives number 1. The cast narrows the int sum,
    // so id 65535 would wrap to 0.
    quint16 busNumber() const override { return quint16(id + 1); }
    QString name() const override { return QString(); }
    void setGain(float value) override { storedGain = value; }
    void setEnabled(bool value) override { storedEnabled = value; }
    void setBusSendPosition(KestruneCore::ChannelBusSendPosition value) override { position = value; }
    void soloBusMaster(bool) override {}
    // Any mode but Aux counts as a group bus, so a Master send answers true both here and in
    // isSendingToMasterBus.
    bool isSendingToGroupBus() const override { return mode != KestruneCore::BusMode::Aux; }
    bool isSendingToMasterBus() const override { return mode == KestruneCore::BusMode::Master; }
    Kestrune::Core::ChannelMode stereoMode() const override { return Kestrune::Core::ChannelMode::Mono; }
    Kestrune::Core::IPanner* panner() const override { return nullptr; }
    void setSendingBusChannel(KestruneCore::IBusChannel*) override {}
    // Aux mode has no storage of its own: a gain set through setGainInAuxMode also changes gain().
    float gainInAuxMode() const override { return storedGain; }
    void setGainInAuxMode(float value) override { storedGain = value; }
    bool enabledInAuxMode() const override { return storedEnabled; }
    void setEnabledInAuxMode(bool value) override { storedEnabled = value; }
    bool enabledInGroupMode() const override { return storedEnabled; }
    void setEnabledInGroupMode(bool value) override { storedEnabled = value; }
    void copy(const Kestrune::Core::ICopyableChannelBusSend& source,
              const Kestrune::Core::ChannelBusSendCopyScope& scope) override
    {
        // Keeps the address of the source, not its values, so a test can check which object was
        // copied from. Entry n belongs with entry n of copyScopes.
        copiedFrom << &source;
        copyScopes.push_back(scope);
    }

    // Returns the change, not the new value, and so works it out before the old gain is
    // overwritten: going from -150 to -10 gives 140.
    float gainPropertySetter(const float& value) override
    {
        const float delta = value - storedGain;
        storedGain = value;
        return delta;
    }
    // Adds without limiting the result: a gain of -20 and a delta of 5 give -15, and the answer is
    // 5.
    float gainPropertyGangDeltaSetter(const float& delta) override
    {
        storedGain += delta;
        return delta;
    }
    float gainPropertyGetter() const override { return storedGain; }
    // Answers true even when the value was already set, so the result does not tell a change from
    // a repeat.
    bool enabledPropertySetter(const bool& value) override
    {
        storedEnabled = value;
        return true;
    }
    bool enabledPropertyGetter() const override { return storedEnabled; }
    bool positionPropertySetter(const KestruneCore::ChannelBusSendPosition& value) override
    {
        position = value;
        return true;
    }
    KestruneCore::ChannelBusSendPosition positionPropertyGetter() const override { return position; }

    float gain() const override { return storedGain; }
    bool enabled() const override { return storedEnabled; }
    KestruneCore::ChannelBusSendPosition busSendPosition() const override { return position; }
    const Kestrune::Core::ICopyablePanner* copyablePan() const override { return nullptr; }
    KestruneCore::BusMode busMode() const override { return mode; }

    quint16 id;
    KestruneCore::BusMode mode;
    float storedGain = -150.0f;
    bool storedEnabled = false;
    KestruneCore::ChannelBusSendPosition position = KestruneCore::ChannelBusSendPosition::PostFade;
    QList<const Kestrune::Core::ICopyableChannelBusSend*> copiedFrom;
    std::vector<Kestrune::Core::ChannelBusSendCopyScope> copyScopes;
};
