#pragma once

#include "core/io/IReceiverSocket.h"
#include "core/io/ISenderSocket.h"
#include "core/io/ISocketRouteController.h"

#include <QString>
#include <QStringList>

// Keeps every route request as "operation(receiver, sender)", each socket by its
// objectName and a missing sender as "null", in order; also into a shared log when one
// is given, so a test can check the requests among the sockets' signals.
class RecordingSocketRouteController : public Kestrune::Core::ISocketRouteController
{
public:
    explicit RecordingSocketRouteController(QStringList* sharedLog = nullptr)
        : m_sharedLog(sharedLog)
    {
    }

    void clearRouting(KestruneCore::IReceiverSocket* receiver, KestruneCore::ISenderSocket* sender) override
    {
        record("clearRouting", receiver, sender);
    }
    void routeSocket(KestruneCore::IReceiverSocket* receiver, KestruneCore::ISenderSocket* sender) override
    {
        record("routeSocket", receiver, sender);
    }

    QStringList calls;

private:
    void record(const char* operation, QObject* receiver, QObject* sender)
    {
        const QString call = QStringLiteral("%1(%2, %3)")
                                 .arg(operation, receiver ? receiver->objectName() : "null",
                                      sender ? sender->objectName() : "null");
        calls << call;
        if (m_sharedLog)
            *m_sharedLog << call;
    }

    QStringList* m_sharedLog;
};
