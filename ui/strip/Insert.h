/*
 * Declares the facade that exposes a core insert to property bindings. Switch, trims and safe flag
 * are read from the core on demand, while the two socket facades are handed in once and stay the
 * same for its life.
 */
#pragma once

#include "ui/io/AudioReceiver.h"
#include "ui/io/AudioSource.h"

#include <QObject>

namespace KestruneCore {
class IInsert;
}

namespace UserInterface {

// One insert point of a channel: its switch, the send and return trims, and the sockets
// the signal leaves and returns through.
class Insert : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(float sendTrim READ sendTrim WRITE setSendTrim NOTIFY sendTrimChanged)
    Q_PROPERTY(float returnTrim READ returnTrim WRITE setReturnTrim NOTIFY returnTrimChanged)
    Q_PROPERTY(UserInterface::AudioReceiver* returnReceiver READ audioReceiver CONSTANT)
    Q_PROPERTY(UserInterface::AudioSource* sendSource READ audioSource CONSTANT)
    Q_PROPERTY(bool safeEnabled READ safeEnabled WRITE enableSafe NOTIFY safeEnabledChanged)

public:
    // The core insert is used later without a null check, so it must be non-null and outlive any
    // use of the facade.
    Insert(KestruneCore::IInsert* insert, AudioReceiver* returnReceiver, AudioSource* sendSource,
           QObject* parent = nullptr);

    bool enabled() const;
    void setEnabled(bool enabled);
    float sendTrim() const;
    void setSendTrim(float trim);
    float returnTrim() const;
    void setReturnTrim(float trim);
    // Backs the returnReceiver property, whose name differs from the getter's.
    AudioReceiver* audioReceiver() const;
    AudioSource* audioSource() const;
    bool safeEnabled() const;
    void enableSafe(bool enabled);

signals:
    // Raised through the links InsertFactory sets up when the core insert reports a change.
    void enabledChanged();
    void sendTrimChanged();
    void returnTrimChanged();
    void safeEnabledChanged();

private:
    KestruneCore::IInsert* m_insert;
    AudioReceiver* m_returnReceiver;
    AudioSource* m_sendSource;
};

} // namespace UserInterface
