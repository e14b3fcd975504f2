/*
 * Presents a fixed list of band objects as a list model with a single role, plus lookup by index
 * for callers outside a view. The list is const after construction, so rows are never inserted or
 * removed.
 */
#include "ui/strip/EqualiserBands.h"

#include "ui/strip/EqualiserBand.h"

#include <QDebug>

#include <algorithm>

namespace UserInterface {

EqualiserBands::EqualiserBands(const QList<EqualiserBand*>& bands, QObject* parent)
    : QAbstractListModel(parent)
    , m_bands(bands)
{
    // Any band's change is passed on, even when the summary stays the same: with two bands on,
    // switching one off still raises the signal.
    for (EqualiserBand* band : m_bands)
        connect(band, &EqualiserBand::dynamicsEnabledChanged, this, &EqualiserBands::dynamicsEnabledChanged);
}

int EqualiserBands::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_bands.size();
}

QVariant EqualiserBands::data(const QModelIndex& index, int role) const
{
    // A valid index has a row of 0 or more, so only the upper end needs a check.
    if (role != ModelDataRole || !index.isValid() || index.row() >= m_bands.size())
        return QVariant();
    return QVariant::fromValue(m_bands.at(index.row()));
}

QHash<int, QByteArray> EqualiserBands::roleNames() const
{
    return {{ModelDataRole, QByteArrayLiteral("modelData")}};
}

bool EqualiserBands::dynamicsEnabled() const
{
    return std::any_of(m_bands.cbegin(), m_bands.cend(),
                       [](const EqualiserBand* band) { return band->dynamicsEnabled(); });
}

EqualiserBand* EqualiserBands::at(int index) const
{
    if (index < 0 || index >= m_bands.size()) {
        qWarning() << "UserInterface::EqualiserBand *UserInterface::EqualiserBands::at(int)"
                   << "Index out of range! Index: " << index << "Size: " << m_bands.size();
        return nullptr;
    }
    return m_bands.at(index);
}

int EqualiserBands::count() const
{
    return rowCount();
}

} // namespace UserInterface
