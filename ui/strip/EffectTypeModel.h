#pragma once

#include "core/effects/EffectType.h"
#include "ui/strip/Effect.h"

#include <QAbstractListModel>
#include <QString>

#include <array>

namespace UserInterface {

// The catalogue of effect types the type picker offers, in the picker's order. The types
// not offered stand at the end of the table and are never shown.
class EffectTypeModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles
    {
        EffectTypeNameRole = Qt::UserRole + 1,
        EffectTypeRole,
        EffectGroupRole,
    };

    struct EffectTypeInfo
    {
        bool available;
        KestruneCore::EffectType type;
        Effect::EffectGroupType group;
        QString name;
    };

    static constexpr std::size_t EntryCount = 32;

    explicit EffectTypeModel(QObject* parent = nullptr);

    // The number of offered types.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    std::array<EffectTypeInfo, EntryCount> m_entries;
};

} // namespace UserInterface
