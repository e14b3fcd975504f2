#pragma once

#include "core/io/CardType.h"
#include "core/io/DeviceType.h"

#include <QAbstractListModel>

#include <array>
#include <vector>

namespace Kestrune::UI {

class CardOptionModel;

// The card slots of the stage rack emulated behind a MADI card, one row per slot, laid out
// by rack type. The choices made in the rows are lost when the rack type changes.
class RackModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // Positions of cards in the largest rack.
    static constexpr std::size_t RackCardPositions = 14;

    enum Roles
    {
        CardNameRole = Qt::UserRole + 1,
        HasCardOptionsRole,
        CardOptionsRole,
        CardNumberRole,
        SelectedCardIndexRole,
    };

    explicit RackModel(QObject* parent = nullptr);
    ~RackModel() override;

    Kestrune::Core::DeviceType rackType() const;
    // The stage racks (StageboxK1 to StageboxK6) get their layout; any other type empties
    // the model. The same type again changes nothing.
    void setRackType(Kestrune::Core::DeviceType type);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QHash<int, QByteArray> roleNames() const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Only "selectedCardIndex" is written.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The chosen card of each rack position; None where no row has that position.
    std::array<Kestrune::Core::CardType, RackCardPositions> rackCards() const;

signals:
    void rackTypeChanged();

private:
    void appendLayout(Kestrune::Core::DeviceType type);
    CardOptionModel* row(const QModelIndex& index) const;

    Kestrune::Core::DeviceType m_rackType = Kestrune::Core::DeviceType::None;
    std::vector<CardOptionModel*> m_rows;
};

} // namespace Kestrune::UI
