#pragma once

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// The root context object "viewStack" of the scene tests: counts the views closed and keeps,
// in order, every call ("pop", "closeView", "openView") with the marks the test's own QML adds.
class RecordingViewStack : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int pops READ pops NOTIFY popped)

public:
    using QObject::QObject;

    Q_INVOKABLE void pop()
    {
        ++m_pops;
        m_calls << QStringLiteral("pop");
        emit popped();
    }

    Q_INVOKABLE void closeView(QObject* view)
    {
        m_closedViews << view;
        m_calls << QStringLiteral("closeView");
    }

    // Logged as "openView <item> <name> <cache>"; the initial properties are kept apart. Gives
    // the view a test has handed in to stand for the opened one, or none.
    Q_INVOKABLE QObject* openView(const QVariant& item, const QString& name, const QVariantMap& properties, bool cache)
    {
        m_calls << QStringLiteral("openView %1 %2 %3").arg(item.toString(), name, cache ? "true" : "false");
        m_openedProperties << properties;
        m_openedItems << item;
        return m_openedView;
    }

    // The object every later openView gives back (the test keeps it).
    void setOpenedView(QObject* view)
    {
        if (view)
            QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
        m_openedView = view;
    }

    // A mark of the test's QML (a signal handler) in the same log.
    Q_INVOKABLE void note(const QString& what) { m_calls << what; }

    int pops() const { return m_pops; }
    QList<QObject*> closedViews() const { return m_closedViews; }
    QStringList calls() const { return m_calls; }
    QList<QVariantMap> openedProperties() const { return m_openedProperties; }
    // The files or components opened, in order.
    QList<QVariant> openedItems() const { return m_openedItems; }
    void clearCalls() { m_calls.clear(); }

signals:
    void popped();

private:
    int m_pops = 0;
    QList<QObject*> m_closedViews;
    QStringList m_calls;
    QList<QVariantMap> m_openedProperties;
    QList<QVariant> m_openedItems;
    QObject* m_openedView = nullptr;
};
