#pragma once

#include "core/io/SocketType.h"

#include <QObject>

namespace Kestrune {
namespace Core {

// One physical socket of a hardware description. Its signals carry what a card reports
// about the socket; the socket itself never emits them.
class HardwareSocket : public QObject
{
    Q_OBJECT

public:
    // Only the low 32 bits of the id are kept.
    HardwareSocket(quint64 socketHardwareId,
                   unsigned short socketNumber,
                   unsigned char socketBand,
                   Kestrune::SocketType socketType);

    // True for the types through which audio enters the console.
    static bool isSenderSocket(Kestrune::SocketType socketType);

    unsigned int socketHardwareId() const;
    unsigned short socketNumber() const;
    unsigned char socketBand() const;
    Kestrune::SocketType socketType() const;
    bool isSenderSocket() const;

    void setSocketType(Kestrune::SocketType socketType);
    void updateBandNumber(unsigned char socketBand);

signals:
    void socketGainChanged(float gain);
    void socketPhantomPowerChanged(bool enabled);
    void socketInputPadChanged(bool enabled);

private:
    unsigned int m_socketHardwareId;
    unsigned short m_socketNumber;
    unsigned char m_socketBand;
    Kestrune::SocketType m_socketType;
};

} // namespace Core
} // namespace Kestrune
