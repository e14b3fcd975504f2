#pragma once

#include "engine/protocol/ConsoleMessage.h"
#include "engine/protocol/EngineMessage.h"

#include <QList>
#include <QObject>

#include <chrono>

namespace EMS {

// Holds back console messages for a moment and replays them in order: while the second
// dynamics processor switches mode, the engine must not get its parameters.
class DynamicsMessageQueue : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds HoldTime{ 100 };

    explicit DynamicsMessageQueue(QObject* parent = nullptr);

    // Starts holding; the replay follows after the hold time.
    void activate();
    bool isActive() const { return m_active; }
    void storeConsoleMessage(const EMS::ConsoleMessage& message, EMS::EngineMessage::EngineHeader route);

signals:
    void processConsoleMessage(const EMS::ConsoleMessage& message, EMS::EngineMessage::EngineHeader route);

public slots:
    void processConsoleMessages();

private:
    bool m_active = false;
    QList<ConsoleMessage> m_messages;
    QList<EngineMessage::EngineHeader> m_routes;
};

} // namespace EMS
