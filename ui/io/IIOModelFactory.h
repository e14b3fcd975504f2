/*
 * Lets callers build the root I/O model from port scanners; the vector is taken by value so it can
 * be moved onward.
 */
#pragma once

#include <memory>
#include <vector>

class QObject;

namespace Kestrune::Core {
class IPortScanner;
}

namespace UserInterface {

class IOModel;

class IIOModelFactory
{
public:
    virtual ~IIOModelFactory() = default;

    virtual IOModel* createIOModel(std::vector<std::shared_ptr<Kestrune::Core::IPortScanner>> scanners,
                                   QObject* parent) = 0;
};

} // namespace UserInterface
