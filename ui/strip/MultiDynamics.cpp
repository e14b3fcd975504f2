/*
 * Presents one core dynamics block with several modes to the user interface. Mode, enabled state
 * and safe state are read from and written to the core block directly, while the processors, the
 * filter pair and the input meter are facades handed in at construction. A processor's place in
 * the list decides its use: index 0 serves the single-band mode, index 2 the de-esser, and the
 * whole list the multi-band mode.
 */
#include "ui/strip/MultiDynamics.h"

#include "core/processing/IMultiBandDynamics.h"
#include "ui/strip/DynamicsProcessor.h"

namespace UserInterface {

namespace {

using CoreMode = KestruneCore::MultiBandDynamicsMode;

} // namespace

MultiDynamics::MultiDynamics(KestruneCore::IMultiBandDynamics* dynamics, const QList<DynamicsProcessor*>& processors,
                             Passband* passband, StereoMeter* inputMeter, QObject* parent)
    : QObject(parent)
    , m_dynamics(dynamics)
    , m_processors(processors)
    , m_passband(passband)
    , m_inputMeter(inputMeter)
{
}

MultiDynamics::MultiDynamicsType MultiDynamics::mode() const
{
    // Mapped by name, so the numbers of the two enums need not agree. A core value outside the
    // named ones reads as single-band.
    switch (m_dynamics->mode()) {
    case CoreMode::MultiBandCompressor:
        return MultiBandCompressor;
    case CoreMode::DeEsser:
        return DeEsser;
    default:
        return SingleBandCompressor;
    }
}

void MultiDynamics::setMode(MultiDynamicsType mode)
{
    switch (mode) {
    case MultiBandCompressor:
        m_dynamics->setMode(CoreMode::MultiBandCompressor);
        break;
    case SingleBandCompressor:
        m_dynamics->setMode(CoreMode::SingleBandCompressor);
        break;
    case DeEsser:
        // The core has no de-esser to enter and would take the request as multi-band.
        break;
    }
}

QString MultiDynamics::modeName() const
{
    switch (m_dynamics->mode()) {
    case CoreMode::SingleBandCompressor:
        return tr("Comp");
    case CoreMode::MultiBandCompressor:
        return tr("MultiBand");
    case CoreMode::DeEsser:
        return tr("DeEsser");
    }
    // Reached only for a core value outside the enum, for which mode() would report single-band.
    return QString();
}

bool MultiDynamics::enabled() const
{
    return m_dynamics->enabled();
}

void MultiDynamics::setEnabled(bool enabled)
{
    m_dynamics->setEnabled(enabled);
}

Passband* MultiDynamics::passband() const
{
    return m_passband;
}

StereoMeter* MultiDynamics::inputMeter() const
{
    return m_inputMeter;
}

QList<QObject*> MultiDynamics::multiBandProcessors() const
{
    // A QList of DynamicsProcessor pointers does not convert to a QList of QObject pointers, so
    // the entries are copied one by one.
    QList<QObject*> processors;
    for (DynamicsProcessor* processor : m_processors)
        processors.append(processor);
    return processors;
}

DynamicsProcessor* MultiDynamics::singleBandProcessor() const
{
    return m_processors.value(0);
}

DynamicsProcessor* MultiDynamics::deEsserProcessor() const
{
    // value() gives null when the list has fewer than three entries, where at() would be out of
    // range.
    return m_processors.value(2);
}

bool MultiDynamics::safeEnabled() const
{
    return m_dynamics->safeEnabled();
}

void MultiDynamics::enableSafe(bool enabled)
{
    m_dynamics->enableSafe(enabled);
}

void MultiDynamics::clear()
{
    m_dynamics->setDefaults();
}

void MultiDynamics::updateThreshold(float delta)
{
    QList<DynamicsProcessor*> inUse;
    switch (m_dynamics->mode()) {
    case CoreMode::MultiBandCompressor:
        inUse = m_processors;
        break;
    case CoreMode::DeEsser:
        inUse.append(deEsserProcessor());
        break;
    default:
        inUse.append(singleBandProcessor());
        break;
    }
    for (DynamicsProcessor* processor : inUse) {
        // Null when the list is too short for the mode. Each processor moves from its own
        // threshold, so the distances between bands stay until one meets a limit: a delta of -2
        // takes -10, -20 and -30 to -12, -22 and -32.
        if (processor)
            processor->setThreshold(processor->threshold() + delta);
    }
}

} // namespace UserInterface
