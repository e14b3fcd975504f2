#include "ui/strip/ValvoraFactory.h"

#include "core/console/IStereoMeter.h"
#include "core/processing/IValvora.h"
#include "ui/strip/IMeterFactory.h"
#include "ui/strip/Valvora.h"

namespace UserInterface {

ValvoraFactory::ValvoraFactory(IMeterFactory* meterFactory, QObject* parent)
    : QObject(parent)
    , m_meterFactory(meterFactory)
{
}

Valvora* ValvoraFactory::createValvoraFor(KestruneCore::IValvora* valvora, QObject* parent)
{
    auto* meter = qobject_cast<StereoMeter*>(
        m_meterFactory->createMeter(std::weak_ptr<KestruneCore::IStereoMeter>(valvora->meter()), parent));
    auto* facade = new Valvora(valvora, meter, parent);

    using Core = KestruneCore::IValvora;
    connect(valvora, &Core::enabledChanged, facade, &Valvora::enabledChanged);
    connect(valvora, &Core::biasChanged, facade, &Valvora::biasChanged);
    connect(valvora, &Core::driveChanged, facade, &Valvora::driveChanged);
    connect(valvora, &KestruneCore::CoreObject::safeEnabledChanged, facade, &Valvora::safeEnabledChanged);
    return facade;
}

} // namespace UserInterface
