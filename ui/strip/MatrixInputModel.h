/*
 * Declares a list model whose rows are matrix input facades, readable from QML by role or by row
 * number.
 */
#pragma once

#include <QAbstractListModel>
#include <QList>

namespace UserInterface {

class MatrixInput;

// The console's matrix inputs in the core's order.
class MatrixInputModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // Lies above Qt::UserRole, so it cannot clash with Qt's built-in roles.
    static constexpr int MatrixInputRole = Qt::UserRole + 1;

    MatrixInputModel(const QList<MatrixInput*>& inputs, QObject* parent = nullptr);

    Q_INVOKABLE int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Null out of range.
    Q_INVOKABLE UserInterface::MatrixInput* itemAt(int index) const;

private:
    // Const because the model never announces row changes. The facades are not deleted here.
    const QList<MatrixInput*> m_inputs;
};

} // namespace UserInterface
