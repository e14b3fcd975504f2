#pragma once

#include "core/io/IReceiverSocket.h"
#include "core/io/ISenderSocket.h"
#include "core/io/ISocketInfoLoader.h"

#include <QString>
#include <QStringList>

// Keeps every call as text, each socket by its objectName: "start", "end" and
// "sender(name: port type, port number, port device type, device type, device number,
// card type, card number)" or the same with "receiver"; also into a shared log when one is
// given, so a test can check the calls among other events.
class RecordingSocketInfoLoader : public Kestrune::Core::ISocketInfoLoader
{
public:
    explicit RecordingSocketInfoLoader(QStringList* sharedLog = nullptr)
        : m_sharedLog(sharedLog)
    {
    }

    void startSocketInfoLoading() override { record(QStringLiteral("start")); }
    void endSocketInfoLoading() override { record(QStringLiteral("end")); }

    void loadSocketInfoTo(KestruneCore::ISenderSocket* socket, Kestrune::Core::PortType portType, quint16 portNumber,
                          Kestrune::Core::PortDeviceType portDeviceType, Kestrune::Core::DeviceType deviceType,
                          quint16 deviceNumber, Kestrune::Core::CardType cardType, quint16 cardNumber) override
    {
        record(describe("sender", socket, portType, portNumber, portDeviceType, deviceType, deviceNumber, cardType,
                        cardNumber));
    }

    void loadSocketInfoTo(KestruneCore::IReceiverSocket* socket, Kestrune::Core::PortType portType,
                          quint16 portNumber, Kestrune::Core::PortDeviceType portDeviceType,
                          Kestrune::Core::DeviceType deviceType, quint16 deviceNumber,
                          Kestrune::Core::CardType cardType, quint16 cardNumber) override
    {
        record(describe("receiver", socket, portType, portNumber, portDeviceType, deviceType, deviceNumber,
                        cardType, cardNumber));
    }

    QStringList calls;

private:
    static QString describe(const char* kind, const QObject* socket, Kestrune::Core::PortType portType,
                            quint16 portNumber, Kestrune::Core::PortDeviceType portDeviceType,
                            Kestrune::Core::DeviceType deviceType, quint16 deviceNumber,
                            Kestrune::Core::CardType cardType, quint16 cardNumber)
    {
        return QStringLiteral("%1(%2: %3, %4, %5, %6, %7, %8, %9)")
            .arg(QLatin1String(kind), socket ? socket->objectName() : QStringLiteral("null"))
            .arg(int(portType))
            .arg(portNumber)
            .arg(int(portDeviceType))
            .arg(int(deviceType))
            .arg(deviceNumber)
            .arg(int(cardType))
            .arg(cardNumber);
    }

    void record(const QString& call)
    {
        calls << call;
        if (m_sharedLog)
            *m_sharedLog << call;
    }

    QStringList* m_sharedLog;
};
