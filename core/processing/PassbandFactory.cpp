/*
 * Creates pass-bands with the factory's fixed frequency limits and resets each one before handing
 * it out.
 */
#include "core/processing/PassbandFactory.h"

#include "core/console/IPassbandOscAddressBuilder.h"
#include "core/processing/Passband.h"

namespace KestruneCore {

PassbandFactory::PassbandFactory(QObject* parent)
    : QObject(parent)
{
}

IPassband* PassbandFactory::createPassband(IConsoleState* consoleState, PassbandType type, quint16 channelNumber,
                                           ChannelType channelType, IPassbandOscAddressBuilder* builder,
                                           QObject* parent)
{
    auto* passband = new Passband(consoleState, type, channelNumber, channelType, builder->build(), MinimumFrequency,
                                  MaximumFrequency, parent);
    // The constructor fills every bank with the full range; only this call gives a crossover its
    // own corners, such as 130 Hz and 1 kHz in bank 1.
    passband->setDefaults();
    return passband;
}

} // namespace KestruneCore
