/*
 * Lets IOModelFactory build the port model without knowing its concrete factory; the scanners are
 * shared and their vector is passed by value.
 */
#pragma once

#include <QtPlugin>

#include <memory>
#include <vector>

class QObject;

namespace Kestrune::Core {
class IPortScanner;
}

namespace UserInterface {

class PortModel;

class IPortModelFactory
{
public:
    virtual ~IPortModelFactory() = default;

    virtual PortModel* createPortModel(std::vector<std::shared_ptr<Kestrune::Core::IPortScanner>> scanners,
                                       QObject* parent) = 0;
};

} // namespace UserInterface

Q_DECLARE_INTERFACE(UserInterface::IPortModelFactory, "IPortModelFactory")
