#pragma once

namespace Kestrune::Core {

// Told by a copy or preset load each time a block could not take over a setting because
// the console's engine resources refused it; the interface lists the refusals afterwards.
class ICopyLimitReporter
{
public:
    virtual ~ICopyLimitReporter() = default;

    virtual void informValvoraCanNotBeEnabled() = 0;
    virtual void informMultibandCompressorModeCanNotBeSetToMultiband() = 0;
    virtual void informEqualiserDynamicsCanNotBeEnabled() = 0;
};

} // namespace Kestrune::Core
