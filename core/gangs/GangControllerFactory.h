#pragma once

#include "core/gangs/IGangControllerFactory.h"

namespace KestruneCore {

class IDynamicsProcessor;
template <typename T, typename M>
class MemberGangBuilder;

// Decides what a gang ties together: builds the gang controller of each gangable channel and
// graphic equaliser with one link per ganged parameter. The links are made once, when the
// object is built; joining or leaving a gang never changes them.
class GangControllerFactory : public IGangControllerFactory
{
public:
    GangControllerFactory() = default;

    std::unique_ptr<IGangController<IGraphicEqualiser>> createControllerFor(IGraphicEqualiser* equaliser) override;
    std::unique_ptr<IGangController<IGangableChannel>> createControllerFor(IGangableChannel* channel) override;

    // The nine parameters of a dynamics processor, on whichever processor the builder reaches.
    static void createBindingsForDynamicsProcessor(const MemberGangBuilder<IGangableChannel, IDynamicsProcessor>& builder);
};

} // namespace KestruneCore
