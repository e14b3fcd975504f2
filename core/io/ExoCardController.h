#pragma once

#include "core/io/IAudioSocketController.h"

#include <QObject>

namespace Kestrune {
namespace Core {

// The preamp control of the sockets of one expansion slot: the card control carries
// each request over to the card in the slot.
class ExoCardController : public QObject, public Kestrune::IAudioSocketController
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ExoCardController() override = default;
};

} // namespace Core
} // namespace Kestrune
