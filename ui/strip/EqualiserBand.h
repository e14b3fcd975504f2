/*
 * Declares the scene's view of a single core band as Qt properties, with shape and dynamics enums
 * of its own and the core band only forward declared. Values are fetched through m_band whenever a
 * getter runs. A binding learns of a change only when the matching signal is raised from outside,
 * which the band factory arranges. Four getters are virtual, so a subclass can supply its own
 * curve values.
 */
#pragma once

#include "ui/strip/IMeter.h"

#include <QObject>
#include <QString>

namespace KestruneCore {
class IEqualiserBand;
}

namespace UserInterface {

// One parametric band: gain, frequency, Q, shape and the band's dynamic EQ. The EQ graph
// reads the getters directly.
class EqualiserBand : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(double gain READ gain WRITE setGain NOTIFY gainChanged)
    Q_PROPERTY(int frequency READ frequency WRITE setFrequency NOTIFY frequencyCanged)
    Q_PROPERTY(double QValue READ QValue WRITE setQValue NOTIFY QValueCanged)
    Q_PROPERTY(EqualiserBandShape shape READ shape WRITE setShape NOTIFY shapeChanged)
    Q_PROPERTY(QString shapeName READ shapeName NOTIFY shapeNameChanged)
    Q_PROPERTY(bool dynamicsEnabled READ dynamicsEnabled WRITE setDynamicsEnabled NOTIFY dynamicsEnabledChanged)
    Q_PROPERTY(BandDynamicsMode dynamicsMode READ dynamicsMode WRITE setDynamicsMode NOTIFY dynamicsModeChanged)
    Q_PROPERTY(float dynamicsThreshold READ dynamicsThreshold WRITE setDynamicsThreshold NOTIFY dynamicsThresholdChanged)
    Q_PROPERTY(float dynamicsRatio READ dynamicsRatio WRITE setDynamicsRatio NOTIFY dynamicsRatioChanged)
    Q_PROPERTY(float dynamicsAttack READ dynamicsAttack WRITE setDynamicsAttack NOTIFY dynamicsAttackChanged)
    Q_PROPERTY(float dynamicsRelease READ dynamicsRelease WRITE setDynamicsRelease NOTIFY dynamicsReleaseChanged)
    Q_PROPERTY(UserInterface::IMeter* gainReductionMeter READ gainReductionMeter CONSTANT)

public:
    // Numbered from 1 independently of the core, since shape and setShape translate by name.
    enum EqualiserBandShape
    {
        BellCurve = 1,
        LowShelf = 2,
        HighShelf = 3
    };
    Q_ENUM(EqualiserBandShape)

    enum BandDynamicsMode
    {
        // These numbers are cast straight to and from the core's mode, so they must not be changed
        // on this side alone.
        Over = 0,
        Under = 1
    };
    Q_ENUM(BandDynamicsMode)

    EqualiserBand(KestruneCore::IEqualiserBand* band, IMeter* gainReductionMeter, QObject* parent = nullptr);

    QString name() const;
    void setName(const QString& name);
    virtual double gain() const;
    void setGain(double gain);
    virtual int frequency() const;
    void setFrequency(int frequency);
    virtual double QValue() const;
    void setQValue(double qValue);
    virtual EqualiserBandShape shape() const;
    void setShape(EqualiserBandShape shape);
    // Derived from the shape and therefore without a setter; the factory raises its signal from
    // the same core signal as shapeChanged.
    QString shapeName() const;
    bool dynamicsEnabled() const;
    void setDynamicsEnabled(bool enabled);
    BandDynamicsMode dynamicsMode() const;
    void setDynamicsMode(BandDynamicsMode mode);
    float dynamicsThreshold() const;
    void setDynamicsThreshold(float threshold);
    float dynamicsRatio() const;
    void setDynamicsRatio(float ratio);
    float dynamicsAttack() const;
    void setDynamicsAttack(float attack);
    float dynamicsRelease() const;
    void setDynamicsRelease(float release);
    IMeter* gainReductionMeter() const;

signals:
    void nameChanged();
    void gainChanged();
    // The NOTIFY clause above and the connections in the factories use this exact spelling, so a
    // rename has to touch all of them.
    void frequencyCanged();
    void QValueCanged();
    void shapeChanged();
    void shapeNameChanged();
    void dynamicsEnabledChanged();
    void dynamicsModeChanged();
    void dynamicsThresholdChanged();
    void dynamicsRatioChanged();
    void dynamicsAttackChanged();
    void dynamicsReleaseChanged();

private:
    // Used without a null check, so it has to stay valid as long as this object is in use.
    KestruneCore::IEqualiserBand* m_band;
    // Handed back as it was given and never dereferenced here.
    IMeter* m_gainReductionMeter;
};

} // namespace UserInterface
