#pragma once

#include "ui/strip/StereoMeter.h"

namespace UserInterface {

// A stereo meter with a centre leg: the loudest of the three.
class LcrMeter : public StereoMeter
{
    Q_OBJECT
    Q_PROPERTY(UserInterface::IMeter* center READ centerMeter CONSTANT)

public:
    LcrMeter(IMeter* left, IMeter* right, IMeter* center, QObject* parent = nullptr);

    int value() const override;
    int peak() const override;
    void refreshMeterInternal() override;

    IMeter* centerMeter() const;

private:
    IMeter* m_center;
};

} // namespace UserInterface
