#pragma once

#include <QObject>

namespace Kestrune::Core {
class IPanner;
}

namespace UserInterface {

// The panner of a channel output or a stereo bus send. Its setters write the core
// properties directly; the scene shows the balance as -100..100.
class Pan : public QObject
{
    Q_OBJECT
    Q_PROPERTY(float balance READ balance WRITE setBalance NOTIFY balanceChanged)
    Q_PROPERTY(float lcrBlend READ lcrBlend WRITE setLcrBlend NOTIFY lcrBlendChanged)
    Q_PROPERTY(float lrmSendGain READ lrmSendGain WRITE setLrmSendGain NOTIFY lrmSendGainChanged)
    Q_PROPERTY(bool safeEnabled READ safeEnabled WRITE enableSafe NOTIFY safeEnabledChanged)

public:
    // Scene balance per unit of core balance.
    static constexpr float BalanceScale = 100.0f;
    // A scene balance above this counts as full right for the toggle.
    static constexpr float FullRightThreshold = 99.5f;

    explicit Pan(Kestrune::Core::IPanner* panner, QObject* parent = nullptr);

    float balance() const;
    void setBalance(float balance);
    float lcrBlend() const;
    void setLcrBlend(float blend);
    float lrmSendGain() const;
    void setLrmSendGain(float gain);
    bool safeEnabled() const;
    void enableSafe(bool enabled);

    Q_INVOKABLE void setLcrBlendToDefault();

public slots:
    // Steps a centred pan to full right, then full left, then back to the centre.
    void toggleBalance();

signals:
    void balanceChanged();
    void lcrBlendChanged();
    void lrmSendGainChanged();
    void safeEnabledChanged();

private:
    Kestrune::Core::IPanner* m_panner;
};

} // namespace UserInterface
