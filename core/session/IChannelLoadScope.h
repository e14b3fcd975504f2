/*
 * Defines the interface through which a recall asks, and a user interface edits, which aspects of
 * a channel may be loaded. Each aspect has a getter, a setter and a change signal that belong
 * together, and setData() supplies the record behind them. GlobalScope hands out five objects of
 * this type, one for each kind of channel.
 */
#pragma once

#include <QObject>

#include <memory>

namespace KestruneCore {

// A forward declaration is enough, since this header only names the type inside a weak_ptr
// reference.
class IChannelLoadScopeData;

// The recall flags of one channel (its safe) or of one kind of channel (a part of the
// global scope): which of its stored aspects a recall may load. A view over the stored
// record: every flag reads true until a record is attached.
class IChannelLoadScope : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IChannelLoadScope() override = default;

    // True lets the recall load the aspect and false holds it back. The setters take the same
    // sense, so a value read from a getter can be passed to its setter unchanged.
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
    // The spelling of this name is repeated in the setter and the signal, so a rename has to cover
    // all three and their implementers and callers.
    virtual bool loadInputBalanceAndWitdthData() const = 0;
    virtual void setLoadInputBalanceAndWitdthData(bool load) = 0;
    virtual bool loadValvoraData() const = 0;
    virtual void setLoadValvoraData(bool load) = 0;
    virtual bool loadPreInsertData() const = 0;
    virtual void setLoadPreInsertData(bool load) = 0;
    virtual bool loadPostInsertData() const = 0;
    virtual void setLoadPostInsertData(bool load) = 0;
    // Sends to groups and sends to auxes have separate flags, so one sort can be held back while
    // the other is loaded.
    virtual bool loadBusGroupSendData() const = 0;
    virtual void setLoadBusGroupSendData(bool load) = 0;
    virtual bool loadBusAuxSendData() const = 0;
    virtual void setLoadBusAuxSendData(bool load) = 0;
    virtual bool loadPanData() const = 0;
    virtual void setLoadPanData(bool load) = 0;
    virtual bool loadFilterData() const = 0;
    virtual void setLoadFilterData(bool load) = 0;
    virtual bool loadEqualiserData() const = 0;
    virtual void setLoadEqualiserData(bool load) = 0;
    virtual bool loadMultibandDynamicsData() const = 0;
    virtual void setLoadMultibandDynamicsData(bool load) = 0;
    virtual bool loadKeyedDynamicsData() const = 0;
    virtual void setLoadKeyedDynamicsData(bool load) = 0;
    // Attaches the record that the flags are read from. It is passed as a weak pointer, so handing
    // it over does not by itself make this scope an owner, and an implementer must lock it before
    // use.
    virtual void setData(const std::weak_ptr<IChannelLoadScopeData>& data) = 0;

signals:
    // The signals carry no value, so a listener calls the matching getter to learn the new state.
    // Their bodies are generated by Qt's moc; an implementer emits them and does not define them
    // again.
    void loadChannelStereoDataChanged();
    void loadChannelInputRouteDataChanged();
    void loadChannelNameDataChanged();
    void loadChannelMuteDataChanged();
    void loadChannelGainDataChanged();
    void loadChannelOutputRouteDataChanged();
    void loadBusModeDataChanged();
    void loadControlGroupMemberDataChanged();
    void loadInputTrimDataChanged();
    void loadInputDelayDataChanged();
    void loadInputBalanceAndWitdthDataChanged();
    void loadValvoraDataChanged();
    void loadPreInsertDataChanged();
    void loadPostInsertDataChanged();
    void loadBusGroupSendDataChanged();
    void loadBusAuxSendDataChanged();
    void loadPanDataChanged();
    void loadFilterDataChanged();
    void loadEqualiserDataChanged();
    void loadMultibandDynamicsDataChanged();
    void loadKeyedDynamicsDataChanged();
};

} // namespace KestruneCore
