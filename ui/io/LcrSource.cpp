/*
 * Extends the two-leg source with a centre leg, passing left and right to the base class and
 * keeping the centre here.
 */
#include "ui/io/LcrSource.h"

#include "core/io/ILcrAudioSource.h"

namespace UserInterface {

LcrSource::LcrSource(Kestrune::Core::ILcrAudioSource* coreSource, SenderSocket* left, SenderSocket* right,
                     SenderSocket* center, QObject* parent)
    : AudioSource(coreSource, left, right, parent)
    , m_lcrSource(coreSource)
    , m_center(center)
{
}

QList<AbstractSocket*> LcrSource::sockets() const
{
    // The centre is appended to a copy of the base's list, so it comes after the base's legs.
    return AudioSource::sockets() << m_center;
}

SenderSocket* LcrSource::centerSocket() const
{
    return m_center;
}

} // namespace UserInterface
