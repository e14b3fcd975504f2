#pragma once

#include <QObject>

namespace UserInterface {

// One fixed-frequency band of a graphic equaliser as the scene moves it.
class IGraphicEqBand : public QObject
{
    Q_OBJECT
    Q_PROPERTY(float frequency READ frequency CONSTANT)
    Q_PROPERTY(float gain READ gain WRITE setGain NOTIFY gainChanged)

public:
    using QObject::QObject;
    ~IGraphicEqBand() override = default;

    // Hz.
    virtual float frequency() const = 0;
    // dB.
    virtual float gain() const = 0;
    virtual void setGain(float gain) = 0;

signals:
    void gainChanged();
};

} // namespace UserInterface
