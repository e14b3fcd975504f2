/*
 * Implements one insert point of a channel: a switch, a send trim and a return trim, together with
 * the receiver for the return and the source for the send. The three values live in inherited
 * properties; direct setters pass on forceUpdate(), while a copy writes unforced and marks the
 * change as a copy. A recording insert also follows the routing of its left return socket and may
 * switch itself off from there.
 */
#include "core/processing/Insert.h"

#include "core/console/InsertCopyScope.h"
#include "core/io/IAudioReceiver.h"
#include "core/io/IAudioSource.h"
#include "core/io/IReceiverSocket.h"
#include "core/io/ISenderSocket.h"

namespace KestruneCore {

using Kestrune::Common::ValueChangeReason;

Insert::Insert(IConsoleState* consoleState, const Common::OscAddress& address, quint16 engineChannelId,
               quint16 channelNumber, ChannelType channelType, InsertType insertType, quint8 engineInsertNumber,
               Kestrune::Core::DataLoadScope loadScope, IAudioReceiver* audioReceiver,
               std::unique_ptr<Kestrune::Core::IAudioSource> audioSource, QObject* parent)
    : IInsert(consoleState, loadScope, parent)
    , m_address(address)
    , m_engineChannelId(engineChannelId)
    , m_channelNumber(channelNumber)
    , m_channelType(channelType)
    , m_insertType(insertType)
    , m_engineInsertNumber(engineInsertNumber)
    , m_audioReceiver(audioReceiver)
    , m_audioSource(std::move(audioSource))
{
    // Only the left return leg is watched, and an insert built without a receiver has nothing to
    // watch.
    if (m_insertType == InsertType::RecordingInsert && m_audioReceiver)
        switchOffWhenReturnLosesItsSource(m_audioReceiver->leftSocket());
}

// A recorder patched into a return that has lost its source would record silence, so
// the insert switches itself off; switching it on again is the user's call. The insert
// is the context of the connection, so a return socket that outlives the insert (the
// internal port keeps its own share) never calls into a destroyed insert.
void Insert::switchOffWhenReturnLosesItsSource(const std::weak_ptr<IReceiverSocket>& leftReturn)
{
    // The lock is needed only to make the connection; if the socket is already gone, no watch is
    // set up.
    const std::shared_ptr<IReceiverSocket> socket = leftReturn.lock();
    if (!socket)
        return;
    // The handler captures the weak pointer: a shared one would be stored in the socket's own
    // connection and keep that socket alive. With a direct connection the switch is written before
    // the socket's emit returns.
    connect(
        socket.get(), &IReceiverSocket::socketRoutingChanged, this,
        [this, leftReturn] {
            const std::shared_ptr<IReceiverSocket> left = leftReturn.lock();
            // Moving the return to another live source leaves the switch alone; only an expired
            // route turns the insert off.
            if (left && left->routedSocket().expired())
                enabledProperty.setValue(false, forceUpdate(), ValueChangeReason::Direct);
        },
        Qt::DirectConnection);
}

// Defined here, where IAudioSource is a complete type, because destroying the insert deletes the
// source it owns.
Insert::~Insert() = default;

quint16 Insert::engineChannelId() const
{
    return m_engineChannelId;
}

quint8 Insert::engineInsertNumber() const
{
    return m_engineInsertNumber;
}

quint16 Insert::channelNumber() const
{
    return m_channelNumber;
}

ChannelType Insert::channelType() const
{
    return m_channelType;
}

InsertType Insert::insertType() const
{
    return m_insertType;
}

// Passes the mode to whichever ends exist and keeps no copy of it here.
void Insert::setStereoMode(Kestrune::Core::ChannelMode mode)
{
    if (m_audioReceiver)
        m_audioReceiver->setStereoMode(mode);
    if (m_audioSource)
        m_audioSource->setStereoMode(mode);
}

void Insert::setEnabled(bool enabled)
{
    enabledProperty.setValue(enabled, forceUpdate(), ValueChangeReason::Direct);
}

void Insert::setSendTrim(float trim)
{
    sendTrimProperty.setValue(trim, forceUpdate(), ValueChangeReason::Direct);
}

void Insert::setReturnTrim(float trim)
{
    returnTrimProperty.setValue(trim, forceUpdate(), ValueChangeReason::Direct);
}

IAudioReceiver* Insert::audioReceiver() const
{
    return m_audioReceiver;
}

Kestrune::Core::IAudioSource* Insert::audioSource() const
{
    return m_audioSource.get();
}

// Routes stay where they are: a copy takes the settings only.
void Insert::copy(const Kestrune::Core::ICopyableInsert& source, const Kestrune::Core::InsertCopyScope& scope)
{
    // Copying an insert onto itself or with an empty scope changes nothing.
    if (&source == static_cast<const Kestrune::Core::ICopyableInsert*>(this) || !scope)
        return;
    enabledProperty.setValue(source.enabled(), false, ValueChangeReason::Copy);
    sendTrimProperty.setValue(source.sendTrim(), false, ValueChangeReason::Copy);
    returnTrimProperty.setValue(source.returnTrim(), false, ValueChangeReason::Copy);
}

bool Insert::enabled() const
{
    return enabledProperty.value();
}

float Insert::sendTrim() const
{
    return sendTrimProperty.value();
}

float Insert::returnTrim() const
{
    return returnTrimProperty.value();
}

Common::OscAddress Insert::address() const
{
    return m_address;
}

// The inherited defaults run first. The force flag is then read once, so all three writes use the
// same value: both trims at 0.0 and the insert off.
void Insert::setDefaults()
{
    IInsert::setDefaults();
    const bool force = forceUpdate();
    sendTrimProperty.setValue(0.0f, force, ValueChangeReason::Direct);
    returnTrimProperty.setValue(0.0f, force, ValueChangeReason::Direct);
    enabledProperty.setValue(false, force, ValueChangeReason::Direct);
}

} // namespace KestruneCore
