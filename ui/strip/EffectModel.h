#pragma once

#include <QAbstractListModel>
#include <QList>

namespace UserInterface {

class Effect;

// The session's effect slots in slot order. It owns none of them; the list never changes.
class EffectModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count CONSTANT)

public:
    static constexpr int ModelDataRole = Qt::UserRole + 1;

    EffectModel(const QList<Effect*>& effects, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const;
    // Null out of range.
    Q_INVOKABLE UserInterface::Effect* itemAt(int row) const;

private:
    const QList<Effect*> m_effects;
};

} // namespace UserInterface
