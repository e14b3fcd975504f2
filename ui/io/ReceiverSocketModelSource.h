#pragma once

#include "ui/io/ReceiverSocket.h"
#include "ui/io/SocketListModel.h"

namespace UserInterface {

// The receivers of one card, unfiltered.
class ReceiverSocketModelSource : public SocketListModel<ReceiverSocket>
{
    Q_OBJECT

public:
    ReceiverSocketModelSource(const QList<ReceiverSocket*>& sockets, QObject* parent = nullptr);
};

} // namespace UserInterface
