/*
 * Adds a centre sender to the left and right pair that the base class handles, and includes it in
 * the group's socket list.
 */
#pragma once

#include "ui/io/AudioSource.h"

namespace Kestrune::Core {
// Only pointers to this type appear here, so a declaration is enough.
class ILcrAudioSource;
}

namespace UserInterface {

// A three-leg sender group.
class LcrSource : public AudioSource
{
    Q_OBJECT
    Q_PROPERTY(UserInterface::SenderSocket* centerSocket READ centerSocket CONSTANT)

public:
    LcrSource(Kestrune::Core::ILcrAudioSource* coreSource, SenderSocket* left, SenderSocket* right,
              SenderSocket* center, QObject* parent = nullptr);

    QList<UserInterface::AbstractSocket*> sockets() const override;
    SenderSocket* centerSocket() const;

private:
    Kestrune::Core::ILcrAudioSource* m_lcrSource;
    // Never reassigned after construction, as the CONSTANT property requires.
    SenderSocket* m_center;
};

} // namespace UserInterface
