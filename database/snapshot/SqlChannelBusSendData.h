/*
 * Keeps the identity of a send apart from its settings: the channel number, channel type and bus
 * id are const, while the gain, the switches, the position and the pan link sit in mapped
 * properties. The overrides serve the model through the data interface, and the plain key getters
 * serve the table mapping.
 */
#pragma once

#include "core/console/ChannelBusSendPosition.h"
#include "core/console/ChannelType.h"
#include "core/loading/IChannelBusSendData.h"
#include "database/snapshot/MappedSqlProperty.h"
#include "database/snapshot/SqlDataItem.h"
#include "database/snapshot/SqlTableMapping.h"

#include <QtGlobal>

namespace KestruneCore {
// Used here only as a template argument, so the full interface can stay out of this header.
class IChannelBusSend;
}

namespace KestruneDatabase {

// One row of table "ChannelBusSend": a channel's send to one bus in one snapshot.
class SqlChannelBusSendData : public Kestrune::Database::SqlDataItem<KestruneCore::IChannelBusSendData>
{
public:
    SqlChannelBusSendData(unsigned long long id, unsigned long long snapshotId, quint16 channelNumber,
                          KestruneCore::ChannelType channelType, quint16 busId);

    float gainInAuxMode() const override;
    void setGainInAuxMode(float gain) override;
    bool enabledInAuxMode() const override;
    void setEnabledInAuxMode(bool enabled) override;
    bool enabledInGroupMode() const override;
    void setEnabledInGroupMode(bool enabled) override;
    KestruneCore::ChannelBusSendPosition busSendPosition() const override;
    void setBusSendPosition(KestruneCore::ChannelBusSendPosition position) override;
    bool isPanLinked() const override;
    void setPanLinked(bool linked) override;

    quint16 channelNumber() const;
    KestruneCore::ChannelType channelType() const;
    quint16 busId() const;

    static Kestrune::Database::SqlTableMapping<SqlChannelBusSendData, KestruneCore::IChannelBusSend> createMappings();

private:
    // Const because these values identify the row: a send to another bus is another record, not an
    // edit of this one.
    const quint16 m_channelNumber;
    const KestruneCore::ChannelType m_channelType;
    const quint16 m_busId;
    // Each property receives this while the record is still being constructed. The SqlDataItem
    // base is complete by then, but the members declared further down are not.
    Kestrune::Database::MappedSqlProperty<float> m_gainInAuxMode{this, 0.0f};
    Kestrune::Database::MappedSqlProperty<bool> m_enabledInAuxMode{this, false};
    Kestrune::Database::MappedSqlProperty<bool> m_enabledInGroupMode{this, false};
    Kestrune::Database::MappedSqlProperty<KestruneCore::ChannelBusSendPosition> m_busSendPosition{
        this, KestruneCore::ChannelBusSendPosition::PreFade};
    Kestrune::Database::MappedSqlProperty<bool> m_panLinked{this, false};
};

} // namespace KestruneDatabase
