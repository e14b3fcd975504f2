#pragma once

#include "worksurface/bindings/SurfaceConnection.h"
#include "worksurface/controls/ISoftwareSerialMessageHandler.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>

#include <memory>

namespace Kestrune::Worksurface {

class ISoftwareControllerConnection;

// The microcontroller of an on-screen section: it reports its temperature when the host
// polls and holds the calibration the host starts until the user ends it.
class SectionControl : public QObject, public QQmlParserStatus, public ISoftwareSerialMessageHandler
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(Kestrune::Worksurface::SurfaceConnection* connection READ connection WRITE setConnection)
    Q_PROPERTY(int sectionIndex READ sectionIndex WRITE setSectionIndex NOTIFY sectionIndexChanged)
    Q_PROPERTY(bool calibrating READ calibrating NOTIFY calibratingChanged)
    Q_PROPERTY(int temperature READ temperature WRITE setTemperature NOTIFY temperatureChanged)

public:
    static constexpr int NoSection = 255;
    static constexpr int DefaultTemperature = 20;

    explicit SectionControl(QObject* parent = nullptr);
    ~SectionControl() override;

    SurfaceConnection* connection() const { return m_connection; }
    void setConnection(SurfaceConnection* connection);
    int sectionIndex() const { return m_sectionIndex; }
    void setSectionIndex(int sectionIndex);
    bool calibrating() const { return m_calibrating; }
    int temperature() const { return m_temperature; }
    void setTemperature(int temperature);

    Q_INVOKABLE void stopCalibration();

    // Answers a status poll without consuming it, so the connection's own answer follows.
    bool handle(unsigned char section, const SerialMessage& message) override;

    void classBegin() override {}
    void componentComplete() override {}

signals:
    void sectionIndexChanged();
    void calibratingChanged();
    void temperatureChanged();

private:
    QPointer<SurfaceConnection> m_connection;
    std::shared_ptr<ISoftwareControllerConnection> m_controllerConnection;
    int m_sectionIndex = NoSection;
    bool m_calibrating = false;
    int m_temperature = DefaultTemperature;
};

} // namespace Kestrune::Worksurface
