/*
 * Wraps a core matrix send in a facade and links its change signals, so that bindings follow
 * changes made in the core as well as those made through the facade.
 */
#include "ui/strip/MatrixBusSendFactory.h"

#include "common/BatchedConnection.h"
#include "core/console/IMatrixBusSend.h"
#include "ui/strip/MatrixBusSend.h"

namespace UserInterface {

using Kestrune::Common::BatchedConnection;

MatrixBusSendFactory::MatrixBusSendFactory(QObject* parent)
    : QObject(parent)
{
}

MatrixBusSend* MatrixBusSendFactory::createMatrixBusSend(KestruneCore::IMatrixBusSend* send, QObject* parent)
{
    auto* facade = new MatrixBusSend(send, parent);
    using Core = KestruneCore::IMatrixBusSend;
    // Core stands for the core interface, while the unqualified IMatrixBusSend is the facade's
    // base, whose signals are raised.
    BatchedConnection::connect(send, &Core::nameChanged, facade, &IMatrixBusSend::nameChanged);
    BatchedConnection::connect(send, &Core::enabledChanged, facade, &IMatrixBusSend::enabledChanged);
    BatchedConnection::connect(send, &Core::gainChanged, facade, &IMatrixBusSend::gainChanged);
    // So that a binding on a send's recall-safe switch follows a recall or the model's
    // switch-all.
    BatchedConnection::connect(send, &KestruneCore::CoreObject::safeEnabledChanged, facade,
                               &IMatrixBusSend::safeEnabledChanged);
    return facade;
}

} // namespace UserInterface
