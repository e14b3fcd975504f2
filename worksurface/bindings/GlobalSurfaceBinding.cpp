/*
 * Stores two brightness values and pushes them to the current surface. A setter sends its value at
 * once if a surface exists; otherwise the value waits until surfaceChanged or a new connection
 * triggers resendValuesToSurface(), which sends both.
 */
#include "worksurface/bindings/GlobalSurfaceBinding.h"

#include "worksurface/surface/ISurface.h"

namespace Kestrune::Worksurface {

namespace {
constexpr unsigned MaxBrightness = 255;
} // namespace

GlobalSurfaceBinding::GlobalSurfaceBinding(QObject* parent)
    : QObject(parent)
{
}

void GlobalSurfaceBinding::setConnection(SurfaceConnection* connection)
{
    // Dropped first so that a replaced connection can't trigger resends any more; on the first
    // call there is nothing to disconnect.
    QObject::disconnect(m_subscription);
    m_connection = connection;
    if (!connection)
        return;
    m_subscription = connect(connection, &SurfaceConnection::surfaceChanged, this,
                             &GlobalSurfaceBinding::resendValuesToSurface);
    // A surface that already exists may not signal again, so it gets the values now.
    resendValuesToSurface();
}

void GlobalSurfaceBinding::setSurfaceBrightness(int brightness)
{
    // The cast turns a negative number into a very large one, so one comparison rejects both -1
    // and 256.
    if (static_cast<unsigned>(brightness) > MaxBrightness || brightness == m_surfaceBrightness)
        return;
    m_surfaceBrightness = static_cast<quint8>(brightness);
    emit surfaceBrightnessChanged();
    if (ISurface* surface = m_connection ? m_connection->surface() : nullptr)
        surface->setSurfaceBrightness(m_surfaceBrightness);
}

void GlobalSurfaceBinding::setSurfaceOverBrightness(int brightness)
{
    if (static_cast<unsigned>(brightness) > MaxBrightness || brightness == m_surfaceOverBrightness)
        return;
    m_surfaceOverBrightness = static_cast<quint8>(brightness);
    emit surfaceOverBrightnessChanged();
    if (ISurface* surface = m_connection ? m_connection->surface() : nullptr)
        surface->setOverBridgeBrightness(m_surfaceOverBrightness);
}

void GlobalSurfaceBinding::resendValuesToSurface()
{
    ISurface* surface = m_connection ? m_connection->surface() : nullptr;
    if (!surface)
        return;
    surface->setSurfaceBrightness(m_surfaceBrightness);
    surface->setOverBridgeBrightness(m_surfaceOverBrightness);
}

} // namespace Kestrune::Worksurface
