/*
 * Interface for turning a core output and a core panner into one Output facade, created under the
 * given parent.
 */
#pragma once

class QObject;

namespace KestruneCore {
class IOutput;
}
namespace Kestrune::Core {
class IPanner;
}

namespace UserInterface {

class Output;

class IOutputFactory
{
public:
    virtual ~IOutputFactory() = default;

    virtual Output* createOutputFor(KestruneCore::IOutput* output, Kestrune::Core::IPanner* panner,
                                    QObject* parent) = 0;
};

} // namespace UserInterface
