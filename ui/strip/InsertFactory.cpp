/*
 * Builds an insert facade in three steps: the socket facades for the core insert's receiver and
 * source, the Insert that holds them, and the signal links from core to facade. The core insert is
 * used without a null check, so callers must pass a real one.
 */
#include "ui/strip/InsertFactory.h"

#include "common/BatchedConnection.h"
#include "core/processing/IInsert.h"
#include "ui/io/IAudioReceiverFactory.h"
#include "ui/io/IAudioSourceFactory.h"
#include "ui/strip/Insert.h"

namespace UserInterface {

using Kestrune::Common::BatchedConnection;

InsertFactory::InsertFactory(IAudioReceiverFactory* audioReceiverFactory, IAudioSourceFactory* audioSourceFactory,
                             QObject* parent)
    : QObject(parent)
    , m_audioReceiverFactory(audioReceiverFactory)
    , m_audioSourceFactory(audioSourceFactory)
{
}

Insert* InsertFactory::createInsertFor(KestruneCore::IInsert* insert, QObject* parent)
{
    // Both sockets are handed the insert's parent, not the insert, since they have to exist before
    // it is constructed.
    AudioReceiver* returnReceiver = m_audioReceiverFactory->createAudioReceiver(insert->audioReceiver(), parent);
    AudioSource* sendSource = m_audioSourceFactory->createAudioSource(insert->audioSource(), parent);
    auto* facade = new Insert(insert, returnReceiver, sendSource, parent);

    using Core = KestruneCore::IInsert;
    // The facade's setters emit nothing, so bindings refresh through these links.
    BatchedConnection::connect(insert, &Core::enabledChanged, facade, &Insert::enabledChanged);
    BatchedConnection::connect(insert, &Core::sendTrimChanged, facade, &Insert::sendTrimChanged);
    BatchedConnection::connect(insert, &Core::returnTrimChanged, facade, &Insert::returnTrimChanged);
    BatchedConnection::connect(insert, &KestruneCore::CoreObject::safeEnabledChanged, facade,
                               &Insert::safeEnabledChanged);
    return facade;
}

} // namespace UserInterface
