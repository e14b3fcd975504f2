/*
 * Contract through which hardware descriptions are requested at three levels: whole devices,
 * single cards and single sockets. Descriptions come back as shared pointers, so a caller may keep
 * one or hand it on without arranging its release. Each creating call is const and takes what it
 * needs as arguments, which lets callers work through a const factory.
 */
#pragma once

#include "core/io/CardType.h"
#include "core/io/DeviceType.h"
#include "core/io/HardwareCard.h"
#include "core/io/HardwareDevice.h"
#include "core/io/HardwareSocket.h"
#include "core/io/PortDeviceType.h"
#include "core/io/SocketType.h"

#include <memory>

namespace Kestrune {
namespace Core {

// The forward declaration is enough because the port is only passed by pointer here.
class IPort;

// Creates every hardware description; each result is a new object.
class IIOHardwareFactory
{
public:
    // Virtual so that an implementation can be destroyed through a pointer to this interface.
    virtual ~IIOHardwareFactory() = default;

    // The spelling is part of the interface: overrides and callers must use it exactly.
    virtual unsigned short defultExoDeviceId() const = 0;
    virtual std::shared_ptr<HardwareDevice> createLocalIoDevice() const = 0;
    virtual std::shared_ptr<HardwareDevice> createLocalAesDevice() const = 0;
    virtual std::shared_ptr<HardwareDevice> createLocalPortixMadiDevice() const = 0;
    // Takes no device number, unlike createExoDevice, whose other parameters are the same.
    virtual std::shared_ptr<HardwareDevice> createDefaultExoDevice(unsigned short portNumber,
                                                                   PortDeviceType portDeviceType,
                                                                   DeviceType deviceType,
                                                                   unsigned short inputs,
                                                                   unsigned short outputs) const = 0;
    // Port number, device number and the socket counts share one integer type, so the compiler
    // accepts swapped arguments; check their order at each call.
    virtual std::shared_ptr<HardwareDevice> createExoDevice(unsigned short portNumber,
                                                            PortDeviceType portDeviceType,
                                                            unsigned short deviceNumber,
                                                            DeviceType deviceType,
                                                            unsigned short inputs,
                                                            unsigned short outputs) const = 0;
    // The owning device is given by its port, types and number, so no HardwareDevice object has to
    // exist first, as createHardwareCard requires.
    virtual std::shared_ptr<HardwareCard> createExoRackCard(unsigned short portNumber,
                                                            PortDeviceType portDeviceType,
                                                            DeviceType deviceType,
                                                            unsigned short deviceNumber,
                                                            CardType cardType,
                                                            unsigned short cardNumber,
                                                            unsigned char band) const = 0;
    virtual std::shared_ptr<HardwareDevice> createHardwareDevice(PortDeviceType portDeviceType,
                                                                 DeviceType deviceType,
                                                                 unsigned short deviceNumber) const = 0;
    // The port is a raw pointer and passes no ownership; the device comes as a shared pointer by
    // const reference.
    virtual std::shared_ptr<HardwareCard> createHardwareCard(const IPort* port,
                                                             const std::shared_ptr<HardwareDevice>& device,
                                                             CardType cardType,
                                                             unsigned short cardNumber) const = 0;
    // The hardware id is wider than the socket number, yet the two convert implicitly, so swapping
    // them still compiles and could cut the id short.
    virtual std::shared_ptr<HardwareSocket> createHardwareSocket(unsigned int socketHardwareId,
                                                                 unsigned short socketNumber,
                                                                 unsigned char socketBand,
                                                                 Kestrune::SocketType socketType) const = 0;
};

} // namespace Core
} // namespace Kestrune
