/*
 * Exposes a fixed list of ports to QML, one row each under a single role, and turns a port's
 * content change into a change of its row.
 */
#include "ui/io/PortModel.h"

namespace UserInterface {

PortModel::PortModel(std::vector<Port*> ports, QObject* parent)
    : QAbstractListModel(parent)
    , m_ports(std::move(ports))
{
    for (std::size_t row = 0; row < m_ports.size(); ++row) {
        // Capturing the row number is sound only because ports are never added, removed or
        // reordered after construction.
        connect(m_ports[row], &Port::portContentsChanged, this, [this, row] {
            const QModelIndex changed = index(static_cast<int>(row), 0);
            emit dataChanged(changed, changed);
        });
    }
}

int PortModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_ports.size());
}

QVariant PortModel::data(const QModelIndex& index, int role) const
{
    // An invalid index has row -1, for which portAt returns null, so it ends as an empty QVariant.
    Port* port = portAt(index.row());
    if (role != PortRole || index.column() < 0 || !port)
        return QVariant();
    return QVariant::fromValue(port);
}

QHash<int, QByteArray> PortModel::roleNames() const
{
    return {{PortRole, "port"}};
}

int PortModel::count() const
{
    return rowCount();
}

Port* PortModel::portAt(int index) const
{
    return index >= 0 && index < count() ? m_ports[static_cast<std::size_t>(index)] : nullptr;
}

} // namespace UserInterface
