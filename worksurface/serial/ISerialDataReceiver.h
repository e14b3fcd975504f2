#pragma once

#include <QByteArray>

namespace Kestrune::Worksurface {

// Where a serial link delivers the bytes that arrive from its section.
class ISerialDataReceiver
{
public:
    virtual ~ISerialDataReceiver() = default;

    virtual void handleData(const QByteArray& data) = 0;
};

} // namespace Kestrune::Worksurface
