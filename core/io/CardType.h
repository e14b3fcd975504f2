#pragma once

#include <cstdint>

namespace Kestrune {
namespace Core {

// The kind of one card. Stored in session files: the numbers never change.
enum class CardType : std::int32_t
{
    None = 0,
    OscilatorCard = 1,
    AnalogInCard = 2,
    AnalogOutCard = 3,
    IOCard = 4,
    HeadphoneCard = 5,
    InternalCard = 6,
    AesInCard = 7,
    AesOutCard = 8,
    AesCard = 9,
    Aes42Card = 10,
    PortixMadi = 11,
    AviomAnetCard = 12,
    AdatCard = 13,
    HdSdiCard = 14,
    DanteCard = 15,
    K8RackCard = 16, // card of a V2424 K8 wall rack
    K7RackCard = 17, // card of a V2424 K7 stage rack
    Empty = 1000,
    InvalidCardType = 1001,
};

} // namespace Core
} // namespace Kestrune
