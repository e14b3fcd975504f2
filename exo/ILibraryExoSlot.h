#pragma once

#include "exo/IExoSlot.h"

namespace Quorvel::EXO {

// A slot as the library's entry object sees it: with its pump step.
class ILibraryExoSlot : public IExoSlot
{
public:
    ~ILibraryExoSlot() override = default;
    virtual void processEvents() = 0;
};

} // namespace Quorvel::EXO
