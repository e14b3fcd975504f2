#include "ui/strip/PanFactory.h"

#include "core/processing/IPanner.h"
#include "ui/strip/Pan.h"

namespace UserInterface {

PanFactory::PanFactory(QObject* parent)
    : QObject(parent)
{
}

Pan* PanFactory::createPanFor(Kestrune::Core::IPanner* panner, QObject* parent)
{
    auto* pan = new Pan(panner, parent);
    using Core = Kestrune::Core::IPanner;
    connect(panner, &Core::balanceChanged, pan, &Pan::balanceChanged);
    connect(panner, &Core::lcrBlendChanged, pan, &Pan::lcrBlendChanged);
    connect(panner, &Core::lrmSendGainChanged, pan, &Pan::lrmSendGainChanged);
    connect(panner, &KestruneCore::CoreObject::safeEnabledChanged, pan, &Pan::safeEnabledChanged);
    return pan;
}

} // namespace UserInterface
