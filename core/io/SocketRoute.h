#pragma once

#include <QObject>

#include <memory>

namespace KestruneCore {
class AbstractReceiverSocket;
class ISenderSocket;
} // namespace KestruneCore

namespace Kestrune::Core {

// The route from one sender to one receiver. The receiver owns it, the sender keeps it
// weakly; while it lives it relays the sender's changes to the receiver. It keeps no
// reference to the sender, so neither side's destruction leaves a dangling pointer.
class SocketRoute : public QObject
{
    Q_OBJECT

public:
    SocketRoute(const std::shared_ptr<KestruneCore::ISenderSocket>& sender,
                const std::weak_ptr<KestruneCore::AbstractReceiverSocket>& target);
    // Forgets the target, then announces routeCleared.
    ~SocketRoute() override;

    // The receiver the route feeds.
    std::weak_ptr<KestruneCore::AbstractReceiverSocket> route() const;

signals:
    void routeCleared();

public slots:
    void informTargetEnabledChanged();
    void informTackedGainChanged(float delta);
    // The receiver unroutes, which destroys this route: nothing of it is touched after.
    void informClearRouting();
    void informPhantomPowerChanged();
    void informGainChanged();
    void informPadChanged();
    void informFrequencyChanged();
    void informHasPropertyChanged();

private:
    std::weak_ptr<KestruneCore::AbstractReceiverSocket> m_target;
};

} // namespace Kestrune::Core
