#pragma once

#include "worksurface/bindings/BindingBase.h"

#include <QColor>

namespace Kestrune::Worksurface {

class PotHandle;

// Attaches scene logic to the headphone pot: its position as a whole-dB value, and the
// colour of its LED.
class PotBinding : public BindingBase
{
    Q_OBJECT
    Q_PROPERTY(PotType type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    enum PotType
    {
        None = 0,
        Headphone = 1,
    };
    Q_ENUM(PotType)

    // Readings closer than this to the last reported one are none.
    static constexpr float DeadBand = 0.3f;

    explicit PotBinding(QObject* parent = nullptr);
    ~PotBinding() override;

    PotType type() const { return m_type; }
    // Resolves again at once.
    void setType(PotType type);
    QColor color() const { return m_color; }
    // The whole-dB value last reported.
    float lastValue() const { return m_lastValue; }
    void setColor(const QColor& color);

    // The whole-dB value the scene shows for a pot position.
    static int displayValue(unsigned short position);

signals:
    void typeChanged();
    void colorChanged();
    void potTurned(float value, float proportion);

protected:
    void updateBinding() override;

private slots:
    void convertPotValueToUiScaleAndInformPotHasBeenTurned(unsigned short new_position);

private:
    void sendState(PotHandle& handle);

    PotType m_type = None;
    std::weak_ptr<PotHandle> m_handle;
    float m_lastValue = 0.0f;
    QColor m_color{Qt::transparent};
};

} // namespace Kestrune::Worksurface
