/*
 * Declares an observable table row: its identity is fixed at construction, while three placement
 * numbers change through setters that end in one shared signal.
 */
#pragma once

#include "database/session/IUiChannelData.h"

#include <QObject>

namespace Kestrune::Database {
class SqLiteRow;
class SqlQueryParameters;
}

namespace KestruneDatabase {

// One row of table UiChannels; used on the GUI thread only.
class SqlUiChannelData : public QObject, public IUiChannelData
{
    Q_OBJECT

public:
    // Also what a new record's row holds when nothing sets another value before the INSERT.
    static constexpr int Unplaced = -1;

    // A new placement, unplaced.
    SqlUiChannelData(quint64 id, quint16 channelNumber, KestruneCore::ChannelType channelType);
    explicit SqlUiChannelData(const Kestrune::Database::SqLiteRow& row);

    quint64 id() const;
    void bindValues(Kestrune::Database::SqlQueryParameters& parameters) const;

    quint16 channelNumber() const override;
    KestruneCore::ChannelType channelType() const override;
    int indexInBank() const override;
    void setIndexInBank(int index) override;
    int pinnedIndex() const override;
    void setPinnedIndex(int index) override;
    int assignedBankNumber() const override;
    void setAssignedBankNumber(int number) override;

signals:
    // Carries no field name, so a receiver has to treat the whole record as changed.
    void dataChanged();

private:
    void store(int& field, int value);

    const quint64 m_id;
    // The repository looks a record up by number and type together, so neither may change during
    // the record's life.
    const quint16 m_channelNumber;
    const KestruneCore::ChannelType m_channelType;
    int m_indexInBank = Unplaced;
    int m_pinnedIndex = Unplaced;
    int m_assignedBankNumber = Unplaced;
};

} // namespace KestruneDatabase
