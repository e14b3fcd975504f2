/*
 * Assembles an insert from what its address builder reports. The engine insert number selects the
 * insert type, the matching socket type and, for recorders, a different load scope; the channel
 * type then decides between three-leg and two-leg end points. The receiver and the source are
 * created before the insert because its constructor takes both, and the finished insert is
 * announced by a signal before it is returned.
 */
#include "core/processing/InsertFactory.h"

#include "core/console/IInsertOscAddressBuilder.h"
#include "core/console/IMeterFactory.h"
#include "core/io/IAudioReceiverFactory.h"
#include "core/io/IAudioSourceFactory.h"
#include "core/io/ILcrAudioSource.h"
#include "core/processing/BlockLoadScope.h"
#include "core/processing/Insert.h"

#include <QtDebug>

namespace KestruneCore {

using Kestrune::Core::DataLoadScope;
using Kestrune::Core::InternalSocketType;

InsertFactory::InsertFactory(IAudioReceiverFactory* audioReceiverFactory,
                             std::shared_ptr<Kestrune::Core::IAudioSourceFactory> audioSourceFactory,
                             std::shared_ptr<IMeterFactory> meterFactory, QObject* parent)
    : IInsertFactory(parent)
    , m_audioReceiverFactory(audioReceiverFactory)
    , m_audioSourceFactory(std::move(audioSourceFactory))
    , m_meterFactory(std::move(meterFactory))
{
}

IInsert* InsertFactory::createInsert(IConsoleState* consoleState, IInsertOscAddressBuilder* builder,
                                     quint16 channelNumber, ChannelType channelType, IInternalSocketInfo* socketInfo,
                                     QObject* parent)
{
    const Common::OscAddress address = builder->build();
    const quint8 insertNumber = builder->engineInsertId();
    // A starting value taken from the channel type; the recording case below replaces it, so it
    // must be set before the switch.
    DataLoadScope scope = blockLoadScope(channelType);

    InsertType insertType;
    InternalSocketType socketType;
    // Sets the type pair together. Number 1, for example, gives PostInsert for both and keeps the
    // channel's scope, while number 2 gives RecordingInsert for both and SessionOnly.
    switch (insertNumber) {
    case 0:
        insertType = InsertType::PreInsert;
        socketType = InternalSocketType::PreInsert;
        break;
    case 1:
        insertType = InsertType::PostInsert;
        socketType = InternalSocketType::PostInsert;
        break;
    case 2:
        insertType = InsertType::RecordingInsert;
        socketType = InternalSocketType::RecordingInsert;
        // What a recorder is patched to belongs to the session, never to a snapshot.
        scope = DataLoadScope::SessionOnly;
        break;
    default:
        // An unknown number ends here before any end point exists, so the caller gets null and no
        // insertCreated signal follows.
        qCritical("%s Unhandled insert ID", Q_FUNC_INFO);
        return nullptr;
    }

    // The return has an address of its own from a nested builder; the send uses the address of the
    // insert itself.
    const Common::OscAddress returnAddress = builder->createAudioReceiverAddressBuilder()->build();

    IAudioReceiver* audioReceiver = nullptr;
    std::unique_ptr<Kestrune::Core::IAudioSource> audioSource;
    // Both ends must have the same number of legs: three disabled meters each on the master, two
    // each elsewhere.
    if (channelType == ChannelType::Master) {
        audioReceiver = m_audioReceiverFactory->createLcrReceiver(
            returnAddress, socketType, socketInfo, scope, m_meterFactory->createDisabledMeter(),
            m_meterFactory->createDisabledMeter(), m_meterFactory->createDisabledMeter(), parent);
        audioSource = m_audioSourceFactory->createLcrSource(
            address, socketType, socketInfo, m_meterFactory->createDisabledMeter(),
            m_meterFactory->createDisabledMeter(), m_meterFactory->createDisabledMeter(), scope);
    } else {
        audioReceiver = m_audioReceiverFactory->createAudioReceiver(returnAddress, socketType, socketInfo, scope,
                                                                    m_meterFactory->createDisabledMeter(),
                                                                    m_meterFactory->createDisabledMeter(), parent);
        audioSource = m_audioSourceFactory->createAudioSource(address, socketType, socketInfo,
                                                              m_meterFactory->createDisabledMeter(),
                                                              m_meterFactory->createDisabledMeter(), scope);
    }

    // The source moves into the insert, while the receiver was given the same Qt parent as the
    // insert.
    auto* insert = new Insert(consoleState, address, builder->engineChannelId(), channelNumber, channelType,
                              insertType, insertNumber, scope, audioReceiver, std::move(audioSource), parent);
    // Emitted only once the insert is complete; directly connected slots run before the caller
    // receives the pointer.
    emit insertCreated(insert);
    return insert;
}

} // namespace KestruneCore
