/*
 * Turns signals of sender and receiver sockets into lines of text in a list that the caller owns.
 * Each watch() overload connects lambdas to one socket, and they all append through add(), so
 * events of several sockets end up interleaved in the order they are handled. Watching the same
 * socket twice logs its events twice.
 */
#pragma once

#include "core/io/IReceiverSocket.h"
#include "core/io/ISenderSocket.h"

#include <QObject>
#include <QStringList>

// Records the routing signals of the sockets it watches into one list, in emission
// order, as "<objectName>.<signal>" (with arguments where the signal has them).
class SocketEventLog
{
public:
    // The list is held by reference, so it must outlive the log. Several logs may share one list.
    explicit SocketEventLog(QStringList& entries)
        : m_entries(entries)
    {
    }

    void watch(KestruneCore::ISenderSocket* sender)
    {
        using KestruneCore::ISenderSocket;
        // The name is copied here, so an object name set or changed after watch() does not show up
        // in this socket's prefix.
        const QString name = sender->objectName();
        // With m_context as the receiver, the connection ends when the log is destroyed, so the
        // captured this is not used after that.
        QObject::connect(sender, &ISenderSocket::routesChanged, &m_context, [=] { add(name, "routesChanged"); });
    }

    void watch(KestruneCore::IReceiverSocket* receiver)
    {
        using KestruneCore::IReceiverSocket;
        using KestruneCore::ISenderSocket;
        const QString name = receiver->objectName();
        // Unlike the prefix, these names are read when the signal arrives. A null socket is
        // written as "null", so routing "out1" from nothing to "in1" logs
        // "out1.socketRoutingChanged(null, in1)".
        auto label = [](ISenderSocket* socket) { return socket ? socket->objectName() : QString("null"); };
        QObject::connect(receiver, &IReceiverSocket::socketRoutingChanged, &m_context,
                         [=](ISenderSocket* oldSocket, ISenderSocket* newSocket) {
                             add(name, QStringLiteral("socketRoutingChanged(%1, %2)")
                                           .arg(label(oldSocket), label(newSocket)));
                         });
        QObject::connect(receiver, &IReceiverSocket::trackedGainChanged, &m_context, [=](float delta) {
            // The number is written in Qt's default short form with up to six significant digits,
            // so a delta of -3.5 logs as "trackedGainChanged(-3.5)".
            add(name, QStringLiteral("trackedGainChanged(%1)").arg(double(delta)));
        });
        QObject::connect(receiver, &IReceiverSocket::trimChanged, &m_context,
                         [=](float trim) { add(name, QStringLiteral("trimChanged(%1)").arg(double(trim))); });
        QObject::connect(receiver, &IReceiverSocket::enabledChanged, &m_context, [=] { add(name, "enabledChanged"); });
        QObject::connect(receiver, &IReceiverSocket::nameChanged, &m_context, [=] { add(name, "nameChanged"); });
        QObject::connect(receiver, &IReceiverSocket::socketTypeChanged, &m_context,
                         [=] { add(name, "socketTypeChanged"); });
        QObject::connect(receiver, &IReceiverSocket::socketNumberChanged, &m_context,
                         [=] { add(name, "socketNumberChanged"); });
        QObject::connect(receiver, &IReceiverSocket::routedSocketIdChanged, &m_context,
                         [=] { add(name, "routedSocketIdChanged"); });
        QObject::connect(receiver, &IReceiverSocket::routedSocketPhantomPowerChanged, &m_context,
                         [=] { add(name, "routedSocketPhantomPowerChanged"); });
        QObject::connect(receiver, &IReceiverSocket::routedSocketGainChanged, &m_context,
                         [=] { add(name, "routedSocketGainChanged"); });
        QObject::connect(receiver, &IReceiverSocket::routedSocketPadEnabledChanged, &m_context,
                         [=] { add(name, "routedSocketPadEnabledChanged"); });
        QObject::connect(receiver, &IReceiverSocket::routedSocketFrequencyChanged, &m_context,
                         [=] { add(name, "routedSocketFrequencyChanged"); });
        QObject::connect(receiver, &IReceiverSocket::routedSocketHasPropertyChanged, &m_context,
                         [=] { add(name, "routedSocketHasPropertyChanged"); });
    }

private:
    void add(const QString& name, const QString& event) { m_entries << name + "." + event; }

    QStringList& m_entries;
    QObject m_context;
};
