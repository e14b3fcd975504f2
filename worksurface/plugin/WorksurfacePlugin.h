#pragma once

#include <QQmlExtensionPlugin>

namespace Kestrune::Worksurface {

// The QML module of the work surface: the scene reaches the surface only through the
// types registered here.
class WorksurfacePlugin : public QQmlExtensionPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Quorvel.Worksurface")

public:
    using QQmlExtensionPlugin::QQmlExtensionPlugin;

    // Every type at 1.0 under the URI given, which is not checked.
    void registerTypes(const char* uri) override;
};

} // namespace Kestrune::Worksurface
