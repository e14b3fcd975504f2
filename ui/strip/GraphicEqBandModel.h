#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>

namespace UserInterface {

class IGraphicEqBand;

// The bands of one graphic equaliser, one row per band, lowest band first. The gain role
// holds a band's gain in dB; a changed gain is announced by dataChanged for its row and the
// gain role only. The model owns none of its bands, and its list never changes.
class GraphicEqBandModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles
    {
        GainRole = Qt::UserRole + 1,
        FrequencyRole,
        BandRole
    };

    explicit GraphicEqBandModel(QObject* parent = nullptr);
    GraphicEqBandModel(const QList<IGraphicEqBand*>& bands, QObject* parent = nullptr);

    QHash<int, QByteArray> roleNames() const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // Invalid for a row or role outside the model.
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Null for a row outside the model.
    Q_INVOKABLE UserInterface::IGraphicEqBand* itemAt(int row) const;

private slots:
    void gainChanged();

private:
    QList<IGraphicEqBand*> m_bands;
};

} // namespace UserInterface
