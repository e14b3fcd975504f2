#pragma once

#include "core/console/ISoloBus.h"

#include <utility>
#include <vector>

// A solo bus that keeps every solo change it is told, in order.
class RecordingSoloBus : public KestruneCore::ISoloBus
{
public:
    void soloableSoloStateChanged(KestruneCore::ISoloable* soloable, bool soloed) override
    {
        changes.emplace_back(soloable, soloed);
    }

    std::vector<std::pair<KestruneCore::ISoloable*, bool>> changes;
};
