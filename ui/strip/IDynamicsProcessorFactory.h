/*
 * Lets a caller obtain the interface object of one core dynamics processor while depending on
 * forward declarations alone.
 */
#pragma once

class QObject;

namespace KestruneCore {
class IDynamicsProcessor;
}

namespace UserInterface {

class DynamicsProcessor;

class IDynamicsProcessorFactory
{
public:
    virtual ~IDynamicsProcessorFactory() = default;

    virtual DynamicsProcessor* createProcessorFor(KestruneCore::IDynamicsProcessor* processor, QObject* parent) = 0;
};

} // namespace UserInterface
