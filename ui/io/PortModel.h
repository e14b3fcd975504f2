#pragma once

#include "ui/io/Port.h"

#include <QAbstractListModel>

#include <vector>

namespace UserInterface {

// The ports of the console in the order the interface shows them; fixed once made.
class PortModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count CONSTANT)

public:
    enum Roles
    {
        PortRole = Qt::UserRole + 1
    };

    explicit PortModel(std::vector<Port*> ports, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const;
    Q_INVOKABLE UserInterface::Port* portAt(int index) const;

private:
    std::vector<Port*> m_ports;
};

} // namespace UserInterface
