/*
 * Sets up the settings, section infos and controller connection once, then replaces only the
 * surface and its task pool at each connect. connect() ends the thread and starts it again; the
 * finished and started signals come through the event loop, so the old model is shut down and the
 * new one built after connect() has returned. A changed fader rest mode goes to whichever surface
 * is held at that moment.
 */
#include "worksurface/plugin/WorksurfaceFunctions.h"

#include "worksurface/bindings/FaderSettings.h"
#include "worksurface/bindings/SurfaceConnection.h"
#include "worksurface/components/IFader.h"
#include "worksurface/controls/QmlControllerConnection.h"
#include "worksurface/logging/Logger.h"
#include "worksurface/serial/SerialConnectionFactory.h"
#include "worksurface/surface/ComponentFactory.h"
#include "worksurface/surface/ConnectionFactory.h"
#include "worksurface/surface/ISurface.h"
#include "worksurface/surface/SectionFactory.h"
#include "worksurface/surface/SectionInfoModel.h"
#include "worksurface/surface/Settings.h"
#include "worksurface/surface/SurfaceFactory.h"
#include "worksurface/surface/SurfaceSettings.h"
#include "worksurface/tasks/TaskPool.h"

#include <QDebug>

namespace Kestrune::Worksurface {

WorksurfaceFunctions::WorksurfaceFunctions(QObject* parent)
    : QObject(parent)
    , m_settings(std::make_shared<Settings>())
{
    m_controllerConnection = std::make_shared<QmlControllerConnection>();
    m_surfaceSettings = new SurfaceSettings(m_settings, this);
    m_surfaceConnection = new SurfaceConnection(m_controllerConnection, this);
    m_faderSettings = new FaderSettings(this);
    m_logger = std::make_shared<Logger>(m_settings);
    // Made once and kept over reconnects, so a pointer got from section() stays valid as long as
    // this object. Having a parent also keeps the QML engine from taking ownership of them.
    for (int i = 0; i < SectionInfoCount; ++i)
        m_sectionInfos[i] = new SectionInfoModel(i, this);

    // The qualified name is needed: this class's own connect() hides QObject::connect.
    QObject::connect(m_surfaceSettings, &SurfaceSettings::masterSectionIndexChanged, this,
                     &WorksurfaceFunctions::masterSectionIndexChanged);
    QObject::connect(m_surfaceSettings, &SurfaceSettings::sectionCountChanged, this,
                     &WorksurfaceFunctions::sectionCountChanged);
    QObject::connect(m_faderSettings, &FaderSettings::restModeChanged, this, &WorksurfaceFunctions::setFaderRestMode);

    m_thread.setObjectName("WorksurfaceThread");
    // QThread emits both signals from the new thread while this object lives in the one that
    // created it, so the slots are queued and run in the latter.
    QObject::connect(&m_thread, &QThread::started, this, &WorksurfaceFunctions::onStartSurfaceThread);
    QObject::connect(&m_thread, &QThread::finished, this, &WorksurfaceFunctions::onStopSurfaceThread);
}

WorksurfaceFunctions::~WorksurfaceFunctions()
{
    // Destroying a QThread that still runs aborts the program, so it must have ended before the
    // member goes.
    stopSurfaceThread();
    // The finished signal may still wait in the queue: the model goes down here instead.
    QObject::disconnect(&m_thread, nullptr, this, nullptr);
    if (m_taskPool)
        m_taskPool->stop();
    // The surface and its links go before the controller connection they report to.
    delete m_surfaceConnection;
    m_surfaceConnection = nullptr;
}

quint8 WorksurfaceFunctions::masterSectionIndex() const
{
    return m_settings->masterSectionIndex();
}

quint8 WorksurfaceFunctions::sectionCount() const
{
    return m_settings->sectionCount();
}

quint8 WorksurfaceFunctions::sectionStripCount() const
{
    return m_settings->stripCount();
}

bool WorksurfaceFunctions::isCalibrating() const
{
    // The connection is null once the destructor has deleted it, and its surface is null until one
    // has been built; both read as not calibrating.
    const ISurface* surface = m_surfaceConnection ? m_surfaceConnection->surface() : nullptr;
    return surface && surface->calibrating();
}

SectionInfoModel* WorksurfaceFunctions::section(int index) const
{
    // The cast covers negative indexes with one comparison: -1 becomes 4294967295, which is not
    // below 3, and gives null.
    return unsigned(index) < unsigned(SectionInfoCount) ? m_sectionInfos[index] : nullptr;
}

void WorksurfaceFunctions::connect()
{
    stopSurfaceThread();
    // Runs at once, while the old surface is still in place: its shut-down waits in the event
    // queue until this method has returned.
    m_controllerConnection->reset();
    m_thread.start();
}

void WorksurfaceFunctions::calibrate()
{
    emit startCalibration();
}

ISectionInfo* WorksurfaceFunctions::getForSection(quint8 sectionIndex)
{
    return sectionIndex < SectionInfoCount ? m_sectionInfos[sectionIndex] : nullptr;
}

void WorksurfaceFunctions::onStartSurfaceThread()
{
    // On a reconnect this is the pool onStopSurfaceThread has stopped but not released, so stop()
    // has to bear a second call.
    if (m_taskPool)
        m_taskPool->stop();
    m_taskPool = std::make_shared<TaskPool>();
    m_taskPool->start();

    const auto components = std::make_shared<ComponentFactory>(m_taskPool);
    const auto serialConnections = std::make_shared<SerialConnectionFactory>(m_settings, m_controllerConnection);
    SurfaceFactory factory(std::make_unique<SectionFactory>(this, components),
                           std::make_unique<ConnectionFactory>(serialConnections, m_taskPool, m_logger));
    m_surfaceConnection->setSurface(factory.create(m_settings, this));
    if (ISurface* surface = m_surfaceConnection->surface()) {
        surface->connectToHardware();
        // The scene may have chosen the rest mode before this model existed.
        setFaderRestMode();
    }
}

void WorksurfaceFunctions::onStopSurfaceThread()
{
    // Tasks end before the hardware is disconnected, the reverse of the start. The surface itself
    // stays with the connection until the next build replaces it.
    if (m_taskPool)
        m_taskPool->stop();
    if (ISurface* surface = m_surfaceConnection->surface())
        surface->disconnectFromHardware();
}

void WorksurfaceFunctions::setFaderRestMode()
{
    // The value is cast, not translated, so the settings must number the modes as IFader::RestMode
    // does. Without a surface the change is not lost: the next build reads it again.
    if (ISurface* surface = m_surfaceConnection->surface())
        surface->setFaderRestMode(IFader::RestMode(m_faderSettings->restMode()));
}

void WorksurfaceFunctions::stopSurfaceThread()
{
    if (!m_thread.isRunning())
        return;
    m_thread.quit();
    // The wait blocks the caller for at most 200 ms. After terminate() the second wait has no
    // limit, as the thread must really have ended before it is started again or destroyed.
    if (!m_thread.wait(ThreadStopTimeoutMs)) {
        m_thread.terminate();
        m_thread.wait();
        qWarning() << "WS thread did not shut down in timely manner and was terminated...";
    }
}

QObject* WorksurfaceFunctions::provider(QQmlEngine*, QJSEngine*)
{
    return new WorksurfaceFunctions();
}

} // namespace Kestrune::Worksurface
