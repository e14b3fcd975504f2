/*
 * Turns the console's band count into a list of equaliser bands and leaves the making of each band
 * to another factory. It keeps no record of them: the caller receives the pointers and names the
 * parent.
 */
#pragma once

#include "core/processing/IEqualiserBandsFactory.h"

#include <QObject>

#include <memory>

namespace Kestrune::Core {
class IConsoleSettings;
}

namespace KestruneCore {

class IEqualiserBandFactory;

// Builds as many bands as the console has, numbered in the order of their addresses.
class EqualiserBandsFactory : public QObject, public IEqualiserBandsFactory
{
    Q_OBJECT

public:
    EqualiserBandsFactory(std::shared_ptr<Kestrune::Core::IConsoleSettings> settings, IEqualiserBandFactory* bandFactory,
                          QObject* parent = nullptr);

    std::vector<IEqualiserBand*> createBands(IEqualiserOscAddressBuilder* builder, IConsoleState* consoleState,
                                             quint16 channelNumber, ChannelType channelType,
                                             QObject* parent) const override;

private:
    std::shared_ptr<Kestrune::Core::IConsoleSettings> m_settings;
    // Borrowed, so it must outlive this object; the settings are kept alive by their shared
    // pointer.
    IEqualiserBandFactory* m_bandFactory;
};

} // namespace KestruneCore
