/*
 * Exposes the load switches for one kind of channel, while the values themselves live in a
 * separate record attached through setData(). Getters and setters come in pairs, one pair for each
 * part of the channel data. The private helpers flag() and setFlag() take pointers to the record's
 * accessors, so one body can serve many pairs. The record is held weakly: its lifetime belongs to
 * others, and it can vanish while the scope still exists.
 */
#pragma once

#include "core/session/IChannelLoadScope.h"
#include "core/session/ScopeChannelType.h"

namespace KestruneCore {

// A channel load scope of one kind. A setter acts only for the kinds whose channels have
// that aspect, and only once a record is attached.
class ChannelLoadScope : public IChannelLoadScope
{
    Q_OBJECT

public:
    explicit ChannelLoadScope(ScopeChannelType kind, QObject* parent = nullptr);

    ScopeChannelType kind() const { return m_kind; }

    bool loadChannelStereoData() const override;
    void setLoadChannelStereoData(bool load) override;
    bool loadChannelInputRouteData() const override;
    void setLoadChannelInputRouteData(bool load) override;
    bool loadChannelNameData() const override;
    void setLoadChannelNameData(bool load) override;
    bool loadChannelMuteData() const override;
    void setLoadChannelMuteData(bool load) override;
    bool loadChannelGainData() const override;
    void setLoadChannelGainData(bool load) override;
    bool loadChannelOutputRouteData() const override;
    void setLoadChannelOutputRouteData(bool load) override;
    bool loadBusModeData() const override;
    void setLoadBusModeData(bool load) override;
    bool loadControlGroupMemberData() const override;
    void setLoadControlGroupMemberData(bool load) override;
    bool loadInputTrimData() const override;
    void setLoadInputTrimData(bool load) override;
    bool loadInputDelayData() const override;
    void setLoadInputDelayData(bool load) override;
    // The spelling "Witdth" has to match the interface: with override, a name that differs does
    // not compile.
    bool loadInputBalanceAndWitdthData() const override;
    void setLoadInputBalanceAndWitdthData(bool load) override;
    bool loadValvoraData() const override;
    void setLoadValvoraData(bool load) override;
    bool loadPreInsertData() const override;
    void setLoadPreInsertData(bool load) override;
    bool loadPostInsertData() const override;
    void setLoadPostInsertData(bool load) override;
    bool loadBusGroupSendData() const override;
    void setLoadBusGroupSendData(bool load) override;
    bool loadBusAuxSendData() const override;
    void setLoadBusAuxSendData(bool load) override;
    bool loadPanData() const override;
    void setLoadPanData(bool load) override;
    bool loadFilterData() const override;
    void setLoadFilterData(bool load) override;
    bool loadEqualiserData() const override;
    void setLoadEqualiserData(bool load) override;
    bool loadMultibandDynamicsData() const override;
    void setLoadMultibandDynamicsData(bool load) override;
    bool loadKeyedDynamicsData() const override;
    void setLoadKeyedDynamicsData(bool load) override;
    void setData(const std::weak_ptr<IChannelLoadScopeData>& data) override;

private:
    using Getter = bool (IChannelLoadScopeData::*)() const;
    using Setter = void (IChannelLoadScopeData::*)(bool);
    using Signal = void (IChannelLoadScope::*)();

    bool flag(Getter getter) const;
    // The getter and setter must be members of the record's interface, but the signal must be one
    // of IChannelLoadScope, so listeners connect to the scope and not to the record.
    void setFlag(bool load, unsigned kinds, Getter getter, Setter setter, Signal changed);

    ScopeChannelType m_kind;
    // Lock it for each use: the result is null before a record is attached and again after the
    // record's last owner lets go.
    std::weak_ptr<IChannelLoadScopeData> m_data;
};

} // namespace KestruneCore
