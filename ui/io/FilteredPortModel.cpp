/*
 * Shows the scene the rows of a PortModel whose port type matches the chosen filter. Setting the
 * filter after the component has completed, or completing it, runs refilter(), which moves the
 * status to Filtering and back to Ready around the new row selection. The typed source pointer is
 * kept beside the base class's own, because row tests and itemAt() need portAt().
 */
#include "ui/io/FilteredPortModel.h"

namespace UserInterface {

FilteredPortModel::FilteredPortModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
    connect(
        this, &QSortFilterProxyModel::layoutChanged, this,
        [this] {
            if (m_status == Filtering) {
                m_status = Ready;
                emit statusChanged();
            }
            emit countChanged();
        },
        Qt::DirectConnection);
}

PortModel* FilteredPortModel::portModel() const
{
    return m_source;
}

void FilteredPortModel::setPortModel(PortModel* model)
{
    if (m_source == model)
        return;
    // Set before setSourceModel(), since filterAcceptsRow() reads m_source rather than the base
    // class's model.
    m_source = model;
    setSourceModel(model);
    emit sourceChanged();
}

FilteredPortModel::PortTypeFilter FilteredPortModel::portTypeFilter() const
{
    return m_filter;
}

void FilteredPortModel::setPortTypeFilter(PortTypeFilter filter)
{
    if (m_filter == filter)
        return;
    m_filter = filter;
    if (m_complete)
        refilter();
    emit portTypeFilterChanged();
}

void FilteredPortModel::refilter()
{
    m_status = Filtering;
    emit statusChanged();
    invalidateFilter();
    // A filter change that moves no row gives no layout change; the model is ready all
    // the same.
    if (m_status == Filtering) {
        m_status = Ready;
        emit statusChanged();
        emit countChanged();
    }
}

int FilteredPortModel::count() const
{
    return rowCount();
}

FilteredPortModel::Status FilteredPortModel::status() const
{
    return m_status;
}

Port* FilteredPortModel::itemAt(int index) const
{
    if (!m_source)
        return nullptr;
    // A row outside the filtered range gives an invalid index here, and so null below.
    const QModelIndex source = mapToSource(this->index(index, 0));
    return source.isValid() ? m_source->portAt(source.row()) : nullptr;
}

void FilteredPortModel::classBegin()
{
}

void FilteredPortModel::componentComplete()
{
    m_complete = true;
    refilter();
}

bool FilteredPortModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    const Port* port = m_source ? m_source->portAt(sourceRow) : nullptr;
    // Compared as numbers: the two enums differ in type, so their values must stay aligned.
    return port && static_cast<int>(port->portType()) == static_cast<int>(m_filter);
}

} // namespace UserInterface
