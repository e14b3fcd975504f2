#pragma once

#include <QtGlobal>

#include <memory>

namespace Kestrune::Worksurface {

class ISerialConnection;
class ISettings;

// Makes the link of one section, on its serial port or to the on-screen controls.
class ISerialConnectionFactory
{
public:
    virtual ~ISerialConnectionFactory() = default;

    virtual std::shared_ptr<ISerialConnection> create(quint8 sectionIndex,
                                                      const std::shared_ptr<ISettings>& settings) = 0;
};

} // namespace Kestrune::Worksurface
