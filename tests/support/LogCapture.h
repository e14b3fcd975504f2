#pragma once

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Records every message that passes Qt's message handler while it lives, from any
// thread, so a test can assert the exact lines logged. Captures nest: the newest one
// receives the messages and the earlier handler comes back on destruction.
class LogCapture
{
public:
    struct Entry
    {
        QtMsgType type;
        QString message;
    };

    LogCapture();
    ~LogCapture();

    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QList<Entry> entries() const;
    QStringList messages() const;
    QStringList messages(QtMsgType type) const;
    bool contains(const QString& message) const;
    bool contains(QtMsgType type, const QString& message) const;
    void clear();

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message);

    mutable QMutex m_mutex;
    QList<Entry> m_entries;
    QtMessageHandler m_previous = nullptr;
    LogCapture* m_outer = nullptr;
};
