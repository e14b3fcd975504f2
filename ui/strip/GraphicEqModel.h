#pragma once

#include <QAbstractListModel>
#include <QList>

namespace UserInterface {

class IGraphicEqItem;

// All graphic equalisers of the session, equaliser 1 first; the model owns none of them.
class GraphicEqModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count CONSTANT)

public:
    enum Roles
    {
        ModelDataRole = Qt::UserRole + 1
    };

    explicit GraphicEqModel(const QList<IGraphicEqItem*>& items, QObject* parent = nullptr);

    QHash<int, QByteArray> roleNames() const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    int count() const;
    // Null for a row outside the model.
    Q_INVOKABLE UserInterface::IGraphicEqItem* itemAt(int row) const;

private:
    QList<IGraphicEqItem*> m_items;
};

} // namespace UserInterface
