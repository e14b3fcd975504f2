/*
 * Declares a scope record made of a fixed identity and a set of flags that may change at any time.
 * Id, scope type, channel type and channel number are const, which lets the repository file the
 * record under a key built from the last three. The flag accessors are thin wrappers over two
 * private helpers, and changes are announced through a signal inherited from the base class.
 */
#pragma once

#include "core/session/IChannelLoadScopeData.h"

#include <array>
#include <atomic>

namespace Kestrune::Database {
class SqLiteRow;
class SqlQueryParameters;
}

namespace KestruneDatabase {

// One row of table ChannelLoadScope. Flags are read by recall workers while the GUI
// thread sets them, so each is atomic.
class SqlChannelLoadScopeData : public KestruneCore::IChannelLoadScopeData
{
    Q_OBJECT

public:
    // Column names of the flags, in their order.
    static const std::array<const char*, FlagCount>& flagColumns();

    // A new record with every flag on.
    SqlChannelLoadScopeData(quint64 id, KestruneCore::ScopeType scopeType, KestruneCore::ScopeChannelType channelType,
                            quint16 channelNumber);
    // Expects the four identity columns and one column per entry of flagColumns in the row.
    explicit SqlChannelLoadScopeData(const Kestrune::Database::SqLiteRow& row);

    quint64 id() const;
    // Binds the four identity values and then every flag, which must agree with the repository's
    // kColumnCount and its generated statements.
    void bindValues(Kestrune::Database::SqlQueryParameters& parameters) const;

    KestruneCore::ScopeType scopeType() const override;
    KestruneCore::ScopeChannelType channelType() const override;
    quint16 channelNumber() const override;

    // Each getter and setter pair shares one array position, given as a literal in the definitions
    // and counted in the order of flagColumns.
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

private:
    // The index must lie between 0 and FlagCount - 1; it is not checked.
    bool flag(int index) const;
    void setFlag(int index, bool load);

    const quint64 m_id;
    // This and the next two make up scopeKey; if one could change, the index would keep the record
    // under an outdated key.
    const KestruneCore::ScopeType m_scopeType;
    const KestruneCore::ScopeChannelType m_channelType;
    const quint16 m_channelNumber;
    // Has no initializer here; both constructors set every element.
    std::array<std::atomic<bool>, FlagCount> m_flags;
};

} // namespace KestruneDatabase
