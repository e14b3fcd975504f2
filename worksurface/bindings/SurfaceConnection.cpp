#include "worksurface/bindings/SurfaceConnection.h"

#include "worksurface/surface/ISurface.h"

namespace Kestrune::Worksurface {

SurfaceConnection::SurfaceConnection(std::shared_ptr<ISoftwareControllerConnection> controllerConnection,
                                     QObject* parent)
    : QObject(parent)
    , m_controllerConnection(std::move(controllerConnection))
{
}

SurfaceConnection::~SurfaceConnection() = default;

void SurfaceConnection::setSurface(std::unique_ptr<ISurface>&& surface)
{
    if (!surface)
        return;
    // The old surface goes first, so nothing binds to its elements any more.
    std::unique_ptr<ISurface> old = std::exchange(m_surface, std::move(surface));
    old.reset();
    emit surfaceChanged();
}

} // namespace Kestrune::Worksurface
