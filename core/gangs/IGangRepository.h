#pragma once

#include "core/gangs/GangType.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

namespace KestruneCore {

class IGangData;

// The gangs of the open session file.
class IGangRepository
{
public:
    virtual ~IGangRepository() = default;

    virtual std::vector<std::weak_ptr<IGangData>> loadAllGangs() = 0;
    // Empty when no id can be had.
    virtual std::weak_ptr<IGangData> createGang(GangType gangType, const QString& color) = 0;
    // Nothing when no gang with that id is held.
    virtual void deleteGang(quint64 id) = 0;
};

} // namespace KestruneCore
