#pragma once

#include "ui/strip/IMeter.h"
#include "ui/strip/StereoMeter.h"

namespace UserInterface {

// The two solo channels' stereo meters shown as one: the left pair over both left sides,
// the right pair over both right sides.
class CombinedMeter : public IMeter
{
    Q_OBJECT
    Q_PROPERTY(UserInterface::StereoMeter* leftPair READ leftPair CONSTANT)
    Q_PROPERTY(UserInterface::StereoMeter* rightPair READ rightPair CONSTANT)

public:
    CombinedMeter(StereoMeter* first, StereoMeter* second, QObject* parent = nullptr);

    StereoMeter* leftPair() const;
    StereoMeter* rightPair() const;

    int value() const override;
    int peak() const override;
    // The pairs follow their own meters; nothing to retarget.
    void setTarget(std::weak_ptr<KestruneCore::IMeter> target) override;
    void refreshMeterInternal() override;

private:
    StereoMeter* m_leftPair;
    StereoMeter* m_rightPair;
};

} // namespace UserInterface
