#pragma once

#include <QAbstractListModel>
#include <QList>

namespace UserInterface {

class IMatrixBusSend;

// The sends of one matrix input, one a matrix bus, in the core's order.
class MatrixBusSendModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(bool safeEnabledForMatrixSends READ safeEnabledForMatrixSends WRITE setSafeEnabledForMatrixSends
                   NOTIFY safeEnabledForMatrixSendsChanged)

public:
    static constexpr int MatrixBusSendRole = Qt::UserRole + 1;

    MatrixBusSendModel(const QList<IMatrixBusSend*>& sends, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // True while at least one send is recall-safe.
    bool safeEnabledForMatrixSends() const;
    void setSafeEnabledForMatrixSends(bool enabled);

signals:
    void safeEnabledForMatrixSendsChanged();

private:
    const QList<IMatrixBusSend*> m_sends;
};

} // namespace UserInterface
