/*
 * Exposes one core dynamics processor as bindable properties, together with the meter that belongs
 * to it. Values are read from and written to the core on each call, so the object holds only two
 * pointers. Its signals stay silent until something connects them to the core, which
 * DynamicsProcessorFactory does right after construction.
 */
#pragma once

#include "ui/strip/IMeter.h"

#include <QObject>

namespace KestruneCore {
class IDynamicsProcessor;
}

namespace UserInterface {

// One gain computer of a dynamics block with its gain-reduction meter.
class DynamicsProcessor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool listen READ listen WRITE setListen NOTIFY listenChanged)
    Q_PROPERTY(float threshold READ threshold WRITE setThreshold NOTIFY thresholdChanged)
    Q_PROPERTY(float attack READ attack WRITE setAttack NOTIFY attackChanged)
    Q_PROPERTY(float release READ release WRITE setRelease NOTIFY releaseChanged)
    Q_PROPERTY(float hold READ hold WRITE setHold NOTIFY holdChanged)
    Q_PROPERTY(float range READ range WRITE setRange NOTIFY rangeChanged)
    Q_PROPERTY(float ratio READ ratio WRITE setRatio NOTIFY ratioChanged)
    Q_PROPERTY(float gain READ gain WRITE setGain NOTIFY gainChanged)
    Q_PROPERTY(DynamicsKnee knee READ knee WRITE setKnee NOTIFY kneeChanged)
    Q_PROPERTY(float kneeInDb READ kneeInDb NOTIFY kneeChanged)
    Q_PROPERTY(UserInterface::IMeter* meter READ meter CONSTANT)

public:
    // Numbered from soft to hard, the reverse of the core's order, so a value must pass through
    // knee() and setKnee() and not be cast to or from a core number.
    enum DynamicsKnee
    {
        SoftKnee = 0,
        MediumKnee = 1,
        HardKnee = 2
    };
    Q_ENUM(DynamicsKnee)

    DynamicsProcessor(KestruneCore::IDynamicsProcessor* processor, IMeter* meter, QObject* parent = nullptr);

    bool enabled() const;
    void setEnabled(bool enabled);
    bool listen() const;
    void setListen(bool listen);
    float threshold() const;
    void setThreshold(float threshold);
    float attack() const;
    void setAttack(float attack);
    float release() const;
    void setRelease(float release);
    float hold() const;
    void setHold(float hold);
    float range() const;
    void setRange(float range);
    float ratio() const;
    void setRatio(float ratio);
    float gain() const;
    void setGain(float gain);
    DynamicsKnee knee() const;
    void setKnee(DynamicsKnee knee);
    // Derived from the knee and read-only; it shares kneeChanged, so a new knee refreshes both
    // properties.
    float kneeInDb() const;
    // Constant as a property, because the pointer is set in the constructor and has no setter.
    IMeter* meter() const;

signals:
    void enabledChanged();
    void listenChanged();
    void thresholdChanged();
    void attackChanged();
    void releaseChanged();
    void holdChanged();
    void rangeChanged();
    void ratioChanged();
    void gainChanged();
    void kneeChanged();

private:
    // Dereferenced by nearly every accessor without a null check, so it must be valid for as long
    // as the facade is used.
    KestruneCore::IDynamicsProcessor* m_processor;
    IMeter* m_meter;
};

} // namespace UserInterface
