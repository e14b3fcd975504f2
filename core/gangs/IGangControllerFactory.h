#pragma once

#include "core/gangs/IGangController.h"

#include <memory>

namespace KestruneCore {

class IGangableChannel;
class IGraphicEqualiser;

// Makes the gang controller of each gangable object; the object owns what it is given.
class IGangControllerFactory
{
public:
    virtual ~IGangControllerFactory() = default;

    virtual std::unique_ptr<IGangController<IGraphicEqualiser>> createControllerFor(IGraphicEqualiser* equaliser) = 0;
    virtual std::unique_ptr<IGangController<IGangableChannel>> createControllerFor(IGangableChannel* channel) = 0;
};

} // namespace KestruneCore
