#pragma once

#include "core/processing/IDynamicsProcessor.h"

namespace KestruneCore {

// The processor as its owning block sees it: the owner also chooses its type.
class IControllableDynamicsProcessor : public IDynamicsProcessor
{
    Q_OBJECT

public:
    using IDynamicsProcessor::IDynamicsProcessor;

    virtual KestruneCore::DynamicsProcessorType type() const = 0;
    virtual void setProcessorType(KestruneCore::DynamicsProcessorType type) = 0;
};

} // namespace KestruneCore
