#pragma once

#include <cstdint>

namespace KestruneDatabase {

// How a provider fills a new strip placement: with the default layout, or unassigned.
enum class ChannelDataProvideMode : std::int32_t
{
    ProvideDefaults = 0,
    ProvideUnassigned = 1,
};

} // namespace KestruneDatabase
