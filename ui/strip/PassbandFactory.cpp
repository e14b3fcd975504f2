#include "ui/strip/PassbandFactory.h"

#include "core/processing/IPassband.h"
#include "ui/strip/Passband.h"

namespace UserInterface {

PassbandFactory::PassbandFactory(QObject* parent)
    : QObject(parent)
{
}

Passband* PassbandFactory::createPassbandFor(KestruneCore::IPassband* passband, QObject* parent)
{
    auto* facade = new Passband(passband, parent);
    using Core = KestruneCore::IPassband;
    connect(passband, &Core::lowPassFilterEnabledChanged, facade, &Passband::lowPassEnabledChanged);
    connect(passband, &Core::highPassFilterEnabledChanged, facade, &Passband::highPassEnabledChanged);
    connect(passband, &Core::boundaryChanged, facade, &Passband::boundaryChanged);
    connect(passband, &Core::lowPassFilterFrequencyChanged, facade, &Passband::lowPassFrequencyChanged);
    connect(passband, &Core::highPassFilterFrequencyChanged, facade, &Passband::highPassFrequencyChanged);
    connect(passband, &KestruneCore::CoreObject::safeEnabledChanged, facade, &Passband::safeEnabledChanged);
    return facade;
}

} // namespace UserInterface
