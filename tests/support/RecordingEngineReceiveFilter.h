#pragma once

#include "engine/protocol/EngineMessage.h"
#include "engine/protocol/IEngineReceiveFilter.h"

#include <QList>
#include <QStringList>

// A receive filter that passes messages as a test tells it and keeps every error it is
// told of, with the error total the messenger gave.
class RecordingEngineReceiveFilter : public Kestrune::Engine::IEngineReceiveFilter
{
public:
    bool passMessages = true;
    QList<EMS::EngineMessage> errorMessages;
    QStringList errorTexts;
    QList<unsigned int> errorCounts;

    bool receiveEnabledFor(const EMS::EngineMessage&) const override { return passMessages; }

    void receiveError(const EMS::EngineMessage& message, const QString& error, unsigned int errorCount) override
    {
        errorMessages << message;
        errorTexts << error;
        errorCounts << errorCount;
    }
};
