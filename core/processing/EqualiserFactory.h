/*
 * Makes complete equalisers out of bands, a pass-band and an output source, each obtained from its
 * own factory. The class sits in Kestrune::Core but most of what it works with is in KestruneCore,
 * hence the forward declarations in both namespaces.
 */
#pragma once

#include "core/processing/IEqualiserFactory.h"

#include <memory>

namespace KestruneCore {
class IEqualiserBandsFactory;
class IMeterFactory;
class IPassbandFactory;
} // namespace KestruneCore

namespace Kestrune::Core {

class IAudioSourceFactory;

// Builds a channel's equaliser with its bands, the channel's filters and the sender sockets
// of its output, and leaves it switched off.
class EqualiserFactory : public IEqualiserFactory
{
    Q_OBJECT

public:
    // bandsFactory and passbandFactory are borrowed and must outlive this object, while the other
    // two factories are shared.
    EqualiserFactory(KestruneCore::IEqualiserBandsFactory* bandsFactory, KestruneCore::IPassbandFactory* passbandFactory,
                     std::shared_ptr<KestruneCore::IMeterFactory> meterFactory,
                     std::shared_ptr<IAudioSourceFactory> audioSourceFactory, QObject* parent = nullptr);

    // The parent is handed to the bands, the pass-band and the equaliser alike; the output source
    // is owned by the equaliser itself.
    KestruneCore::IEqualiser* createEqualiser(KestruneCore::IEqualiserOscAddressBuilder* builder,
                                              KestruneCore::IConsoleState* consoleState, quint16 channelNumber,
                                              KestruneCore::ChannelType channelType,
                                              KestruneCore::IInternalSocketInfo* socketInfo, QObject* parent) override;

private:
    KestruneCore::IEqualiserBandsFactory* m_bandsFactory;
    KestruneCore::IPassbandFactory* m_passbandFactory;
    std::shared_ptr<KestruneCore::IMeterFactory> m_meterFactory;
    std::shared_ptr<IAudioSourceFactory> m_audioSourceFactory;
};

} // namespace Kestrune::Core
