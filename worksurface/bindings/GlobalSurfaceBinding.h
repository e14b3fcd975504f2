/*
 * Holds the brightness values between surfaces: they live here, not in the surface, so they can be
 * set before one exists and sent again to the next. The connection supplies the surface and
 * announces when it changes, which leads to the resend slot.
 */
#pragma once

#include "worksurface/bindings/SurfaceConnection.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>

namespace Kestrune::Worksurface {

// Carries the two surface-wide brightness settings of the scene to every section, also to
// a surface that is built later.
class GlobalSurfaceBinding : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(Kestrune::Worksurface::SurfaceConnection* connection READ connection WRITE setConnection)
    Q_PROPERTY(int surfaceBrightness READ surfaceBrightness WRITE setSurfaceBrightness NOTIFY surfaceBrightnessChanged)
    Q_PROPERTY(int surfaceOverBrightness READ surfaceOverBrightness WRITE setSurfaceOverBrightness NOTIFY
                   surfaceOverBrightnessChanged)

public:
    explicit GlobalSurfaceBinding(QObject* parent = nullptr);

    SurfaceConnection* connection() const { return m_connection; }
    void setConnection(SurfaceConnection* connection);
    int surfaceBrightness() const { return m_surfaceBrightness; }
    // Values outside 0..255 are ignored.
    void setSurfaceBrightness(int brightness);
    int surfaceOverBrightness() const { return m_surfaceOverBrightness; }
    void setSurfaceOverBrightness(int brightness);

    // QQmlParserStatus declares both hooks pure virtual, so they need bodies; the properties act
    // as soon as they are set.
    void classBegin() override {}
    void componentComplete() override {}

signals:
    void surfaceBrightnessChanged();
    void surfaceOverBrightnessChanged();

private slots:
    void resendValuesToSurface();

private:
    // Not owned; the QPointer turns null when the connection is destroyed, and users test it
    // before asking for a surface.
    QPointer<SurfaceConnection> m_connection;
    QMetaObject::Connection m_subscription;
    quint8 m_surfaceBrightness = 0;
    quint8 m_surfaceOverBrightness = 0;
};

} // namespace Kestrune::Worksurface
