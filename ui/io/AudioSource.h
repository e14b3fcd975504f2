#pragma once

#include "ui/io/SenderSocket.h"

#include <QList>
#include <QObject>

namespace Kestrune::Core {
class IAudioSource;
}

namespace UserInterface {

// The sender sockets of one block output (a channel output, an insert send, an effect
// output).
class AudioSource : public QObject
{
    Q_OBJECT
    Q_PROPERTY(UserInterface::SenderSocket* leftSocket READ leftSocket CONSTANT)
    Q_PROPERTY(UserInterface::SenderSocket* rightSocket READ rightSocket CONSTANT)

public:
    AudioSource(Kestrune::Core::IAudioSource* coreSource, SenderSocket* left, SenderSocket* right,
                QObject* parent = nullptr);

    virtual QList<UserInterface::AbstractSocket*> sockets() const;

    SenderSocket* leftSocket() const;
    SenderSocket* rightSocket() const;

private:
    Kestrune::Core::IAudioSource* m_coreSource;
    SenderSocket* m_left;
    SenderSocket* m_right;
};

} // namespace UserInterface
