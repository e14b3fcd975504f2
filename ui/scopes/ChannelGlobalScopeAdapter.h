#pragma once

#include "core/session/IChannelLoadScope.h"

#include <initializer_list>
#include <vector>

namespace UserInterface {

// Several channel-kind recall scopes seen as one, so that one set of safes edits every
// kind at once: a flag reads as loaded only when every member loads it, and a write goes
// to each member (a member may refuse a flag its kind does not have). The members' change
// signals are repeated, so one write can be announced once per member.
class ChannelGlobalScopeAdapter : public KestruneCore::IChannelLoadScope
{
    Q_OBJECT

public:
    ChannelGlobalScopeAdapter(std::initializer_list<KestruneCore::IChannelLoadScope*> scopes,
                              QObject* parent = nullptr);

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
    // The members keep their own records.
    void setData(const std::weak_ptr<KestruneCore::IChannelLoadScopeData>& data) override;

private:
    using Getter = bool (KestruneCore::IChannelLoadScope::*)() const;
    using Setter = void (KestruneCore::IChannelLoadScope::*)(bool);

    bool getValue(Getter getter) const;
    void setValue(Setter setter, bool value);

    const std::vector<KestruneCore::IChannelLoadScope*> m_scopes;
};

} // namespace UserInterface
