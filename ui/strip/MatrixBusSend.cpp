/*
 * Passes the name, switch, gain and safe flag of a matrix send straight through to the core send,
 * with nothing cached. Setters raise no signal; MatrixBusSendFactory links the core's signals to
 * the facade.
 */
#include "ui/strip/MatrixBusSend.h"

#include "core/console/IMatrixBusSend.h"

namespace UserInterface {

MatrixBusSend::MatrixBusSend(KestruneCore::IMatrixBusSend* send, QObject* parent)
    : IMatrixBusSend(parent)
    , m_send(send)
{
}

QString MatrixBusSend::name() const
{
    return m_send->name();
}

bool MatrixBusSend::enabled() const
{
    return m_send->enabled();
}

void MatrixBusSend::setEnabled(bool enabled)
{
    m_send->setEnabled(enabled);
}

float MatrixBusSend::gain() const
{
    return m_send->gain();
}

void MatrixBusSend::setGain(float gain)
{
    m_send->setGain(gain);
}

bool MatrixBusSend::safeEnabled() const
{
    return m_send->safeEnabled();
}

void MatrixBusSend::enableSafe(bool enabled)
{
    m_send->enableSafe(enabled);
}

} // namespace UserInterface
