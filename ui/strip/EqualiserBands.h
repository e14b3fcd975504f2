#pragma once

#include "ui/strip/EqualiserBand.h"

#include <QAbstractListModel>
#include <QList>

namespace UserInterface {

// The bands of one equaliser in the core's order, band 0 first. The bands belong to the
// channel's facades, not to the list.
class EqualiserBands : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(bool dynamicsEnabled READ dynamicsEnabled NOTIFY dynamicsEnabledChanged)

public:
    enum Roles
    {
        ModelDataRole = Qt::UserRole + 1
    };

    explicit EqualiserBands(const QList<EqualiserBand*>& bands, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // True while at least one band has its dynamics on.
    bool dynamicsEnabled() const;

    // Null, with a warning, for an index outside the list.
    Q_INVOKABLE virtual UserInterface::EqualiserBand* at(int index) const;
    Q_INVOKABLE int count() const;

signals:
    void dynamicsEnabledChanged();
    void equaliserBandsChanged();

private:
    const QList<EqualiserBand*> m_bands;
};

} // namespace UserInterface
