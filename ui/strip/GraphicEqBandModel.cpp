/*
 * Presents a fixed list of equaliser bands to the scene as model rows. Reads go through itemAt to
 * the band itself, so no gain is cached. When a band signals a new gain, the slot finds its row
 * from the sender and announces that row.
 */
#include "ui/strip/GraphicEqBandModel.h"

#include "ui/strip/IGraphicEqBand.h"

namespace UserInterface {

GraphicEqBandModel::GraphicEqBandModel(QObject* parent)
    : GraphicEqBandModel({}, parent)
{
}

GraphicEqBandModel::GraphicEqBandModel(const QList<IGraphicEqBand*>& bands, QObject* parent)
    : QAbstractListModel(parent)
    , m_bands(bands)
{
    // Registers the pointer type under its full name, so that it can be looked up by that name at
    // run time.
    qRegisterMetaType<IGraphicEqBand*>("UserInterface::IGraphicEqBand*");
    for (IGraphicEqBand* band : m_bands) {
        // A null entry still takes up a row, but its data is empty.
        if (band)
            connect(band, &IGraphicEqBand::gainChanged, this, &GraphicEqBandModel::gainChanged);
    }
}

QHash<int, QByteArray> GraphicEqBandModel::roleNames() const
{
    return {{GainRole, QByteArrayLiteral("gain")},
            {FrequencyRole, QByteArrayLiteral("frequency")},
            {BandRole, QByteArrayLiteral("band")}};
}

// A flat list: rows have no children.
int GraphicEqBandModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_bands.size();
}

QVariant GraphicEqBandModel::data(const QModelIndex& index, int role) const
{
    // An invalid index has row -1, for which itemAt gives null.
    IGraphicEqBand* band = itemAt(index.row());
    if (!index.isValid() || !band)
        return QVariant();
    switch (role) {
    case GainRole:
        return band->gain();
    case FrequencyRole:
        return band->frequency();
    case BandRole:
        // Hands out the band itself, so a delegate can set its gain directly.
        return QVariant::fromValue(band);
    default:
        return QVariant();
    }
}

// The root is no item.
Qt::ItemFlags GraphicEqBandModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return QAbstractListModel::flags(index);
    return QAbstractListModel::flags(index) | Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

IGraphicEqBand* GraphicEqBandModel::itemAt(int row) const
{
    return row >= 0 && row < m_bands.size() ? m_bands.at(row) : nullptr;
}

void GraphicEqBandModel::gainChanged()
{
    // sender() is set only while a signal is being delivered, so this slot must not be called
    // directly. A change in the band at row 3 announces row 3 alone.
    const int row = m_bands.indexOf(qobject_cast<IGraphicEqBand*>(sender()));
    if (row < 0)
        return;
    emit dataChanged(index(row), index(row), {GainRole});
}

} // namespace UserInterface
