/*
 * Serves one channel's sends as a flat list model and keeps counts over them by switch, routing
 * and tap point. A change of a send sets a mark; outside a load the marks are applied at once,
 * during one they wait for the console state to report the end of a snapshot load. Counts are
 * taken afresh from the whole list, not stepped up and down, so several notices for one change
 * give the same result. The safes of the aux and group sections work through the two filtered
 * views and so reach just the sends those views hold.
 */
#include "ui/strip/ChannelBusSends.h"

#include "common/BatchedConnection.h"
#include "core/console/IConsoleState.h"
#include "ui/strip/ChannelBusSend.h"
#include "ui/strip/FilteredChannelBusSends.h"

namespace UserInterface {

using Kestrune::Common::BatchedConnection;

// m_sends is declared ahead of the views in the class, so it is already filled when they are built
// over this model. The list is const: sends cannot be added or removed later.
ChannelBusSends::ChannelBusSends(const QList<ChannelBusSend*>& sends, KestruneCore::IConsoleState* consoleState,
                                 QObject* parent)
    : QAbstractListModel(parent)
    , m_sends(sends)
    , m_consoleState(consoleState)
    , m_auxSends(new FilteredChannelBusSends(this, FilteredChannelBusSends::AuxSendsFilter, this))
    , m_groupAssigns(new FilteredChannelBusSends(this, FilteredChannelBusSends::GroupAssignsFilter, this))
{
    for (ChannelBusSend* send : m_sends) {
        // Passing this as the context object drops the connection when the model is destroyed, so
        // the lambda cannot run on a dead object.
        connect(send, &ChannelBusSend::enabledChanged, this, [this] { markAndRefresh(m_enableChanged); });
        connect(send, &ChannelBusSend::isSendingToGroupBusChanged, this, [this] { markAndRefresh(m_routingChanged); });
        // This connection does not look at loading(), so the tap point counts follow each position
        // change even during a load.
        connect(send, &ChannelBusSend::busSendPositionChanged, this, &ChannelBusSends::updateNumberOfAuxSendsPositions);
        connect(send, &ChannelBusSend::busSendPositionChanged, this, [this] { markAndRefresh(m_positionChanged); });
    }
    // After the sends' own change notices of a recall, which cross in the same call batch.
    if (m_consoleState)
        BatchedConnection::connect(m_consoleState, &KestruneCore::IConsoleState::snapshotLoadEnds, this,
                                   &ChannelBusSends::updateSendModels);

    // Counted once now, so a strip shows the right counts of a loaded session before its
    // first change.
    updateNumberOfBusAssigns();
    updateNumberOfAuxSendsPositions();
}

int ChannelBusSends::rowCount(const QModelIndex& parent) const
{
    // A flat list has no child rows; without this check every row would claim the whole list as
    // its children.
    return parent.isValid() ? 0 : m_sends.size();
}

QVariant ChannelBusSends::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_sends.size())
        return QVariant();
    ChannelBusSend* send = m_sends.at(index.row());
    switch (role) {
    case ModelDataRole:
        return QVariant::fromValue(send);
    case IsGroupRole:
        return send->isSendingToGroupBus();
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> ChannelBusSends::roleNames() const
{
    return {{ModelDataRole, QByteArrayLiteral("modeldata")}, {IsGroupRole, QByteArrayLiteral("isGroup")}};
}

int ChannelBusSends::numberOfBusAssigns() const
{
    return m_numberOfBusAssigns;
}

bool ChannelBusSends::hasBusAssigns() const
{
    return m_numberOfBusAssigns > 0;
}

int ChannelBusSends::numberOfAuxSends() const
{
    return m_numberOfAuxSends;
}

int ChannelBusSends::numberOfEnabledAuxSends() const
{
    return m_numberOfEnabledAuxSends;
}

int ChannelBusSends::numberOfPreMuteAuxSends() const
{
    return m_numberOfPreMuteAuxSends;
}

int ChannelBusSends::numberOfPreFaderAuxSends() const
{
    return m_numberOfPreFaderAuxSends;
}

int ChannelBusSends::numberOfPostFaderAuxSends() const
{
    return m_numberOfPostFaderAuxSends;
}

FilteredChannelBusSends* ChannelBusSends::groupAssigns() const
{
    return m_groupAssigns;
}

FilteredChannelBusSends* ChannelBusSends::auxSends() const
{
    return m_auxSends;
}

ChannelBusSend* ChannelBusSends::itemAt(int index) const
{
    if (index < 0 || index >= m_sends.size())
        return nullptr;
    return m_sends.at(index);
}

bool ChannelBusSends::safeEnabled() const
{
    for (ChannelBusSend* send : m_sends) {
        if (send->safeEnabled())
            return true;
    }
    return false;
}

void ChannelBusSends::enableSafe(bool enabled)
{
    // The signal depends on the result for all sends together. If one of three sends is already
    // safe, this is true before and still true after enabling all, so nothing is emitted.
    const bool before = safeEnabled();
    for (ChannelBusSend* send : m_sends)
        send->enableSafe(enabled);
    if (safeEnabled() != before)
        emit safeEnabledChanged();
}

bool ChannelBusSends::safeEnabledForAuxSends() const
{
    return anySafe(m_auxSends);
}

void ChannelBusSends::setSafeEnabledForAuxSends(bool enabled)
{
    const bool before = safeEnabledForAuxSends();
    setSafe(m_auxSends, enabled);
    if (before != enabled)
        emit safeEnabledForAuxSendsChanged();
}

bool ChannelBusSends::safeEnabledForGroupAssigns() const
{
    return anySafe(m_groupAssigns);
}

void ChannelBusSends::setSafeEnabledForGroupAssigns(bool enabled)
{
    const bool before = safeEnabledForGroupAssigns();
    setSafe(m_groupAssigns, enabled);
    if (before != enabled)
        emit safeEnabledForGroupAssignsChanged();
}

void ChannelBusSends::updateSendModels()
{
    // If another snapshot load is running by the time this notice is handled, the marks stay set
    // for the end of that one.
    if (m_consoleState && m_consoleState->snapshotLoading())
        return;
    applyPendingChanges();
}

void ChannelBusSends::updateNumberOfBusAssigns()
{
    int busAssigns = 0;
    int enabledAuxSends = 0;
    for (ChannelBusSend* send : m_sends) {
        // Switched-off sends count for neither number: one enabled aux, one disabled aux and two
        // enabled groups give 1 enabled aux send and 2 bus assigns.
        if (!send->enabled())
            continue;
        if (send->isSendingToGroupBus())
            ++busAssigns;
        else
            ++enabledAuxSends;
    }
    storeCount(m_numberOfEnabledAuxSends, enabledAuxSends, &ChannelBusSends::numberOfEnabledAuxSendsChanged);
    // Read before the new count is stored, because hasBusAssigns() is worked out from that count.
    // Going from 2 to 1 announces the count alone; going from 1 to 0 announces hasBusAssigns as
    // well.
    const bool hadBusAssigns = hasBusAssigns();
    storeCount(m_numberOfBusAssigns, busAssigns, &ChannelBusSends::numberOfBusAssignsChanged);
    if (hasBusAssigns() != hadBusAssigns)
        emit hasBusAssignsChanged();
}

void ChannelBusSends::updateNumberOfAuxSendsPositions()
{
    int auxSends = 0;
    int preMute = 0;
    int preFader = 0;
    int postFader = 0;
    for (ChannelBusSend* send : m_sends) {
        if (send->isSendingToGroupBus())
            continue;
        // Switched-off sends are included here, unlike in updateNumberOfBusAssigns(). A type that
        // matches none of the cases below adds to this total alone.
        ++auxSends;
        switch (send->type()) {
        case KestruneTypes::Bus_PostFade:
            ++postFader;
            break;
        case KestruneTypes::Bus_PreFade:
            ++preFader;
            break;
        case KestruneTypes::Bus_PreMute:
            ++preMute;
            break;
        }
    }
    storeCount(m_numberOfAuxSends, auxSends, &ChannelBusSends::numberOfAuxSendsChanged);
    storeCount(m_numberOfPreMuteAuxSends, preMute, &ChannelBusSends::numberOfPreMuteAuxSendsChanged);
    storeCount(m_numberOfPreFaderAuxSends, preFader, &ChannelBusSends::numberOfPreFaderAuxSendsChanged);
    storeCount(m_numberOfPostFaderAuxSends, postFader, &ChannelBusSends::numberOfPostFaderAuxSendsChanged);
}

bool ChannelBusSends::loading() const
{
    return m_consoleState && (m_consoleState->sessionLoading() || m_consoleState->snapshotLoading());
}

void ChannelBusSends::markAndRefresh(bool& mark)
{
    // Set before the loading check, so a change during a load is remembered. Many changes leave
    // the same one mark and cost one recount later.
    mark = true;
    if (loading())
        return;
    applyPendingChanges();
}

void ChannelBusSends::applyPendingChanges()
{
    // Routing decides whether a send belongs to the aux or the group side, so it affects both
    // views and both sets of counts, which covers the other two marks as well. The views are
    // refiltered before the recounts send out their signals.
    if (m_routingChanged) {
        m_auxSends->refilter();
        m_groupAssigns->refilter();
        updateNumberOfBusAssigns();
        updateNumberOfAuxSendsPositions();
    } else {
        if (m_enableChanged)
            updateNumberOfBusAssigns();
        if (m_positionChanged)
            updateNumberOfAuxSendsPositions();
    }
    m_routingChanged = false;
    m_enableChanged = false;
    m_positionChanged = false;
}

void ChannelBusSends::storeCount(int& count, int value, void (ChannelBusSends::*changed)())
{
    // Recounts may run often, so an unchanged count stays silent. A new value is stored before the
    // signal goes out, because handlers read it back through the getter.
    if (count == value)
        return;
    count = value;
    emit(this->*changed)();
}

bool ChannelBusSends::anySafe(const FilteredChannelBusSends* view)
{
    for (int row = 0; row < view->count(); ++row) {
        ChannelBusSend* send = view->sendAt(row);
        if (send && send->safeEnabled())
            return true;
    }
    return false;
}

void ChannelBusSends::setSafe(const FilteredChannelBusSends* view, bool enabled)
{
    for (int row = 0; row < view->count(); ++row) {
        if (ChannelBusSend* send = view->sendAt(row))
            send->enableSafe(enabled);
    }
}

} // namespace UserInterface
