/*
 * Holds the left and right sender facades of one output and hands them out singly or as a list,
 * left first; both pointers are set once, in the constructor.
 */
#include "ui/io/AudioSource.h"

namespace UserInterface {

AudioSource::AudioSource(Kestrune::Core::IAudioSource* coreSource, SenderSocket* left, SenderSocket* right,
                         QObject* parent)
    : QObject(parent)
    , m_coreSource(coreSource)
    , m_left(left)
    , m_right(right)
{
}

QList<AbstractSocket*> AudioSource::sockets() const
{
    return {m_left, m_right};
}

SenderSocket* AudioSource::leftSocket() const
{
    return m_left;
}

SenderSocket* AudioSource::rightSocket() const
{
    return m_right;
}

} // namespace UserInterface

#include "moc_AudioSource.cpp"
