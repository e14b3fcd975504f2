/*
 * Declares the abstract record that tells a recall which parts of a channel it may load. Three
 * getters say which record it is, and each aspect has a getter and setter pair in which true lets
 * the recall through. The channel scope repository hands records out as weak pointers, so a holder
 * locks one before use and copes with it being gone.
 */
#pragma once

#include "core/session/ScopeChannelType.h"
#include "core/session/ScopeType.h"

#include <QObject>
#include <QtGlobal>

namespace KestruneCore {

// The stored recall flags of one channel (a safe) or of a kind of channel (the global
// record): which stored aspects a recall may load. A setter stores a different value and
// announces it with dataChanged, which has the row written.
class IChannelLoadScopeData : public QObject
{
    Q_OBJECT

public:
    // Matches the getter and setter pairs below, from stereo to keyed dynamics. The compiler does
    // not compare the two, so a new flag needs both its pair and a higher count.
    static constexpr int FlagCount = 21;

    using QObject::QObject;
    ~IChannelLoadScopeData() override = default;

    virtual ScopeType scopeType() const = 0;
    virtual ScopeChannelType channelType() const = 0;
    // 0 in the global record of a channel kind, so the number identifies a record only together
    // with scopeType and channelType.
    virtual quint16 channelNumber() const = 0;

    virtual bool loadChannelStereoData() const = 0;
    virtual void setLoadChannelStereoData(bool load) = 0;
    virtual bool loadChannelInputRouteData() const = 0;
    virtual void setLoadChannelInputRouteData(bool load) = 0;
    virtual bool loadChannelNameData() const = 0;
    virtual void setLoadChannelNameData(bool load) = 0;
    virtual bool loadChannelMuteData() const = 0;
    virtual void setLoadChannelMuteData(bool load) = 0;
    virtual bool loadChannelGainData() const = 0;
    virtual void setLoadChannelGainData(bool load) = 0;
    virtual bool loadChannelOutputRouteData() const = 0;
    virtual void setLoadChannelOutputRouteData(bool load) = 0;
    virtual bool loadBusModeData() const = 0;
    virtual void setLoadBusModeData(bool load) = 0;
    virtual bool loadControlGroupMemberData() const = 0;
    virtual void setLoadControlGroupMemberData(bool load) = 0;
    virtual bool loadInputTrimData() const = 0;
    virtual void setLoadInputTrimData(bool load) = 0;
    virtual bool loadInputDelayData() const = 0;
    virtual void setLoadInputDelayData(bool load) = 0;
    virtual bool loadInputBalanceAndWitdthData() const = 0;
    virtual void setLoadInputBalanceAndWitdthData(bool load) = 0;
    virtual bool loadValvoraData() const = 0;
    virtual void setLoadValvoraData(bool load) = 0;
    virtual bool loadPreInsertData() const = 0;
    virtual void setLoadPreInsertData(bool load) = 0;
    virtual bool loadPostInsertData() const = 0;
    virtual void setLoadPostInsertData(bool load) = 0;
    // Belongs to the sending channel, not the bus: a send into a group-mode bus follows this flag,
    // one into an aux-mode bus the aux flag below.
    virtual bool loadBusGroupSendData() const = 0;
    virtual void setLoadBusGroupSendData(bool load) = 0;
    virtual bool loadBusAuxSendData() const = 0;
    virtual void setLoadBusAuxSendData(bool load) = 0;
    virtual bool loadPanData() const = 0;
    virtual void setLoadPanData(bool load) = 0;
    // Covers the equaliser's filter pair only; the filter pairs of the dynamics processors follow
    // the multiband and keyed flags.
    virtual bool loadFilterData() const = 0;
    virtual void setLoadFilterData(bool load) = 0;
    virtual bool loadEqualiserData() const = 0;
    virtual void setLoadEqualiserData(bool load) = 0;
    virtual bool loadMultibandDynamicsData() const = 0;
    virtual void setLoadMultibandDynamicsData(bool load) = 0;
    virtual bool loadKeyedDynamicsData() const = 0;
    virtual void setLoadKeyedDynamicsData(bool load) = 0;

signals:
    // Carries no argument, so a listener cannot tell which flag changed and has to read the record
    // again.
    void dataChanged();
};

} // namespace KestruneCore
