/*
 * Passes the receiver list on to the list model, which does all the work.
 */
#include "ui/io/ReceiverSocketModelSource.h"

namespace UserInterface {

ReceiverSocketModelSource::ReceiverSocketModelSource(const QList<ReceiverSocket*>& sockets, QObject* parent)
    : SocketListModel<ReceiverSocket>(sockets, parent)
{
}

} // namespace UserInterface
