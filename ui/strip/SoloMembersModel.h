#pragma once

#include "ui/strip/ISoloable.h"

#include <QAbstractListModel>
#include <QList>

namespace UserInterface {

// The soloed strips heard on one solo bus, in the order in which they became soloed there.
class SoloMembersModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles
    {
        ModelDataRole = Qt::UserRole + 1
    };

    SoloMembersModel(const QList<ISoloable*>& soloables, ISoloable::SoloBus soloBus, QObject* parent = nullptr);

    ISoloable::SoloBus soloBus() const;
    // Shows the strip when it is soloed on this bus (or on both), hides it otherwise.
    void updateModelForMember(ISoloable* member);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    void hide(ISoloable* member);

    const QList<ISoloable*> m_soloables;
    QList<ISoloable*> m_visibleMembers;
    const ISoloable::SoloBus m_soloBus;
};

} // namespace UserInterface
