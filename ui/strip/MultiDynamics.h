#pragma once

#include "ui/strip/DynamicsProcessor.h"
#include "ui/strip/Passband.h"
#include "ui/strip/StereoMeter.h"

#include <QList>
#include <QObject>
#include <QString>

namespace KestruneCore {
class IMultiBandDynamics;
}

namespace UserInterface {

// The first dynamics block of a channel: a three-band compressor, a single-band compressor
// or a de-esser. In multi-band mode the filter pair's frequencies are the crossover points.
class MultiDynamics : public QObject
{
    Q_OBJECT
    Q_PROPERTY(MultiDynamicsType mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(QString modeName READ modeName NOTIFY modeNameChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(UserInterface::Passband* passBand READ passband CONSTANT)
    Q_PROPERTY(UserInterface::StereoMeter* inputMeter READ inputMeter CONSTANT)
    Q_PROPERTY(QList<QObject*> multiBandProcessors READ multiBandProcessors CONSTANT)
    Q_PROPERTY(UserInterface::DynamicsProcessor* singleBandProcessor READ singleBandProcessor CONSTANT)
    Q_PROPERTY(UserInterface::DynamicsProcessor* deEsserProcessor READ deEsserProcessor CONSTANT)
    Q_PROPERTY(bool safeEnabled READ safeEnabled WRITE enableSafe NOTIFY safeEnabledChanged)

public:
    enum MultiDynamicsType
    {
        MultiBandCompressor = 0,
        SingleBandCompressor = 1,
        DeEsser = 2
    };
    Q_ENUM(MultiDynamicsType)

    // The processors are the core's first, second and third, in this order.
    MultiDynamics(KestruneCore::IMultiBandDynamics* dynamics, const QList<DynamicsProcessor*>& processors,
                  Passband* passband, StereoMeter* inputMeter, QObject* parent = nullptr);

    MultiDynamicsType mode() const;
    // The block cannot be switched to the de-esser: that request is ignored like any
    // value outside the table.
    void setMode(MultiDynamicsType mode);
    QString modeName() const;
    bool enabled() const;
    void setEnabled(bool enabled);
    Passband* passband() const;
    StereoMeter* inputMeter() const;
    QList<QObject*> multiBandProcessors() const;
    DynamicsProcessor* singleBandProcessor() const;
    DynamicsProcessor* deEsserProcessor() const;
    // Also makes the filter pair recall safe.
    bool safeEnabled() const;
    void enableSafe(bool enabled);

    // Returns the block to its defaults.
    Q_INVOKABLE void clear();
    // Moves the thresholds of the processors the current mode uses by delta dB, each
    // clamped on its own.
    Q_INVOKABLE void updateThreshold(float delta);

signals:
    void modeChanged();
    void modeNameChanged();
    void enabledChanged();
    void safeEnabledChanged();

private:
    KestruneCore::IMultiBandDynamics* m_dynamics;
    const QList<DynamicsProcessor*> m_processors;
    Passband* m_passband;
    StereoMeter* m_inputMeter;
};

} // namespace UserInterface
