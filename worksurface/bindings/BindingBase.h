#pragma once

#include "worksurface/bindings/SurfaceConnection.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>

#include <memory>

namespace Kestrune::Worksurface {

class ISurface;

// What every binding of a surface element shares: the element's identity (its kind's type,
// sectionIndex, index), the active switch and the connection to the current surface. A
// binding borrows the element's handle while it is complete, active and the element
// exists; the binding that resolved last holds it.
class BindingBase : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(Kestrune::Worksurface::SurfaceConnection* connection READ connection WRITE setConnection)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(int sectionIndex READ sectionIndex WRITE setSectionIndex NOTIFY sectionIndexChanged)
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY indexChanged)

public:
    static constexpr int NoIndex = 255;

    explicit BindingBase(QObject* parent = nullptr);

    SurfaceConnection* connection() const { return m_connection; }
    void setConnection(SurfaceConnection* connection);
    bool active() const { return m_active; }
    void setActive(bool active);
    int sectionIndex() const { return m_sectionIndex; }
    // Values outside 0..255 are ignored.
    void setSectionIndex(int sectionIndex);
    int index() const { return m_index; }
    void setIndex(int index);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void activeChanged();
    void sectionIndexChanged();
    void indexChanged();

protected:
    // Takes, keeps or gives back the element's handle.
    virtual void updateBinding() = 0;

    bool complete() const { return m_complete != 0; }
    ISurface* surface() const;
    quint8 section() const { return m_sectionIndex; }
    quint8 elementIndex() const { return m_index; }
    // For destructors: inactive, the handle goes back at once.
    void deactivate();

    // Step one of every re-resolution: true when the live handle may stay; otherwise a live
    // handle is given back and forgotten.
    template <typename Handle, typename IsFor>
    bool keepOrRelease(std::weak_ptr<Handle>& weak, IsFor isFor)
    {
        if (const auto handle = weak.lock()) {
            if (m_active && isFor(*handle))
                return true;
            handle->release();
        }
        weak.reset();
        return false;
    }

private slots:
    void surfaceChanged();

private:
    QPointer<SurfaceConnection> m_connection;
    QMetaObject::Connection m_subscription;
    quint8 m_complete = 0;
    bool m_active = false;
    quint8 m_sectionIndex = NoIndex;
    quint8 m_index = NoIndex;
};

} // namespace Kestrune::Worksurface
