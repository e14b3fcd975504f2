#pragma once

#include "ui/strip/IMeter.h"

namespace UserInterface {

// A left and a right meter read as one: the louder side. The side meters belong to the
// parent that the factory gave them, not to this meter.
class StereoMeter : public IMeter
{
    Q_OBJECT
    Q_PROPERTY(UserInterface::IMeter* left READ leftMeter CONSTANT)
    Q_PROPERTY(UserInterface::IMeter* right READ rightMeter CONSTANT)

public:
    StereoMeter(IMeter* left, IMeter* right, QObject* parent = nullptr);

    int value() const override;
    int peak() const override;
    // The sides keep their own targets.
    void setTarget(std::weak_ptr<KestruneCore::IMeter> target) override;
    void refreshMeterInternal() override;

    IMeter* leftMeter() const;
    IMeter* rightMeter() const;

private:
    IMeter* m_left;
    IMeter* m_right;
};

} // namespace UserInterface
