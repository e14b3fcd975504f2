/*
 * Extends the two-leg receiver with a centre leg: left and right go to the base class, and only
 * the centre is kept here.
 */
#include "ui/io/LcrReceiver.h"

namespace UserInterface {

LcrReceiver::LcrReceiver(KestruneCore::IAudioReceiver* coreReceiver, ReceiverSocket* left, ReceiverSocket* right,
                         ReceiverSocket* center, QObject* parent)
    : AudioReceiver(coreReceiver, left, right, parent)
    , m_center(center)
{
}

QList<AbstractSocket*> LcrReceiver::sockets() const
{
    // The base returns its list by value, so appending the centre last leaves the base's own legs
    // untouched.
    return AudioReceiver::sockets() << m_center;
}

ReceiverSocket* LcrReceiver::centerSocket() const
{
    return m_center;
}

} // namespace UserInterface
