#pragma once

#include <memory>
#include <utility>

namespace KestruneCore {

class IMeter;

// Holds the left and right meters for any composite meter interface.
template<typename Interface>
class StereoMeterBase : public Interface
{
public:
    StereoMeterBase(std::shared_ptr<IMeter> left, std::shared_ptr<IMeter> right)
        : m_left(std::move(left))
        , m_right(std::move(right))
    {
    }

    std::shared_ptr<IMeter> leftMeter() const override { return m_left; }
    std::shared_ptr<IMeter> rightMeter() const override { return m_right; }

private:
    std::shared_ptr<IMeter> m_left;
    std::shared_ptr<IMeter> m_right;
};

} // namespace KestruneCore
