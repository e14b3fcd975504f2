#pragma once

#include "ui/io/SocketModelBase.h"

#include <QList>

namespace UserInterface {

class SenderSocket;
class SenderSocketModelSource;

// The enabled senders of one card; a socket reappears as soon as it is enabled again.
class SenderSocketModel : public Kestrune::UI::SocketModelBase
{
    Q_OBJECT

public:
    SenderSocketModel(const QList<SenderSocket*>& sockets, QObject* parent = nullptr);

    int indexOf(UserInterface::AbstractSocket* socket) const override;
    UserInterface::AbstractSocket* itemAt(int index) const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    SenderSocketModelSource* m_source;
};

} // namespace UserInterface
