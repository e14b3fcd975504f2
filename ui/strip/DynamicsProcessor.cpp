/*
 * Forwards each parameter of one core dynamics processor straight to and from the core, without
 * keeping a copy. The setters emit nothing themselves: the change signals are connected to the
 * core's by DynamicsProcessorFactory. Only the knee is translated, because the core and the facade
 * number it in opposite directions.
 */
#include "ui/strip/DynamicsProcessor.h"

#include "core/processing/IDynamicsProcessor.h"

namespace UserInterface {

namespace {

// The core counts knees from hard (0) to soft (2).
constexpr int CoreHardKnee = 0;
// Medium is 1 on both sides; only hard and soft swap, as the facade has SoftKnee at 0 and HardKnee
// at 2.
constexpr int CoreMediumKnee = 1;
constexpr int CoreSoftKnee = 2;

} // namespace

DynamicsProcessor::DynamicsProcessor(KestruneCore::IDynamicsProcessor* processor, IMeter* meter, QObject* parent)
    : QObject(parent)
    , m_processor(processor)
    , m_meter(meter)
{
}

bool DynamicsProcessor::enabled() const
{
    return m_processor->enabled();
}

void DynamicsProcessor::setEnabled(bool enabled)
{
    m_processor->setEnabled(enabled);
}

bool DynamicsProcessor::listen() const
{
    return m_processor->listen();
}

void DynamicsProcessor::setListen(bool listen)
{
    m_processor->setListen(listen);
}

float DynamicsProcessor::threshold() const
{
    return m_processor->threshold();
}

void DynamicsProcessor::setThreshold(float threshold)
{
    m_processor->setThreshold(threshold);
}

float DynamicsProcessor::attack() const
{
    return m_processor->attack();
}

void DynamicsProcessor::setAttack(float attack)
{
    m_processor->setAttack(attack);
}

float DynamicsProcessor::release() const
{
    return m_processor->release();
}

void DynamicsProcessor::setRelease(float release)
{
    m_processor->setRelease(release);
}

float DynamicsProcessor::hold() const
{
    return m_processor->hold();
}

void DynamicsProcessor::setHold(float hold)
{
    m_processor->setHold(hold);
}

float DynamicsProcessor::range() const
{
    return m_processor->range();
}

void DynamicsProcessor::setRange(float range)
{
    m_processor->setRange(range);
}

float DynamicsProcessor::ratio() const
{
    return m_processor->ratio();
}

void DynamicsProcessor::setRatio(float ratio)
{
    m_processor->setRatio(ratio);
}

float DynamicsProcessor::gain() const
{
    return m_processor->gain();
}

void DynamicsProcessor::setGain(float gain)
{
    m_processor->setGain(gain);
}

DynamicsProcessor::DynamicsKnee DynamicsProcessor::knee() const
{
    // Mapped case by case, since a plain cast would turn the core's 0, a hard knee, into SoftKnee.
    switch (m_processor->knee()) {
    case CoreHardKnee:
        return HardKnee;
    case CoreMediumKnee:
        return MediumKnee;
    // Covers the core's 2 and also any number outside 0 to 2, which therefore reads as soft.
    default:
        return SoftKnee;
    }
}

void DynamicsProcessor::setKnee(DynamicsKnee knee)
{
    // The reverse of knee(): HardKnee, 2 here, is sent as 0. There is no default, so a value
    // outside the enum leaves the core unchanged.
    switch (knee) {
    case SoftKnee:
        m_processor->setKnee(CoreSoftKnee);
        break;
    case MediumKnee:
        m_processor->setKnee(CoreMediumKnee);
        break;
    case HardKnee:
        m_processor->setKnee(CoreHardKnee);
        break;
    }
}

float DynamicsProcessor::kneeInDb() const
{
    // Works on the translated knee, so a core value of 1 becomes MediumKnee and gives 6 dB, while
    // 0 gives 0 dB and 2 gives 12 dB.
    switch (knee()) {
    case HardKnee:
        return 0.0f;
    case MediumKnee:
        return 6.0f;
    default:
        return 12.0f;
    }
}

IMeter* DynamicsProcessor::meter() const
{
    return m_meter;
}

} // namespace UserInterface
