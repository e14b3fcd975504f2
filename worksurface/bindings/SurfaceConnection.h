#pragma once

#include <QObject>

#include <memory>

namespace Kestrune::Worksurface {

class ISoftwareControllerConnection;
class ISurface;

// Carries the current surface model to every binding and on-screen control. A new surface
// replaces the old one, which goes with its elements; surfaceChanged tells everyone to
// bind again.
class SurfaceConnection : public QObject
{
    Q_OBJECT

public:
    explicit SurfaceConnection(std::shared_ptr<ISoftwareControllerConnection> controllerConnection,
                               QObject* parent = nullptr);
    ~SurfaceConnection() override;

    ISurface* surface() const { return m_surface.get(); }
    // A null surface is ignored.
    void setSurface(std::unique_ptr<ISurface>&& surface);
    std::shared_ptr<ISoftwareControllerConnection> controllerConnection() const { return m_controllerConnection; }

signals:
    void surfaceChanged();

private:
    std::unique_ptr<ISurface> m_surface;
    const std::shared_ptr<ISoftwareControllerConnection> m_controllerConnection;
};

} // namespace Kestrune::Worksurface
