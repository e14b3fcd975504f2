#pragma once

#include "ui/io/SocketModelBase.h"

#include <QList>

namespace UserInterface {

class ReceiverSocket;
class ReceiverSocketModelSource;

// The enabled receivers of one card; a socket reappears as soon as it is enabled again.
class ReceiverSocketModel : public Kestrune::UI::SocketModelBase
{
    Q_OBJECT

public:
    ReceiverSocketModel(const QList<ReceiverSocket*>& sockets, QObject* parent = nullptr);

    int indexOf(UserInterface::AbstractSocket* socket) const override;
    UserInterface::AbstractSocket* itemAt(int index) const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    ReceiverSocketModelSource* m_source;
};

} // namespace UserInterface
