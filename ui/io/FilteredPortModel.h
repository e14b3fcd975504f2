/*
 * Narrows a PortModel to one kind of port for QML and reports when the selection is being redone.
 * QML calls classBegin() before it sets properties and componentComplete() after, so the initial
 * bindings cost one filter run instead of several.
 */
#pragma once

#include "ui/io/PortModel.h"

#include <QQmlParserStatus>
#include <QSortFilterProxyModel>

namespace UserInterface {

// The ports of one kind, for the scene. A filter set before the component is complete
// is applied when it completes.
class FilteredPortModel : public QSortFilterProxyModel, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(UserInterface::PortModel* sourceModel READ portModel WRITE setPortModel NOTIFY sourceChanged)
    Q_PROPERTY(PortTypeFilter portTypeFilter READ portTypeFilter WRITE setPortTypeFilter NOTIFY portTypeFilterChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)

public:
    enum Status
    {
        Ready = 0,
        Filtering = 1
    };
    Q_ENUM(Status)

    enum PortTypeFilter
    {
        // These values are compared with Port::portType() as integers, so renumbering one changes
        // which ports pass.
        PortInternal = 0,
        PortLocal = 1,
        PortExo = 2,
        PortNone = 3
    };
    Q_ENUM(PortTypeFilter)

    explicit FilteredPortModel(QObject* parent = nullptr);

    PortModel* portModel() const;
    void setPortModel(PortModel* model);
    PortTypeFilter portTypeFilter() const;
    void setPortTypeFilter(PortTypeFilter filter);
    int count() const;
    Status status() const;

    // The index counts filtered rows: if source rows 0 and 3 pass, index 1 gives the port of
    // source row 3.
    Q_INVOKABLE UserInterface::Port* itemAt(int index) const;

    void classBegin() override;
    void componentComplete() override;

signals:
    void statusChanged();
    void sourceChanged();
    void portTypeFilterChanged();
    void countChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    void refilter();

    Status m_status = Ready;
    PortModel* m_source = nullptr;
    PortTypeFilter m_filter = PortNone;
    // While false, a new filter is stored and announced but does not trigger refilter().
    bool m_complete = false;
};

} // namespace UserInterface
