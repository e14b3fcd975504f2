#pragma once

namespace Kestrune::Core {

// The output stage has nothing that a copy transfers; the interface keeps it in line with
// the other blocks of a strip.
class ICopyableOutput
{
public:
    virtual ~ICopyableOutput() = default;
};

} // namespace Kestrune::Core
