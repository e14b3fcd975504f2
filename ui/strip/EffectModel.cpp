/*
 * Serves a fixed list of effect facades to Qt views as a flat, one-role model, and gives direct
 * access by row.
 */
#include "ui/strip/EffectModel.h"

#include "ui/strip/Effect.h"

namespace UserInterface {

EffectModel::EffectModel(const QList<Effect*>& effects, QObject* parent)
    : QAbstractListModel(parent)
    , m_effects(effects)
{
}

int EffectModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a row of the list, and rows have no children.
    return parent.isValid() ? 0 : m_effects.size();
}

QVariant EffectModel::data(const QModelIndex& index, int role) const
{
    // Other roles, Qt::DisplayRole included, get an empty variant.
    if (!index.isValid() || role != ModelDataRole || index.row() < 0 || index.row() >= m_effects.size())
        return QVariant();
    Effect* effect = m_effects.at(index.row());
    if (!effect)
        return QVariant();
    // The static makes the registration run once, on the first call that finds an effect.
    static const int registered = qRegisterMetaType<Effect*>("UserInterface::Effect*");
    Q_UNUSED(registered)
    return QVariant::fromValue(effect);
}

Qt::ItemFlags EffectModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags base = QAbstractListModel::flags(index);
    // The invalid index stands for the list itself, so only there is the drop flag added.
    return index.isValid() ? base | Qt::ItemIsEditable : base | Qt::ItemIsDropEnabled;
}

QHash<int, QByteArray> EffectModel::roleNames() const
{
    return {{ModelDataRole, QByteArrayLiteral("modelData")}};
}

int EffectModel::count() const
{
    return rowCount();
}

Effect* EffectModel::itemAt(int row) const
{
    if (row < 0 || row >= m_effects.size())
        return nullptr;
    return m_effects.at(row);
}

} // namespace UserInterface
