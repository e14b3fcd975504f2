#pragma once

#include "worksurface/bindings/SurfaceConnection.h"
#include "worksurface/controls/ISoftwareSerialMessageHandler.h"
#include "worksurface/serial/SerialMessageType.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>

#include <memory>

namespace Kestrune::Worksurface {

class ISoftwareControllerConnection;
class SerialMessage;

// What every on-screen control of an emulated section shares: the element's identity
// (sectionIndex, index and the control's type), the active switch and the controller
// connection through which it hears the host and answers as the section would.
class SurfaceControlBase : public QObject, public QQmlParserStatus, public ISoftwareSerialMessageHandler
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(Kestrune::Worksurface::SurfaceConnection* connection READ connection WRITE setConnection)
    Q_PROPERTY(int sectionIndex READ sectionIndex WRITE setSectionIndex NOTIFY sectionIndexChanged)
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY indexChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)

public:
    static constexpr int NoIndex = 255;

    explicit SurfaceControlBase(QObject* parent = nullptr);
    // Takes itself out of the controller connection, so no message reaches a dead control.
    ~SurfaceControlBase() override;

    SurfaceConnection* connection() const { return m_connection; }
    void setConnection(SurfaceConnection* connection);
    int sectionIndex() const { return m_sectionIndex; }
    void setSectionIndex(int sectionIndex);
    int index() const { return m_index; }
    void setIndex(int index);
    bool active() const { return m_active; }
    void setActive(bool active);

    void classBegin() override {}
    void componentComplete() override {}

signals:
    void sectionIndexChanged();
    void indexChanged();
    void activeChanged();

protected:
    // The id of the element the control plays; 255 when it plays none.
    virtual quint8 deviceId() const = 0;
    virtual void onControlIdChanged() = 0;
    virtual void onActiveStatusChanged() = 0;
    // Registers the control; it then shows what the host last sent to its element.
    virtual void controllerConnectionSet(const std::shared_ptr<ISoftwareControllerConnection>& connection);

    // To the host, as from the section; only while active.
    void sendFakeHardwareMessage(const SerialMessage& message) const;
    void requestLastMessageFor(SerialMessageType type, quint8 deviceId) const;
    // True for a message to this control's section.
    bool forMySection(unsigned char section) const { return int(section) == m_sectionIndex; }
    // The index as an element index; 255 for one out of range.
    quint8 elementIndex() const;

private:
    QPointer<SurfaceConnection> m_connection;
    std::shared_ptr<ISoftwareControllerConnection> m_controllerConnection;
    int m_sectionIndex = NoIndex;
    int m_index = NoIndex;
    bool m_active = true;
};

} // namespace Kestrune::Worksurface
