#pragma once

namespace Kestrune::Worksurface {

// The fallback owner of a rotary: the rotary asks it to take the rotary back whenever the
// binding that held it lets go.
class IGlobalRotaryBindingTarget
{
public:
    virtual ~IGlobalRotaryBindingTarget() = default;

    virtual void bind() = 0;
};

} // namespace Kestrune::Worksurface
