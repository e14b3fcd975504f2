#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>

namespace UserInterface {

// The bands of one graphic equaliser, one row per band, lowest band first. The gain role
// holds a band's gain in dB; a changed gain is announced by dataChanged for its row.
class GraphicEqBandModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles
    {
        GainRole = Qt::UserRole + 1
    };

    using QAbstractListModel::QAbstractListModel;

    QHash<int, QByteArray> roleNames() const override { return {{GainRole, QByteArrayLiteral("gain")}}; }
};

} // namespace UserInterface
