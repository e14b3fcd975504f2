/*
 * Interface for turning a core panner into a Pan facade, created under the given parent.
 */
#pragma once

class QObject;

namespace Kestrune::Core {
class IPanner;
}

namespace UserInterface {

class Pan;

class IPanFactory
{
public:
    virtual ~IPanFactory() = default;

    virtual Pan* createPanFor(Kestrune::Core::IPanner* panner, QObject* parent) = 0;
};

} // namespace UserInterface
