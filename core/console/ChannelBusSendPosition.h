#pragma once

#include <QMetaType>

#include <cstdint>

namespace KestruneCore {

// Where a bus send (or an input channel's direct output) takes its signal.
enum class ChannelBusSendPosition : std::int32_t
{
    PostFade = 0,
    PreFade = 1,
    PreMute = 2,
};

} // namespace KestruneCore

Q_DECLARE_METATYPE(KestruneCore::ChannelBusSendPosition)
