#pragma once

#include <QByteArray>

namespace Kestrune {
namespace Engine {

// The transport to the mixing engine: one batch of frames per write, in send order.
class IEngineConnection
{
public:
    virtual ~IEngineConnection() = default;

    virtual void write(const QByteArray& data) = 0;
};

} // namespace Engine
} // namespace Kestrune
