#pragma once

#include <QObject>

namespace Kestrune::Core {
class IConsoleLimits;
}

namespace UserInterface {

// How many of the console's limited processing resources are still free, for the views
// that disable the choices no resource is left for.
class ConsoleLimitMonitor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int freeValvoraCount READ freeValvoraCount NOTIFY freeValvoraCountChanged)
    Q_PROPERTY(int freeMultibandDynamicsCount READ freeMultiBandDynamicsCount NOTIFY
                   freeMultiBandDynamicsCountChanged)
    Q_PROPERTY(int freeSharcDelayCount READ freeSharcDelayCount NOTIFY freeSharcDelayCountChanged)
    Q_PROPERTY(int freeDynamicEqualiserCount READ freeDynamicEqualiserCount NOTIFY freeDynamicEqualiserCountChanged)

public:
    explicit ConsoleLimitMonitor(Kestrune::Core::IConsoleLimits* limits, QObject* parent = nullptr);

    int freeValvoraCount() const;
    int freeMultiBandDynamicsCount() const;
    int freeSharcDelayCount() const;
    int freeDynamicEqualiserCount() const;

signals:
    // Emitted in the thread that changed the count.
    void freeValvoraCountChanged();
    void freeMultiBandDynamicsCountChanged();
    void freeSharcDelayCountChanged();
    void freeDynamicEqualiserCountChanged();

private:
    Kestrune::Core::IConsoleLimits* m_limits;
};

} // namespace UserInterface
