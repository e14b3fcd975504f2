#pragma once

#include "worksurface/bindings/BindingBase.h"

namespace Kestrune::Worksurface {

class MeterHandle;

// Drives one master meter with engine meter codes: 135 is the floor, 255 full scale.
class MeterBinding : public BindingBase
{
    Q_OBJECT
    Q_PROPERTY(MeterType type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(int level READ level WRITE setLevel NOTIFY levelChanged)
    Q_PROPERTY(int peak READ peak WRITE setPeak NOTIFY peakChanged)

public:
    enum MeterType
    {
        None = 0,
        MasterLeft = 1,
        MasterRight = 2,
    };
    Q_ENUM(MeterType)

    static constexpr int Floor = 135;

    explicit MeterBinding(QObject* parent = nullptr);
    ~MeterBinding() override;

    MeterType type() const { return m_type; }
    // Resolves again at once.
    void setType(MeterType type);
    int level() const { return m_level; }
    // The low byte counts, raised to the floor.
    void setLevel(int level);
    int peak() const { return m_peak; }
    void setPeak(int peak);

signals:
    void typeChanged();
    void levelChanged();
    void peakChanged();

protected:
    void updateBinding() override;

private:
    MeterType m_type = None;
    int m_level = Floor;
    int m_peak = Floor;
    std::weak_ptr<MeterHandle> m_handle;
};

} // namespace Kestrune::Worksurface
