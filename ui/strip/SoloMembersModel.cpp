/*
 * Keeps a list of the strips that are soloed on one bus. Callers report a strip after its solo
 * flag or target changes, and the model reads both from the strip to decide whether it belongs.
 * Repeated reports do no harm, since a strip is neither added twice nor removed when absent.
 */
#include "ui/strip/SoloMembersModel.h"

namespace UserInterface {

SoloMembersModel::SoloMembersModel(const QList<ISoloable*>& soloables, ISoloable::SoloBus soloBus, QObject* parent)
    : QAbstractListModel(parent)
    , m_soloables(soloables)
    , m_soloBus(soloBus)
{
}

ISoloable::SoloBus SoloMembersModel::soloBus() const
{
    return m_soloBus;
}

void SoloMembersModel::updateModelForMember(ISoloable* member)
{
    if (!member)
        return;
    if (!member->soloEnabled()) {
        hide(member);
        return;
    }
    const ISoloable::SoloBus target = member->soloTargetBus();
    if (target == ISoloable::Solo1AndSolo2 || target == m_soloBus) {
        // A strip already shown keeps its place, for instance when its target widens from this bus
        // to both.
        if (m_visibleMembers.contains(member))
            return;
        const int row = m_visibleMembers.size();
        // Views need the row number before the list changes. With three strips shown, the new one
        // becomes row 3.
        beginInsertRows(QModelIndex(), row, row);
        m_visibleMembers.append(member);
        endInsertRows();
        return;
    }
    hide(member);
}

// Later rows move up and keep their order. A strip that is soloed again afterwards joins at the
// end.
void SoloMembersModel::hide(ISoloable* member)
{
    const int row = m_visibleMembers.indexOf(member);
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_visibleMembers.removeAt(row);
    endRemoveRows();
}

int SoloMembersModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_visibleMembers.size();
}

QVariant SoloMembersModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != ModelDataRole || index.row() < 0 || index.row() >= m_visibleMembers.size())
        return QVariant();
    return QVariant::fromValue(m_visibleMembers.at(index.row()));
}

QHash<int, QByteArray> SoloMembersModel::roleNames() const
{
    // Delegates reach the strip by this exact lower-case name.
    return {{ModelDataRole, QByteArrayLiteral("modeldata")}};
}

} // namespace UserInterface
