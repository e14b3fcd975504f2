/*
 * Shows the enabled subset of a fixed sender list: the source model keeps every socket, the filter
 * asks each for its enabled state, and a change of that state reruns the filter.
 */
#include "ui/io/SenderSocketModel.h"

#include "ui/io/SenderSocketModelSource.h"

namespace UserInterface {

SenderSocketModel::SenderSocketModel(const QList<SenderSocket*>& sockets, QObject* parent)
    : SocketModelBase(parent)
    , m_source(new SenderSocketModelSource(sockets, parent))
{
    for (SenderSocket* socket : sockets)
        connect(socket, &SenderSocket::enabledChanged, this, &SenderSocketModel::invalidateFilter);
    setSourceModel(m_source);
}

int SenderSocketModel::indexOf(AbstractSocket* socket) const
{
    const int sourceRow = m_source->SocketListModel<SenderSocket>::indexOf(qobject_cast<SenderSocket*>(socket));
    if (sourceRow < 0)
        return -1;
    return mapFromSource(m_source->index(sourceRow, 0)).row();
}

AbstractSocket* SenderSocketModel::itemAt(int index) const
{
    // With sockets A, B, C and B disabled, row 1 here maps to source row 2 and returns C; a row
    // out of range becomes -1, for which the source returns null.
    const QModelIndex source = mapToSource(this->index(index, 0));
    return m_source->SocketListModel<SenderSocket>::itemAt(source.isValid() ? source.row() : -1);
}

bool SenderSocketModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    const SenderSocket* socket = m_source->SocketListModel<SenderSocket>::itemAt(sourceRow);
    return socket && socket->enabled();
}

} // namespace UserInterface
