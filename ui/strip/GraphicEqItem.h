#pragma once

#include "ui/strip/AbstractCopyable.h"
#include "ui/strip/IGang.h"
#include "ui/strip/IGraphicEqItem.h"

namespace KestruneCore {
class IGraphicEqualiser;
}

namespace UserInterface {

// The facade of one core graphic equaliser; none of the objects it holds is owned.
class GraphicEqItem : public IGraphicEqItem, public AbstractCopyable
{
    Q_OBJECT

public:
    GraphicEqItem(KestruneCore::IGraphicEqualiser* equaliser, GraphicEqBandModel* bands, IMeter* inputMeter,
                  IMeter* outputMeter, ReceiverSocket* audioInput, SenderSocket* audioOutput,
                  QObject* parent = nullptr);

    KestruneCore::IGraphicEqualiser* target() const;

    bool enabled() const override;
    void setEnabled(bool enabled) override;
    float outputTrim() const override;
    void setOutputTrim(float trim) override;
    IMeter* inputMeter() const override;
    IMeter* outputMeter() const override;
    ReceiverSocket* audioInput() const override;
    SenderSocket* audioOutput() const override;
    GraphicEqBandModel* bands() const override;
    bool safeEnabled() const override;
    void enableSafe(bool enabled) override;
    void flatten() override;

    bool belongsToGang() const override;
    QColor gangColor() const override;
    quint64 gangId() const override;
    Q_INVOKABLE UserInterface::IGang* currentGang() const override;
    // The equaliser leaves its gang first; the gang signals go out whatever the answer.
    Q_INVOKABLE bool assignToGang(UserInterface::IGang* gang) override;
    Q_INVOKABLE bool removeFromGang() override;

    // Trim, switch and every band gain of another graphic-EQ item.
    Q_INVOKABLE bool copyFrom(QObject* source) override;

private:
    KestruneCore::IGraphicEqualiser* m_equaliser;
    GraphicEqBandModel* m_bands;
    IMeter* m_inputMeter;
    IMeter* m_outputMeter;
    ReceiverSocket* m_audioInput;
    SenderSocket* m_audioOutput;
};

} // namespace UserInterface
