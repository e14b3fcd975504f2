#pragma once

#include <QMetaType>

#include <cstdint>

namespace KestruneCore {

// The solo bus (or buses) on which a channel's solo is heard.
enum class SoloBusType : std::int32_t
{
    SoloBus1 = 1,
    SoloBus2 = 2,
    BothSoloBuses = 3,
};

} // namespace KestruneCore

Q_DECLARE_METATYPE(KestruneCore::SoloBusType)
