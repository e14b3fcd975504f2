#pragma once

#include "engine/protocol/IEngineConnection.h"

#include <QByteArray>
#include <QObject>

namespace EMS {

// The engine link of the desktop program, where no engine exists: every write is
// discarded and nothing is ever received.
class EngineConnection : public QObject, public Kestrune::Engine::IEngineConnection
{
    Q_OBJECT

public:
    explicit EngineConnection(QObject* parent = nullptr);

    void write(const QByteArray& data) override;

    bool isOpen() const;
    void open();
    void close();

signals:
    void dataReceived(const QByteArray& data);

protected:
    void timerEvent(QTimerEvent* event) override;
};

} // namespace EMS
