#pragma once

#include "core/gangs/GangType.h"

#include <QString>
#include <QtGlobal>

namespace KestruneCore {

// The stored record of one gang; its members keep the gang's id themselves.
class IGangData
{
public:
    virtual ~IGangData() = default;

    virtual quint64 id() const = 0;
    // As "#rrggbb".
    virtual QString color() const = 0;
    virtual GangType gangType() const = 0;
};

} // namespace KestruneCore
