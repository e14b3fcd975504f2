/*
 * Creates the facade of a core panner and links the panner's change signals to it. The panner must
 * not be null.
 */
#include "ui/strip/PanFactory.h"

#include "common/BatchedConnection.h"
#include "core/processing/IPanner.h"
#include "ui/strip/Pan.h"

namespace UserInterface {

using Kestrune::Common::BatchedConnection;

PanFactory::PanFactory(QObject* parent)
    : QObject(parent)
{
}

Pan* PanFactory::createPanFor(Kestrune::Core::IPanner* panner, QObject* parent)
{
    auto* pan = new Pan(panner, parent);
    using Core = Kestrune::Core::IPanner;
    // Pan's setters emit nothing themselves, so without these links a bound control would keep
    // showing its old value after a change.
    BatchedConnection::connect(panner, &Core::balanceChanged, pan, &Pan::balanceChanged);
    BatchedConnection::connect(panner, &Core::lcrBlendChanged, pan, &Pan::lcrBlendChanged);
    BatchedConnection::connect(panner, &Core::lrmSendGainChanged, pan, &Pan::lrmSendGainChanged);
    BatchedConnection::connect(panner, &KestruneCore::CoreObject::safeEnabledChanged, pan, &Pan::safeEnabledChanged);
    return pan;
}

} // namespace UserInterface
