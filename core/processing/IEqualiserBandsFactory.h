/*
 * Builds the complete band set of one equaliser in a single call, so the caller gives the channel
 * once and no band numbers.
 */
#pragma once

#include "core/console/ChannelType.h"

#include <QtGlobal>

#include <vector>

class QObject;

namespace KestruneCore {

class IConsoleState;
class IEqualiserBand;
class IEqualiserOscAddressBuilder;

class IEqualiserBandsFactory
{
public:
    // There is no QObject base here to supply a virtual destructor, and deleting an implementation
    // through this interface needs one.
    virtual ~IEqualiserBandsFactory() = default;

    // The bands of one equaliser in band-number order.
    virtual std::vector<IEqualiserBand*> createBands(IEqualiserOscAddressBuilder* builder, IConsoleState* consoleState,
                                                     quint16 channelNumber, KestruneCore::ChannelType channelType,
                                                     QObject* parent) const = 0;
};

} // namespace KestruneCore
