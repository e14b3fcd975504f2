#pragma once

#include "common/BusGainLimits.h"
#include "common/ChannelGainLimits.h"
#include "common/CustomLimitProperty.h"
#include "common/CustomLimits.h"
#include "common/CustomSetGetProperty.h"
#include "common/LimitedProperty.h"
#include "common/NoLimits.h"
#include "common/OnlyCustomSetGet.h"

namespace Kestrune::Common {

namespace PropertySelection {

template <typename T, typename L, bool Delta>
struct BaseOf
{
    using Type = LimitedProperty<T, L, Delta>;
};

template <typename T, bool Delta>
struct BaseOf<T, CustomLimits, Delta>
{
    using Type = CustomLimitProperty<T, CustomLimits, Delta>;
};

template <typename T, bool Delta>
struct BaseOf<T, OnlyCustomSetGet, Delta>
{
    using Type = CustomSetGetProperty<T, OnlyCustomSetGet, Delta, false>;
};

template <typename T, bool Delta>
struct BaseOf<T, KestruneCore::ChannelGainLimits, Delta>
{
    using Type = CustomSetGetProperty<T, KestruneCore::ChannelGainLimits, Delta, true>;
};

template <typename T, bool Delta>
struct BaseOf<T, KestruneCore::BusGainLimits, Delta>
{
    using Type = CustomSetGetProperty<T, KestruneCore::BusGainLimits, Delta, true>;
};

} // namespace PropertySelection

// The member type of every model parameter: T the value type, L the limit policy,
// Delta whether notifications carry new minus old. The policy picks the base.
template <typename T, typename L, bool Delta>
class Property final : public PropertySelection::BaseOf<T, L, Delta>::Type
{
    using Base = typename PropertySelection::BaseOf<T, L, Delta>::Type;

public:
    using Base::Base;
};

} // namespace Kestrune::Common
