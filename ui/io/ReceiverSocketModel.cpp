/*
 * Filters a fixed list of receiver facades down to the enabled ones and translates between the
 * filtered rows that views see and the rows of the source list. Both lookups go through the source
 * model, so a row number is only meaningful on the side it came from.
 */
#include "ui/io/ReceiverSocketModel.h"

#include "ui/io/ReceiverSocketModelSource.h"

namespace UserInterface {

ReceiverSocketModel::ReceiverSocketModel(const QList<ReceiverSocket*>& sockets, QObject* parent)
    : SocketModelBase(parent)
    , m_source(new ReceiverSocketModelSource(sockets, parent))
{
    for (ReceiverSocket* socket : sockets)
        connect(socket, &ReceiverSocket::enabledChanged, this, &ReceiverSocketModel::invalidateFilter);
    setSourceModel(m_source);
}

int ReceiverSocketModel::indexOf(AbstractSocket* socket) const
{
    const int sourceRow = m_source->SocketListModel<ReceiverSocket>::indexOf(qobject_cast<ReceiverSocket*>(socket));
    if (sourceRow < 0)
        return -1;
    // A disabled socket has a source row but no filtered one; the mapping then yields an invalid
    // index, whose row is -1.
    return mapFromSource(m_source->index(sourceRow, 0)).row();
}

AbstractSocket* ReceiverSocketModel::itemAt(int index) const
{
    const QModelIndex source = mapToSource(this->index(index, 0));
    return m_source->SocketListModel<ReceiverSocket>::itemAt(source.isValid() ? source.row() : -1);
}

bool ReceiverSocketModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    const ReceiverSocket* socket = m_source->SocketListModel<ReceiverSocket>::itemAt(sourceRow);
    return socket && socket->enabled();
}

} // namespace UserInterface
