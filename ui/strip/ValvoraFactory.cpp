/*
 * Assembles a tube-block facade from a core object: first its stereo meter, then the facade that
 * holds it, then the signal forwarding that the facade leaves to its factory. The caller's parent
 * is passed to both the meter and the facade.
 */
#include "ui/strip/ValvoraFactory.h"

#include "common/BatchedConnection.h"
#include "core/console/IStereoMeter.h"
#include "core/processing/IValvora.h"
#include "ui/strip/IMeterFactory.h"
#include "ui/strip/Valvora.h"

namespace UserInterface {

using Kestrune::Common::BatchedConnection;

ValvoraFactory::ValvoraFactory(IMeterFactory* meterFactory, QObject* parent)
    : QObject(parent)
    , m_meterFactory(meterFactory)
{
}

Valvora* ValvoraFactory::createValvoraFor(KestruneCore::IValvora* valvora, QObject* parent)
{
    // The cast yields null if the meter factory did not build a StereoMeter.
    auto* meter = qobject_cast<StereoMeter*>(
        m_meterFactory->createMeter(std::weak_ptr<KestruneCore::IStereoMeter>(valvora->meter()), parent));
    auto* facade = new Valvora(valvora, meter, parent);

    using Core = KestruneCore::IValvora;
    BatchedConnection::connect(valvora, &Core::enabledChanged, facade, &Valvora::enabledChanged);
    BatchedConnection::connect(valvora, &Core::biasChanged, facade, &Valvora::biasChanged);
    BatchedConnection::connect(valvora, &Core::driveChanged, facade, &Valvora::driveChanged);
    BatchedConnection::connect(valvora, &KestruneCore::CoreObject::safeEnabledChanged, facade,
                               &Valvora::safeEnabledChanged);
    return facade;
}

} // namespace UserInterface
