#pragma once

#include "core/exo/ExoCardUpdateType.h"

#include "exo/IExoCardUpdateListener.h"

#include <QObject>
#include <QTimer>

#include <memory>

namespace Quorvel::EXO {
class IExoSlot;
}

namespace Kestrune::Core {

class CardUpgradeContext;
class ExoCardState;
class IExoCardUpgradeFinishedListener;

// Runs one firmware update of the card in an expansion slot: waits for the card to be
// ready (a retry every 5 s, six retries at most), has the card library write the images
// the card needs, passes the library's reports on to the slot's card state and tells its
// finished listener when it is done. With a context (an image the user chose) the image is
// written even when the card reports it up to date.
//
// Must be owned by a shared pointer: it hands itself to the library as update listener.
// Lives in the thread that pumps the card library.
class ExoCardUpgrader : public QObject,
                        public std::enable_shared_from_this<ExoCardUpgrader>,
                        public Quorvel::EXO::IExoCardUpdateListener
{
    Q_OBJECT

public:
    static constexpr int RetryIntervalMs = 5000;
    static constexpr quint8 MaxRetries = 6;

    ExoCardUpgrader(unsigned long id,
                    ExoCardUpdateType updateType,
                    std::shared_ptr<Quorvel::EXO::IExoSlot> slot,
                    std::shared_ptr<ExoCardState> card,
                    IExoCardUpgradeFinishedListener* finishedListener,
                    std::shared_ptr<CardUpgradeContext>&& context);
    ~ExoCardUpgrader() override;

    // IExoCardUpdateListener
    void updatingStarted(Quorvel::EXO::CardUpdateTarget target, std::uint8_t slot) override;
    void updatingFinished(Quorvel::EXO::CardUpdateTarget target, std::uint8_t slot, bool success) override;
    void updatingProgress(Quorvel::EXO::CardUpdateTarget target, std::uint8_t slot, std::uint8_t percent) override;

    ExoCardUpdateType updateType() const;
    // Runs while a retry or the next stage of a full update waits.
    const QTimer& retryTimer() const;

public slots:
    void startUpdate();

private:
    bool needsWrite(Quorvel::EXO::CardUpdateTarget target) const;
    // Asks the slot to write the image of the target; a write the slot refuses (it has no
    // usable image) ends as a failed one, so that the user hears of it.
    void write(Quorvel::EXO::CardUpdateTarget target);
    // Logs the end, clears the work and reports to the finished listener, which may
    // release this upgrader: nothing may touch it afterwards.
    void notifyUpdateFinished();

    QTimer m_retryTimer;
    const unsigned long m_id;
    ExoCardUpdateType m_updateType;
    quint8 m_retryCount = 0;
    const std::shared_ptr<Quorvel::EXO::IExoSlot> m_slot;
    const std::shared_ptr<ExoCardState> m_card;
    IExoCardUpgradeFinishedListener* const m_finishedListener;
    const std::shared_ptr<CardUpgradeContext> m_context;
};

} // namespace Kestrune::Core
