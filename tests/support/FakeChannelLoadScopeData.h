/*
 * Stands in for one stored recall scope, with one on/off flag per kind of channel data. Each load
 * getter reads its slot in a shared array and each setter passes the same slot to store, which
 * alone decides whether the call counts as a write. A real change updates the flag, then the
 * counter, then emits dataChanged, so a listener sees both already up to date. The identity values
 * and the array are public, and changing them directly neither counts nor signals.
 */
#pragma once

#include "core/session/IChannelLoadScopeData.h"

#include <array>

// A stored channel recall scope in memory: every flag starts on, a setter stores a
// different value, counts the write and announces it as the stored record does.
class FakeChannelLoadScopeData : public KestruneCore::IChannelLoadScopeData
{
    Q_OBJECT

public:
    // The enumerators are indexes into flags, running from 0 for ChannelStereoData to 20 for
    // KeyedDynamicsData. A getter and its setter must name the same one, or a stored value would
    // show up under another kind of data.
    enum Flag
    {
        ChannelStereoData,
        ChannelInputRouteData,
        ChannelNameData,
        ChannelMuteData,
        ChannelGainData,
        ChannelOutputRouteData,
        BusModeData,
        ControlGroupMemberData,
        InputTrimData,
        InputDelayData,
        InputBalanceAndWitdthData,
        ValvoraData,
        PreInsertData,
        PostInsertData,
        BusGroupSendData,
        BusAuxSendData,
        PanData,
        FilterData,
        EqualiserData,
        MultibandDynamicsData,
        KeyedDynamicsData,
    };

    // Without arguments this is the safe scope of input channel 0. In the initialiser list the
    // name in brackets is the parameter, which hides the member of the same name.
    explicit FakeChannelLoadScopeData(KestruneCore::ScopeType type = KestruneCore::ScopeType::Safe,
                                      KestruneCore::ScopeChannelType channel = KestruneCore::ScopeChannelType::Input,
                                      quint16 number = 0)
        : type(type)
        , channel(channel)
        , number(number)
    {
        // The member initialiser leaves the array all false, so this fill is what makes a new
        // scope load everything.
        flags.fill(true);
    }

    KestruneCore::ScopeType scopeType() const override { return type; }
    KestruneCore::ScopeChannelType channelType() const override { return channel; }
    quint16 channelNumber() const override { return number; }

    bool loadChannelStereoData() const override { return flags[ChannelStereoData]; }
    // On a new record, passing true changes nothing, so writes stays 0; passing false makes it 1
    // and emits dataChanged once.
    void setLoadChannelStereoData(bool load) override { store(ChannelStereoData, load); }
    bool loadChannelInputRouteData() const override { return flags[ChannelInputRouteData]; }
    void setLoadChannelInputRouteData(bool load) override { store(ChannelInputRouteData, load); }
    bool loadChannelNameData() const override { return flags[ChannelNameData]; }
    void setLoadChannelNameData(bool load) override { store(ChannelNameData, load); }
    bool loadChannelMuteData() const override { return flags[ChannelMuteData]; }
    void setLoadChannelMuteData(bool load) override { store(ChannelMuteData, load); }
    bool loadChannelGainData() const override { return flags[ChannelGainData]; }
    void setLoadChannelGainData(bool load) override { store(ChannelGainData, load); }
    bool loadChannelOutputRouteData() const override { return flags[ChannelOutputRouteData]; }
    void setLoadChannelOutputRouteData(bool load) override { store(ChannelOutputRouteData, load); }
    bool loadBusModeData() const override { return flags[BusModeData]; }
    void setLoadBusModeData(bool load) override { store(BusModeData, load); }
    bool loadControlGroupMemberData() const override { return flags[ControlGroupMemberData]; }
    void setLoadControlGroupMemberData(bool load) override { store(ControlGroupMemberData, load); }
    bool loadInputTrimData() const override { return flags[InputTrimData]; }
    void setLoadInputTrimData(bool load) override { store(InputTrimData, load); }
    bool loadInputDelayData() const override { return flags[InputDelayData]; }
    void setLoadInputDelayData(bool load) override { store(InputDelayData, load); }
    bool loadInputBalanceAndWitdthData() const override { return flags[InputBalanceAndWitdthData]; }
    void setLoadInputBalanceAndWitdthData(bool load) override { store(InputBalanceAndWitdthData, load); }
    bool loadValvoraData() const override { return flags[ValvoraData]; }
    void setLoadValvoraData(bool load) override { store(ValvoraData, load); }
    bool loadPreInsertData() const override { return flags[PreInsertData]; }
    void setLoadPreInsertData(bool load) override { store(PreInsertData, load); }
    bool loadPostInsertData() const override { return flags[PostInsertData]; }
    void setLoadPostInsertData(bool load) override { store(PostInsertData, load); }
    bool loadBusGroupSendData() const override { return flags[BusGroupSendData]; }
    void setLoadBusGroupSendData(bool load) override { store(BusGroupSendData, load); }
    bool loadBusAuxSendData() const override { return flags[BusAuxSendData]; }
    void setLoadBusAuxSendData(bool load) override { store(BusAuxSendData, load); }
    bool loadPanData() const override { return flags[PanData]; }
    void setLoadPanData(bool load) override { store(PanData, load); }
    bool loadFilterData() const override { return flags[FilterData]; }
    void setLoadFilterData(bool load) override { store(FilterData, load); }
    bool loadEqualiserData() const override { return flags[EqualiserData]; }
    void setLoadEqualiserData(bool load) override { store(EqualiserData, load); }
    bool loadMultibandDynamicsData() const override { return flags[MultibandDynamicsData]; }
    void setLoadMultibandDynamicsData(bool load) override { store(MultibandDynamicsData, load); }
    bool loadKeyedDynamicsData() const override { return flags[KeyedDynamicsData]; }
    void setLoadKeyedDynamicsData(bool load) override { store(KeyedDynamicsData, load); }

    KestruneCore::ScopeType type;
    KestruneCore::ScopeChannelType channel;
    quint16 number;
    // Public so a test can arrange a starting state, for example turning a flag off without
    // raising writes or notifying listeners.
    std::array<bool, FlagCount> flags{};
    // Counts changes, not setter calls: off, off, on from a new record gives 2. The test may set
    // it back to 0 between steps.
    int writes = 0;

private:
    // The single path for all the setters, which keeps the count and the signal in step.
    void store(Flag flag, bool load)
    {
        // Storing the same value again is not a write. Returning before the signal also stops a
        // listener that sets the value back to itself from looping.
        if (flags[flag] == load)
            return;
        flags[flag] = load;
        ++writes;
        // Emitted last, since directly connected slots run inside this call and may read the flag
        // or the counter.
        emit dataChanged();
    }
};
