#pragma once

#include "ui/strip/IMeter.h"

#include <memory>

namespace UserInterface {

// One core meter. It holds the core meter weakly: once that is gone the facade reads 0
// until it is pointed at another one.
class Meter : public IMeter
{
    Q_OBJECT

public:
    explicit Meter(const std::weak_ptr<KestruneCore::IMeter>& target, QObject* parent = nullptr);

    int value() const override;
    int peak() const override;
    void setTarget(std::weak_ptr<KestruneCore::IMeter> target) override;
    void refreshMeterInternal() override;

private:
    std::weak_ptr<KestruneCore::IMeter> m_target;
};

} // namespace UserInterface
