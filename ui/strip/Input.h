#pragma once

#include "ui/strip/StereoMeter.h"

#include <QObject>
#include <QString>

namespace KestruneCore {
class IInput;
}

namespace UserInterface {

// The input stage of a channel: trim, gain tracking, delay, width, balance and polarity.
// It remembers whether its channel is stereo, which decides the polarity choices.
class Input : public QObject
{
    Q_OBJECT
    Q_PROPERTY(float trim READ trim WRITE setTrim NOTIFY trimChanged)
    Q_PROPERTY(bool gainTrackingEnabled READ gainTrackingEnabled WRITE setGainTrackingEnabled NOTIFY gainTrackingEnabledChanged)
    Q_PROPERTY(float delay READ delay WRITE setDelay NOTIFY delayChanged)
    Q_PROPERTY(bool delayEnabled READ delayEnabled WRITE setDelayEnabled NOTIFY delayEnabledChanged)
    Q_PROPERTY(float balance READ balance WRITE setBalance NOTIFY balanceChanged)
    Q_PROPERTY(float width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(Polarity polarity READ polarity WRITE setPolarity NOTIFY polarityChanged)
    Q_PROPERTY(QString polarityName READ polarityName NOTIFY polarityChanged)
    Q_PROPERTY(UserInterface::StereoMeter* meter READ meter CONSTANT)
    Q_PROPERTY(bool safeEnabled READ safeEnabled WRITE enableSafe NOTIFY safeEnabledChanged)

public:
    enum Polarity
    {
        NotReversed = 0,
        LeftAndRightReversed = 1,
        LeftReversed = 2,
        RightReversed = 3
    };
    Q_ENUM(Polarity)

    Input(KestruneCore::IInput* input, StereoMeter* meter, QObject* parent = nullptr);

    float trim() const;
    void setTrim(float trim);
    bool gainTrackingEnabled() const;
    void setGainTrackingEnabled(bool enabled);
    float delay() const;
    void setDelay(float delay);
    bool delayEnabled() const;
    void setDelayEnabled(bool enabled);
    float balance() const;
    void setBalance(float balance);
    float width() const;
    void setWidth(float width);
    Polarity polarity() const;
    void setPolarity(Polarity polarity);
    QString polarityName() const;
    StereoMeter* meter() const;
    bool safeEnabled() const;
    void enableSafe(bool enabled);

    Q_INVOKABLE void togglePolarity();
    Q_INVOKABLE void setWidthToDefault();
    Q_INVOKABLE void setBalanceToDefault();

    // Called by the channel facade with its width; a mono channel has no one-sided polarity.
    void setIsStereo(bool stereo);

    // Balance and width reach the core in hundredths.
    static float roundToHundredths(float value);

signals:
    void trimChanged();
    void gainTrackingEnabledChanged();
    void delayChanged();
    void delayEnabledChanged();
    void balanceChanged();
    void widthChanged();
    void polarityChanged();
    void safeEnabledChanged();

private:
    KestruneCore::IInput* m_input;
    StereoMeter* m_meter;
    bool m_stereo = false;
};

} // namespace UserInterface
