/*
 * Holds the switch and level of one matrix input's send to one bus. Setters drop a request that
 * changes nothing unless an update is forced, and otherwise store first and then signal. Bus id,
 * number and name are read from the bus on demand.
 */
#include "core/console/MatrixBusSend.h"

#include "common/ClampToRange.h"
#include "core/console/FloatCompare.h"
#include "core/console/IBus.h"

namespace KestruneCore {

MatrixBusSend::MatrixBusSend(IConsoleState* consoleState, quint16 matrixInputNumber, IBus* bus, QObject* parent)
    : IMatrixBusSend(consoleState, parent)
    , m_matrixInputNumber(matrixInputNumber)
    , m_bus(bus)
{
}

quint16 MatrixBusSend::matrixInputNumber() const
{
    return m_matrixInputNumber;
}

quint16 MatrixBusSend::busId() const
{
    return m_bus->busId();
}

quint16 MatrixBusSend::busNumber() const
{
    return m_bus->busNumber();
}

QString MatrixBusSend::name() const
{
    return m_bus->name();
}

bool MatrixBusSend::enabled() const
{
    return m_enabled;
}

void MatrixBusSend::setEnabled(bool enabled)
{
    if (enabled == m_enabled && !forceUpdate())
        return;
    m_enabled = enabled;
    emit enabledChanged(m_enabled);
}

float MatrixBusSend::gain() const
{
    return m_gain;
}

void MatrixBusSend::setGain(float gain)
{
    // Clamping comes before the comparison: with the gain at 10, a request for 20 becomes 10 and
    // counts as no change.
    const float clamped = Kestrune::Common::clampToRange(gain, MinimumGain, MaximumGain);
    if (!Kestrune::FloatCompare::AreDifferent(clamped, m_gain) && !forceUpdate())
        return;
    m_gain = clamped;
    emit gainChanged(m_gain);
}

void MatrixBusSend::setDefaults()
{
    CoreObject::setDefaults();
    // Goes through the setters so that listeners hear of the reset.
    setEnabled(DefaultEnabled);
    setGain(DefaultGain);
}

} // namespace KestruneCore
