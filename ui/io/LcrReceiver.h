/*
 * Adds a centre receiver to the left and right pair that the base class handles, and includes it
 * in the group's socket list.
 */
#pragma once

#include "ui/io/AudioReceiver.h"

namespace UserInterface {

// A three-leg receiver group.
class LcrReceiver : public AudioReceiver
{
    Q_OBJECT
    Q_PROPERTY(UserInterface::ReceiverSocket* centerSocket READ centerSocket CONSTANT)

public:
    LcrReceiver(KestruneCore::IAudioReceiver* coreReceiver, ReceiverSocket* left, ReceiverSocket* right,
                ReceiverSocket* center, QObject* parent = nullptr);

    QList<UserInterface::AbstractSocket*> sockets() const override;
    ReceiverSocket* centerSocket() const;

private:
    // Set once by the constructor, which is what allows the property to be CONSTANT.
    ReceiverSocket* m_center;
};

} // namespace UserInterface
