/*
 * Drives a card update as a small state machine whose state is the work left in m_updateType.
 * startUpdate is both the entry and the retry target: it checks a chosen image, waits for the
 * card, then hands at most one image per call to the slot. The library answers through
 * updatingFinished, which either ends the run or arms the same timer for the other image. A run
 * ends in notifyUpdateFinished, whose NoUpdate keeps later timer events and reports from starting
 * anything more.
 */
#include "core/exo/ExoCardUpgrader.h"

#include "core/exo/CardUpgradeContext.h"
#include "core/exo/ExoCardState.h"
#include "core/exo/IExoCardUpgradeFinishedListener.h"

#include "exo/IExoSlot.h"

#include <utility>

using Quorvel::EXO::CardUpdateTarget;
using Quorvel::EXO::LogLevel;

namespace Kestrune::Core {

ExoCardUpgrader::ExoCardUpgrader(unsigned long id,
                                 ExoCardUpdateType updateType,
                                 std::shared_ptr<Quorvel::EXO::IExoSlot> slot,
                                 std::shared_ptr<ExoCardState> card,
                                 IExoCardUpgradeFinishedListener* finishedListener,
                                 std::shared_ptr<CardUpgradeContext>&& context)
    : m_id(id)
    , m_updateType(updateType)
    , m_slot(std::move(slot))
    , m_card(std::move(card))
    , m_finishedListener(finishedListener)
    , m_context(std::move(context))
{
    m_retryTimer.setSingleShot(true);
    // Queued, so startUpdate runs from the event loop and not inside the timer's own signal: a run
    // that ends by releasing this object does not destroy the timer while it emits.
    connect(&m_retryTimer, &QTimer::timeout, this, &ExoCardUpgrader::startUpdate, Qt::QueuedConnection);
}

ExoCardUpgrader::~ExoCardUpgrader() = default;

ExoCardUpdateType ExoCardUpgrader::updateType() const
{
    return m_updateType;
}

const QTimer& ExoCardUpgrader::retryTimer() const
{
    return m_retryTimer;
}

bool ExoCardUpgrader::needsWrite(CardUpdateTarget target) const
{
    return m_context || m_slot->currentCardRequiresUpdate(target);
}

void ExoCardUpgrader::startUpdate()
{
    m_retryTimer.stop();
    if (m_updateType == ExoCardUpdateType::NoUpdate)
        return;

    // Tested before readiness, so an unusable image ends the run at once instead of after the
    // retries.
    if (m_context && !m_context->registered()) {
        // The chosen image could not be put in place: writing now would put another image
        // on the card than the one the user chose.
        m_card->log(LogLevel::Warning) << "Unable to update card. Firmware file cannot be used: "
                                        << m_context->file();
        // A file that is wrong is no failure that trying again mends: the user is told why.
        if (m_context->refusal().isEmpty())
            m_card->notifyExoCardUpdatingFinished(m_context->target(), m_card->slotNumber(), false);
        else
            m_card->notifyExoCardUpdateRefused(m_context->target(), m_context->file(), m_context->refusal());
        notifyUpdateFinished();
        return;
    }

    if (m_slot->cardReady()) {
        // A FullUpdate falls through from TIVA to FPGA in one call when the TIVA image needs no
        // write. Otherwise the return leaves FPGA to the stage that updatingFinished schedules.
        if (m_updateType == ExoCardUpdateType::TivaUpdate || m_updateType == ExoCardUpdateType::FullUpdate) {
            if (needsWrite(CardUpdateTarget::Tiva)) {
                m_card->log(LogLevel::Info) << "Start TIVA update...";
                write(CardUpdateTarget::Tiva);
                return;
            }
            m_card->log(LogLevel::Info) << "No need for TIVA update. Card is up to date...";
        }
        if (m_updateType == ExoCardUpdateType::FpgaUpdate || m_updateType == ExoCardUpdateType::FullUpdate) {
            if (needsWrite(CardUpdateTarget::Fpga)) {
                m_card->log(LogLevel::Info) << "Start FPGA update...";
                write(CardUpdateTarget::Fpga);
                return;
            }
            m_card->log(LogLevel::Info) << "No need for FPGA update. Card is up to date...";
        }
        notifyUpdateFinished();
        return;
    }

    // The count is not reset between stages, so a full update shares its six retries. A card that
    // stays unready is tried seven times, from 0 to about 30 seconds, before the run ends.
    if (m_retryCount < MaxRetries) {
        m_card->log(LogLevel::Info) << "Unbale to update. Card is not ready schedule retry...";
        ++m_retryCount;
        m_retryTimer.start(RetryIntervalMs);
        return;
    }
    m_card->log(LogLevel::Warning) << "Unable to update card. The card is not ready!";
    notifyUpdateFinished();
}

void ExoCardUpgrader::write(CardUpdateTarget target)
{
    if (m_slot->update(shared_from_this(), target))
        return;
    m_card->log(LogLevel::Warning) << "Unable to update card. The update could not be started.";
    // Taking the normal end path lets a full update go on to its other image after a refused
    // write.
    updatingFinished(target, m_card->slotNumber(), false);
}

void ExoCardUpgrader::updatingStarted(CardUpdateTarget target, std::uint8_t slot)
{
    m_card->notifyExoCardUpdatingStarted(target, slot);
}

void ExoCardUpgrader::updatingProgress(CardUpdateTarget target, std::uint8_t slot, std::uint8_t percent)
{
    m_card->notifyExoCardUpdateProgress(target, slot, percent);
}

void ExoCardUpgrader::updatingFinished(CardUpdateTarget target, std::uint8_t slot, bool success)
{
    m_card->notifyExoCardUpdatingFinished(target, slot, success);
    // A report after the end still reaches the card state above, but must not tell the finished
    // listener twice.
    if (m_updateType == ExoCardUpdateType::NoUpdate)
        return;
    if (target >= CardUpdateTarget::Rack || m_updateType != ExoCardUpdateType::FullUpdate) {
        notifyUpdateFinished();
        return;
    }
    // One stage of a full update ended, well or not: check the other image in a while.
    if (target == CardUpdateTarget::Tiva) {
        // Narrowing FullUpdate to one image ends the chain: the next report no longer finds
        // FullUpdate and finishes the run.
        m_updateType = ExoCardUpdateType::FpgaUpdate;
        m_card->log(LogLevel::Info) << "Schedule update for FPGA";
    } else {
        m_updateType = ExoCardUpdateType::TivaUpdate;
        m_card->log(LogLevel::Info) << "Schedule update for TIVA";
    }
    m_retryTimer.start(RetryIntervalMs);
}

void ExoCardUpgrader::notifyUpdateFinished()
{
    m_card->log(LogLevel::Info) << "EXO card upgrade finished.";
    m_updateType = ExoCardUpdateType::NoUpdate;
    if (m_finishedListener)
        m_finishedListener->upgradeDone(m_id);
}

} // namespace Kestrune::Core
