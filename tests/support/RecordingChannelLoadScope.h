/*
 * Logs the load flags that code under test sets while the real ChannelLoadScope still handles
 * them. Each override writes its own name and value to calls and then forwards to the base setter,
 * so the log shows what was asked, not whether the base accepted it. The constructor chosen
 * decides whether a data record stands behind the base. Tests read calls for the requests and
 * record for the stored result.
 */
#pragma once

#include "core/session/ChannelLoadScope.h"
#include "tests/support/FakeChannelLoadScopeData.h"

#include <QList>
#include <QStringList>

#include <memory>

// A channel load scope that logs every setter call ("setLoadFilterData(true)") and keeps
// every group-send flag it is given. Built without a kind it behaves as an unattached
// scope (reads true, ignores writes); built for a kind it stores its flags in a record of
// its own and refuses, as the real scope does, the flags that kind of channel lacks.
class RecordingChannelLoadScope : public KestruneCore::ChannelLoadScope
{
    Q_OBJECT

public:
    // Leaves record null and does not call setData, so only the log and busGroupSendData show what
    // was set.
    explicit RecordingChannelLoadScope(QObject* parent = nullptr)
        : ChannelLoadScope(KestruneCore::ScopeChannelType::Other, parent)
    {
    }

    // The same kind goes to the base and to the record, so the two describe the same type of
    // channel.
    explicit RecordingChannelLoadScope(KestruneCore::ScopeChannelType kind, QObject* parent = nullptr)
        : ChannelLoadScope(kind, parent)
        , record(std::make_shared<FakeChannelLoadScopeData>(KestruneCore::ScopeType::Global, kind))
    {
        // Has to run in the body: record is a member and exists only once the base constructor is
        // done. The base is given the same shared record that tests read.
        setData(record);
    }

    void setLoadChannelStereoData(bool load) override
    {
        // Logged before forwarding, so anything the base setter sets off in turn is listed after
        // the call that caused it. The forwarding call has to name ChannelLoadScope; without that
        // it would enter this override again without end.
        log("setLoadChannelStereoData", load);
        ChannelLoadScope::setLoadChannelStereoData(load);
    }
    void setLoadChannelInputRouteData(bool load) override
    {
        log("setLoadChannelInputRouteData", load);
        ChannelLoadScope::setLoadChannelInputRouteData(load);
    }
    void setLoadChannelNameData(bool load) override
    {
        log("setLoadChannelNameData", load);
        ChannelLoadScope::setLoadChannelNameData(load);
    }
    void setLoadChannelMuteData(bool load) override
    {
        log("setLoadChannelMuteData", load);
        ChannelLoadScope::setLoadChannelMuteData(load);
    }
    void setLoadChannelGainData(bool load) override
    {
        log("setLoadChannelGainData", load);
        ChannelLoadScope::setLoadChannelGainData(load);
    }
    void setLoadChannelOutputRouteData(bool load) override
    {
        log("setLoadChannelOutputRouteData", load);
        ChannelLoadScope::setLoadChannelOutputRouteData(load);
    }
    void setLoadBusModeData(bool load) override
    {
        log("setLoadBusModeData", load);
        ChannelLoadScope::setLoadBusModeData(load);
    }
    void setLoadControlGroupMemberData(bool load) override
    {
        log("setLoadControlGroupMemberData", load);
        ChannelLoadScope::setLoadControlGroupMemberData(load);
    }
    void setLoadInputTrimData(bool load) override
    {
        log("setLoadInputTrimData", load);
        ChannelLoadScope::setLoadInputTrimData(load);
    }
    void setLoadInputDelayData(bool load) override
    {
        log("setLoadInputDelayData", load);
        ChannelLoadScope::setLoadInputDelayData(load);
    }
    void setLoadInputBalanceAndWitdthData(bool load) override
    {
        // The spelling follows the name of the overridden method, and expected strings in tests
        // have to use the same one.
        log("setLoadInputBalanceAndWitdthData", load);
        ChannelLoadScope::setLoadInputBalanceAndWitdthData(load);
    }
    void setLoadValvoraData(bool load) override
    {
        log("setLoadValvoraData", load);
        ChannelLoadScope::setLoadValvoraData(load);
    }
    void setLoadPreInsertData(bool load) override
    {
        log("setLoadPreInsertData", load);
        ChannelLoadScope::setLoadPreInsertData(load);
    }
    void setLoadPostInsertData(bool load) override
    {
        log("setLoadPostInsertData", load);
        ChannelLoadScope::setLoadPostInsertData(load);
    }
    void setLoadBusGroupSendData(bool load) override
    {
        // This flag is also kept as a bool: calls with true and then false leave {true, false}
        // here besides their two log lines.
        busGroupSendData << load;
        log("setLoadBusGroupSendData", load);
        ChannelLoadScope::setLoadBusGroupSendData(load);
    }
    void setLoadBusAuxSendData(bool load) override
    {
        log("setLoadBusAuxSendData", load);
        ChannelLoadScope::setLoadBusAuxSendData(load);
    }
    void setLoadPanData(bool load) override
    {
        log("setLoadPanData", load);
        ChannelLoadScope::setLoadPanData(load);
    }
    void setLoadFilterData(bool load) override
    {
        log("setLoadFilterData", load);
        ChannelLoadScope::setLoadFilterData(load);
    }
    void setLoadEqualiserData(bool load) override
    {
        log("setLoadEqualiserData", load);
        ChannelLoadScope::setLoadEqualiserData(load);
    }
    void setLoadMultibandDynamicsData(bool load) override
    {
        log("setLoadMultibandDynamicsData", load);
        ChannelLoadScope::setLoadMultibandDynamicsData(load);
    }
    void setLoadKeyedDynamicsData(bool load) override
    {
        log("setLoadKeyedDynamicsData", load);
        ChannelLoadScope::setLoadKeyedDynamicsData(load);
    }

    // Holds repeats as well, and flags the base went on to refuse, since it is filled before
    // forwarding.
    QList<bool> busGroupSendData;
    // One order across the overridden setters; a further base setter shows up here only once it is
    // overridden in the same way.
    QStringList calls;
    // The stored flags of a scope built for a kind; null otherwise.
    std::shared_ptr<FakeChannelLoadScopeData> record;

private:
    void log(const char* setter, bool load)
    {
        // The two-argument form of arg fills both places in one pass, so the setter text is not
        // searched for place markers: "setLoadPanData" and false give "setLoadPanData(false)".
        calls << QStringLiteral("%1(%2)").arg(QLatin1String(setter), load ? QStringLiteral("true")
                                                                          : QStringLiteral("false"));
    }
};
