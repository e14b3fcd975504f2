/*
 * Lets callers obtain a pass-band for a given use and channel without knowing the class behind it;
 * unlike the output and tube factories, it declares no creation signal.
 */
#pragma once

#include "core/console/ChannelType.h"
#include "core/processing/PassbandType.h"

#include <QtGlobal>

class QObject;

namespace KestruneCore {

class IConsoleState;
class IPassband;
class IPassbandOscAddressBuilder;

class IPassbandFactory
{
public:
    // Virtual, so that deleting a factory through this interface also runs the implementing
    // class's destructor.
    virtual ~IPassbandFactory() = default;

    virtual IPassband* createPassband(IConsoleState* consoleState, PassbandType type, quint16 channelNumber,
                                      KestruneCore::ChannelType channelType, IPassbandOscAddressBuilder* builder,
                                      QObject* parent) = 0;
};

} // namespace KestruneCore
