/*
 * Holds the load flags of one scope row and maps them to table columns. One array of atomics
 * stores them all, and the position in flagColumns ties together accessor, column name and SQL
 * placeholder, so a flag moved in the list must move in its accessors too. Getters go through
 * flag, setters through setFlag, which emits dataChanged only on a real change; the repository
 * connects that signal to an UPDATE of the whole row.
 */
#include "database/session/SqlChannelLoadScopeData.h"

#include "database/sqlite/SqLiteRow.h"
#include "database/sqlite/SqlQueryParameters.h"

namespace KestruneDatabase {

// The entries must number exactly FlagCount: missing ones would be null pointers, which the string
// building in bindValues cannot take. Rows are read and written under these spellings, so
// loadInputBalanceAndWitdthData has to stay as it is unless the table's column changes too.
const std::array<const char*, KestruneCore::IChannelLoadScopeData::FlagCount>& SqlChannelLoadScopeData::flagColumns()
{
    static const std::array<const char*, FlagCount> columns = {
        "loadChannelStereoData",
        "loadChannelInputRouteData",
        "loadChannelNameData",
        "loadChannelMuteData",
        "loadChannelGainData",
        "loadChannelOutputRouteData",
        "loadBusModeData",
        "loadControlGroupMemberData",
        "loadInputTrimData",
        "loadInputDelayData",
        "loadInputBalanceAndWitdthData",
        "loadValvoraData",
        "loadPreInsertData",
        "loadPostInsertData",
        "loadBusGroupSendData",
        "loadBusAuxSendData",
        "loadPanData",
        "loadFilterData",
        "loadEqualiserData",
        "loadMultibandDynamicsData",
        "loadKeyedDynamicsData"};
    return columns;
}

SqlChannelLoadScopeData::SqlChannelLoadScopeData(quint64 id, KestruneCore::ScopeType scopeType,
                                                 KestruneCore::ScopeChannelType channelType, quint16 channelNumber)
    : m_id(id)
    , m_scopeType(scopeType)
    , m_channelType(channelType)
    , m_channelNumber(channelNumber)
{
    // Written straight to the array, not through setFlag, so a new record announces nothing.
    for (std::atomic<bool>& value : m_flags)
        value = true;
}

SqlChannelLoadScopeData::SqlChannelLoadScopeData(const Kestrune::Database::SqLiteRow& row)
    : m_id(row.value<unsigned long long>("id"))
    , m_scopeType(row.value<KestruneCore::ScopeType>("scopeType"))
    , m_channelType(row.value<KestruneCore::ScopeChannelType>("channelType"))
    , m_channelNumber(row.value<unsigned short>("channelNumber"))
{
    // Looked up by name, so the column order that SELECT * delivers does not matter.
    for (int i = 0; i < FlagCount; ++i)
        m_flags[i] = row.value<bool>(flagColumns()[i]);
}

quint64 SqlChannelLoadScopeData::id() const
{
    return m_id;
}

void SqlChannelLoadScopeData::bindValues(Kestrune::Database::SqlQueryParameters& parameters) const
{
    // The INSERT stores the id, while the UPDATE uses it only in its WHERE clause.
    parameters.bind<unsigned long long>(":id", m_id);
    parameters.bind(":scopeType", m_scopeType);
    parameters.bind(":channelType", m_channelType);
    parameters.bind<unsigned short>(":channelNumber", m_channelNumber);
    // Entry 16, loadPanData, is bound as :loadPanData, the placeholder that insertStatement and
    // updateStatement derive from the same list.
    for (int i = 0; i < FlagCount; ++i)
        parameters.bind<bool>(std::string(":") + flagColumns()[i], m_flags[i].load());
}

KestruneCore::ScopeType SqlChannelLoadScopeData::scopeType() const
{
    return m_scopeType;
}

KestruneCore::ScopeChannelType SqlChannelLoadScopeData::channelType() const
{
    return m_channelType;
}

quint16 SqlChannelLoadScopeData::channelNumber() const
{
    return m_channelNumber;
}

// The number is the flag's position in flagColumns, here the first entry; getter and setter of a
// flag must use the same one.
bool SqlChannelLoadScopeData::loadChannelStereoData() const
{
    return flag(0);
}

void SqlChannelLoadScopeData::setLoadChannelStereoData(bool load)
{
    setFlag(0, load);
}

bool SqlChannelLoadScopeData::loadChannelInputRouteData() const
{
    return flag(1);
}

void SqlChannelLoadScopeData::setLoadChannelInputRouteData(bool load)
{
    setFlag(1, load);
}

bool SqlChannelLoadScopeData::loadChannelNameData() const
{
    return flag(2);
}

void SqlChannelLoadScopeData::setLoadChannelNameData(bool load)
{
    setFlag(2, load);
}

bool SqlChannelLoadScopeData::loadChannelMuteData() const
{
    return flag(3);
}

void SqlChannelLoadScopeData::setLoadChannelMuteData(bool load)
{
    setFlag(3, load);
}

bool SqlChannelLoadScopeData::loadChannelGainData() const
{
    return flag(4);
}

void SqlChannelLoadScopeData::setLoadChannelGainData(bool load)
{
    setFlag(4, load);
}

bool SqlChannelLoadScopeData::loadChannelOutputRouteData() const
{
    return flag(5);
}

void SqlChannelLoadScopeData::setLoadChannelOutputRouteData(bool load)
{
    setFlag(5, load);
}

bool SqlChannelLoadScopeData::loadBusModeData() const
{
    return flag(6);
}

void SqlChannelLoadScopeData::setLoadBusModeData(bool load)
{
    setFlag(6, load);
}

bool SqlChannelLoadScopeData::loadControlGroupMemberData() const
{
    return flag(7);
}

void SqlChannelLoadScopeData::setLoadControlGroupMemberData(bool load)
{
    setFlag(7, load);
}

bool SqlChannelLoadScopeData::loadInputTrimData() const
{
    return flag(8);
}

void SqlChannelLoadScopeData::setLoadInputTrimData(bool load)
{
    setFlag(8, load);
}

bool SqlChannelLoadScopeData::loadInputDelayData() const
{
    return flag(9);
}

void SqlChannelLoadScopeData::setLoadInputDelayData(bool load)
{
    setFlag(9, load);
}

bool SqlChannelLoadScopeData::loadInputBalanceAndWitdthData() const
{
    return flag(10);
}

void SqlChannelLoadScopeData::setLoadInputBalanceAndWitdthData(bool load)
{
    setFlag(10, load);
}

bool SqlChannelLoadScopeData::loadValvoraData() const
{
    return flag(11);
}

void SqlChannelLoadScopeData::setLoadValvoraData(bool load)
{
    setFlag(11, load);
}

bool SqlChannelLoadScopeData::loadPreInsertData() const
{
    return flag(12);
}

void SqlChannelLoadScopeData::setLoadPreInsertData(bool load)
{
    setFlag(12, load);
}

bool SqlChannelLoadScopeData::loadPostInsertData() const
{
    return flag(13);
}

void SqlChannelLoadScopeData::setLoadPostInsertData(bool load)
{
    setFlag(13, load);
}

bool SqlChannelLoadScopeData::loadBusGroupSendData() const
{
    return flag(14);
}

void SqlChannelLoadScopeData::setLoadBusGroupSendData(bool load)
{
    setFlag(14, load);
}

bool SqlChannelLoadScopeData::loadBusAuxSendData() const
{
    return flag(15);
}

void SqlChannelLoadScopeData::setLoadBusAuxSendData(bool load)
{
    setFlag(15, load);
}

bool SqlChannelLoadScopeData::loadPanData() const
{
    return flag(16);
}

void SqlChannelLoadScopeData::setLoadPanData(bool load)
{
    setFlag(16, load);
}

bool SqlChannelLoadScopeData::loadFilterData() const
{
    return flag(17);
}

void SqlChannelLoadScopeData::setLoadFilterData(bool load)
{
    setFlag(17, load);
}

bool SqlChannelLoadScopeData::loadEqualiserData() const
{
    return flag(18);
}

void SqlChannelLoadScopeData::setLoadEqualiserData(bool load)
{
    setFlag(18, load);
}

bool SqlChannelLoadScopeData::loadMultibandDynamicsData() const
{
    return flag(19);
}

void SqlChannelLoadScopeData::setLoadMultibandDynamicsData(bool load)
{
    setFlag(19, load);
}

// The last position, 20, needs FlagCount to be at least 21, for neither flag nor setFlag checks
// the range.
bool SqlChannelLoadScopeData::loadKeyedDynamicsData() const
{
    return flag(20);
}

void SqlChannelLoadScopeData::setLoadKeyedDynamicsData(bool load)
{
    setFlag(20, load);
}

// Each flag is read atomically by itself, so flags read one after the other need not form one
// snapshot.
bool SqlChannelLoadScopeData::flag(int index) const
{
    return m_flags[index].load();
}

// The repository's connection is direct, so the UPDATE is queued on the calling thread before this
// returns.
void SqlChannelLoadScopeData::setFlag(int index, bool load)
{
    // exchange stores the new value and returns the old one in a single step, so of two threads
    // switching the same flag off at once only one sees true and emits. Setting false on a true
    // flag returns true and emits; setting false again returns false and stays silent.
    if (m_flags[index].exchange(load) != load)
        emit dataChanged();
}

} // namespace KestruneDatabase
