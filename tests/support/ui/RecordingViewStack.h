#pragma once

#include <QList>
#include <QObject>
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

    // Logged as "openView <item> <name> <cache>"; the initial properties are kept apart.
    Q_INVOKABLE void openView(const QVariant& item, const QString& name, const QVariantMap& properties, bool cache)
    {
        m_calls << QStringLiteral("openView %1 %2 %3").arg(item.toString(), name, cache ? "true" : "false");
        m_openedProperties << properties;
    }

    // A mark of the test's QML (a signal handler) in the same log.
    Q_INVOKABLE void note(const QString& what) { m_calls << what; }

    int pops() const { return m_pops; }
    QList<QObject*> closedViews() const { return m_closedViews; }
    QStringList calls() const { return m_calls; }
    QList<QVariantMap> openedProperties() const { return m_openedProperties; }
    void clearCalls() { m_calls.clear(); }

signals:
    void popped();

private:
    int m_pops = 0;
    QList<QObject*> m_closedViews;
    QStringList m_calls;
    QList<QVariantMap> m_openedProperties;
};
