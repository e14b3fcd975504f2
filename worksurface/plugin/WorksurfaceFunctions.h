#pragma once

#include "worksurface/surface/ISectionInfoProvider.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QThread>

#include <array>
#include <memory>

class QJSEngine;
class QQmlEngine;

namespace Kestrune::Worksurface {

class FaderSettings;
class ISettings;
class ISoftwareControllerConnection;
class Logger;
class QmlControllerConnection;
class SectionInfoModel;
class SurfaceConnection;
class SurfaceSettings;
class TaskPool;

// The scene's entry to the work surface (the QML singleton Surface): it holds the settings,
// the on-screen controller connection and the section information, and builds a complete
// new surface model at every connect. The model lives and runs in the GUI thread: the
// surface thread's start and end only trigger its build and its shut-down.
class WorksurfaceFunctions : public QObject, public QQmlParserStatus, public ISectionInfoProvider
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(Kestrune::Worksurface::SurfaceSettings* settings READ settings CONSTANT)
    Q_PROPERTY(int buildNumber READ buildNumber CONSTANT)
    Q_PROPERTY(quint8 masterSectionIndex READ masterSectionIndex NOTIFY masterSectionIndexChanged)
    Q_PROPERTY(quint8 sectionCount READ sectionCount NOTIFY sectionCountChanged)
    Q_PROPERTY(quint8 sectionStripCount READ sectionStripCount NOTIFY sectionStripCountChanged)
    Q_PROPERTY(bool isCalibrating READ isCalibrating NOTIFY isCalibratingChanged)
    Q_PROPERTY(Kestrune::Worksurface::FaderSettings* faders READ faders)
    Q_PROPERTY(Kestrune::Worksurface::SurfaceConnection* connection READ connection CONSTANT)

public:
    static constexpr int SectionInfoCount = 3;
    // How long the surface thread may take to end before it is terminated.
    static constexpr unsigned long ThreadStopTimeoutMs = 200;

    explicit WorksurfaceFunctions(QObject* parent = nullptr);
    ~WorksurfaceFunctions() override;

    SurfaceSettings* settings() const { return m_surfaceSettings; }
    int buildNumber() const { return 0; }
    quint8 masterSectionIndex() const;
    quint8 sectionCount() const;
    quint8 sectionStripCount() const;
    bool isCalibrating() const;
    FaderSettings* faders() const { return m_faderSettings; }
    SurfaceConnection* connection() const { return m_surfaceConnection; }

    Q_INVOKABLE Kestrune::Worksurface::SectionInfoModel* section(int index) const;
    // Builds a new surface model from the settings as they are now.
    Q_INVOKABLE void connect();
    Q_INVOKABLE void calibrate();

    ISectionInfo* getForSection(quint8 sectionIndex) override;

    void classBegin() override {}
    void componentComplete() override {}

    // The thread that triggers the model's build and shut-down.
    QThread& surfaceThread() { return m_thread; }

    // One per QML engine, owned by it.
    static QObject* provider(QQmlEngine* engine, QJSEngine* scriptEngine);

signals:
    void masterSectionIndexChanged();
    void sectionCountChanged();
    void sectionStripCountChanged();
    void isCalibratingChanged();
    void startCalibration();

public slots:
    void onStartSurfaceThread();
    void onStopSurfaceThread();
    void setFaderRestMode();

private:
    void stopSurfaceThread();

    QThread m_thread;
    std::shared_ptr<ISettings> m_settings;
    std::shared_ptr<TaskPool> m_taskPool;
    std::shared_ptr<QmlControllerConnection> m_controllerConnection;
    std::shared_ptr<Logger> m_logger;
    SurfaceSettings* m_surfaceSettings = nullptr;
    SurfaceConnection* m_surfaceConnection = nullptr;
    std::array<SectionInfoModel*, SectionInfoCount> m_sectionInfos{};
    FaderSettings* m_faderSettings = nullptr;
};

} // namespace Kestrune::Worksurface
