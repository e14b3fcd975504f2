/*
 * Builds Passband facades and connects each one to its core object. Every connection runs from a
 * core signal to the matching facade signal, so a change in the core reaches the scene whoever
 * caused it. The factory keeps no record of what it has built.
 */
#include "ui/strip/PassbandFactory.h"

#include "common/BatchedConnection.h"
#include "core/processing/IPassband.h"
#include "ui/strip/Passband.h"

namespace UserInterface {

using Kestrune::Common::BatchedConnection;

PassbandFactory::PassbandFactory(QObject* parent)
    : QObject(parent)
{
}

Passband* PassbandFactory::createPassbandFor(KestruneCore::IPassband* passband, QObject* parent)
{
    // The facade belongs to the given parent; with a null parent the caller has to delete it.
    auto* facade = new Passband(passband, parent);
    using Core = KestruneCore::IPassband;
    BatchedConnection::connect(passband, &Core::lowPassFilterEnabledChanged, facade, &Passband::lowPassEnabledChanged);
    BatchedConnection::connect(passband, &Core::highPassFilterEnabledChanged, facade,
                               &Passband::highPassEnabledChanged);
    BatchedConnection::connect(passband, &Core::boundaryChanged, facade, &Passband::boundaryChanged);
    BatchedConnection::connect(passband, &Core::lowPassFilterFrequencyChanged, facade,
                               &Passband::lowPassFrequencyChanged);
    BatchedConnection::connect(passband, &Core::highPassFilterFrequencyChanged, facade,
                               &Passband::highPassFrequencyChanged);
    // The safe flag's signal comes from CoreObject, which the core passband shares with other core
    // objects, and not from IPassband.
    BatchedConnection::connect(passband, &KestruneCore::CoreObject::safeEnabledChanged, facade,
                               &Passband::safeEnabledChanged);
    return facade;
}

} // namespace UserInterface
