#pragma once

#include "core/io/IAudioSocketController.h"
#include "core/io/RazidIpConfig.h"

#include <QObject>
#include <QString>

namespace Kestrune {
namespace Core {

// The way settings reach the card in one expansion slot: the preamp control of its
// sockets and the settings only some cards have. The card control carries each request
// over to the card in the slot; a request the card cannot take is dropped. Any thread
// may call it.
class ExoCardController : public QObject, public Kestrune::IAudioSocketController
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ExoCardController() override = default;

    // The Optocore network id of a Hydra card.
    virtual void updateHydraNetworkId(quint8 id) = 0;
    // Settings of a RAZID card.
    virtual void updateRazidDeviceName(const QString& name) = 0;
    virtual void updateRazidExternalPorts(quint16 sendPort, quint16 receivePort) = 0;
    virtual void updateRazidStaticIpConfig(const RazidIpConfig& config) = 0;
    virtual void writeRazidUsbLog() = 0;
};

} // namespace Core
} // namespace Kestrune
