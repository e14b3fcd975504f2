#pragma once

#include "database/snapshot/IDataChangedNotifier.h"

namespace Kestrune {
namespace Database {

// What a record reports to until a repository attaches itself: nobody.
class NullDataChangedNotifier : public IDataChangedNotifier
{
public:
    void notify() override {}
};

} // namespace Database
} // namespace Kestrune
