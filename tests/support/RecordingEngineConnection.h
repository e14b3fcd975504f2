#pragma once

#include "engine/protocol/EngineMessage.h"
#include "engine/protocol/IEngineConnection.h"

#include <QByteArrayList>
#include <QList>

// An engine link that keeps every batch written to it, byte for byte, and can cut the
// batches back into frames and messages for assertions.
class RecordingEngineConnection : public Kestrune::Engine::IEngineConnection
{
public:
    QByteArrayList batches;

    void write(const QByteArray& data) override { batches << data; }

    // The frames of one batch, cut at their length bytes.
    static QByteArrayList framesOf(const QByteArray& batch);
    // Every frame written so far, parsed, batch after batch.
    QList<EMS::EngineMessage> messages() const;
};
