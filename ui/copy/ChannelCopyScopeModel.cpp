/*
 * Holds one item per aspect of a strip and turns the user's choice into the core scope that a copy
 * works with. Four lists set by the view steer the items: the allowed list enables and preselects,
 * the default list holds items back from preselection, the select-all list keeps them out of the
 * toggle, and the excluded list masks them. Item changes come back as the model's own signals, and
 * asCoreScope finally reads the masked selection. Row, Scope value and array position are the same
 * number throughout.
 */
#include "ui/copy/ChannelCopyScopeModel.h"

#include "core/console/ChannelCopyScope.h"

namespace Kestrune::UI {

namespace {

using Scope = ChannelCopyScope::Scope;
// Sizes the name table, the item array and each loop, so a new Scope value needs its name at the
// same position in ScopeNames.
constexpr int ScopeCount = ChannelCopyScope::ScopeCount;

// The item names in Scope order.
const char* const ScopeNames[ScopeCount] = {
    "Channel Name",
    "Input Route",
    "Socket Properties",
    "Trim & Polarity",
    "Mono/Stereo & AMM",
    "LCR Blend / LRM Gain",
    "Filters",
    "Balance & Width",
    "Delay",
    "Valvora",
    "Equaliser",
    "Dynamics 1",
    "Dynamics 2",
    "Aux Sends",
    "Mute",
    "Fader",
    "Pan",
    "Group Assigns",
    "CG Members",
    "Bus Mode",
};

// Lists come from QML as numbers of any kind; 3 and 3.0 name the same item.
bool listed(const QVariantList& scopes, int value)
{
    return scopes.contains(QVariant(value));
}

QVariantList everyScope()
{
    QVariantList scopes;
    for (int value = 0; value < ScopeCount; ++value)
        scopes << value;
    return scopes;
}

} // namespace

// Starts with every item allowed, which matches the enabled default of a new item, and with
// nothing selected. The items are children of the model and are deleted with it.
ChannelCopyScopeModel::ChannelCopyScopeModel(QObject* parent)
    : QAbstractListModel(parent)
    , m_allowedScopes(everyScope())
{
    for (int value = 0; value < ScopeCount; ++value)
        addChannelScope(value, new ChannelCopyScope(QString::fromUtf8(ScopeNames[value]), this));
    // A change of one item can alter both summary answers, so each item feeds two signals:
    // addChannelScope ties it to scopeSelectedChanged, this loop to allSelectedChanged.
    for (ChannelCopyScope* item : m_scopes)
        connect(item, &ChannelCopyScope::selectedChanged, this, &ChannelCopyScopeModel::allSelectedChanged);
}

void ChannelCopyScopeModel::addChannelScope(int index, ChannelCopyScope* scope)
{
    m_scopes[static_cast<std::size_t>(index)] = scope;
    connect(scope, &ChannelCopyScope::selectedChanged, this, &ChannelCopyScopeModel::scopeSelectedChanged);
}

bool ChannelCopyScopeModel::scopeSelected() const
{
    for (const ChannelCopyScope* item : m_scopes) {
        if (item->selected())
            return true;
    }
    return false;
}

bool ChannelCopyScopeModel::scopeSelected(ChannelCopyScope::Scope scope) const
{
    const ChannelCopyScope* item = this->scope(scope);
    // The lookup answers null for a value outside the items, such as ScopeCount, and that reads as
    // not selected.
    return item && item->selected();
}

// An item passes when it reads as selected, is disabled or is kept out of select-all; the first
// other one makes the answer false. If Pan (16) alone is unselected, the result is false, and it
// turns true once 16 is in excludedFromSelectAll.
bool ChannelCopyScopeModel::allSelected() const
{
    for (int value = 0; value < ScopeCount; ++value) {
        const ChannelCopyScope* item = m_scopes[static_cast<std::size_t>(value)];
        if (item->selected())
            continue;
        if (!item->enabled() || listed(m_excludedFromSelectAll, value))
            continue;
        return false;
    }
    return true;
}

QVariantList ChannelCopyScopeModel::excludedFromSelectAll() const
{
    return m_excludedFromSelectAll;
}

void ChannelCopyScopeModel::setExcludedFromSelectAll(const QVariantList& scopes)
{
    // The comparison includes the order of the entries: [16, 9] after [9, 16] counts as a change
    // and deselects those items again.
    if (scopes == m_excludedFromSelectAll)
        return;
    m_excludedFromSelectAll = scopes;
    emit excludedFromSelectAllChanged();
    deselectAllowedIn(m_excludedFromSelectAll);
}

QVariantList ChannelCopyScopeModel::excludedFromDefault() const
{
    return m_excludedFromDefault;
}

// Works on the present selection as well as on a later setAllowedScopes, so on a new model a view
// may set the two lists in either order. With this list first, the item is not preselected; with
// the allowed list first, it is selected there and cleared here. Taking an entry out again does
// not reselect its item.
void ChannelCopyScopeModel::setExcludedFromDefault(const QVariantList& scopes)
{
    if (scopes == m_excludedFromDefault)
        return;
    m_excludedFromDefault = scopes;
    emit excludedFromDefaultChanged();
    deselectAllowedIn(m_excludedFromDefault);
}

void ChannelCopyScopeModel::deselectAllowedIn(const QVariantList& scopes)
{
    for (int value = 0; value < ScopeCount; ++value) {
        if (listed(m_allowedScopes, value) && listed(scopes, value))
            m_scopes[static_cast<std::size_t>(value)]->setSelected(false);
    }
}

QVariantList ChannelCopyScopeModel::allowedScopes() const
{
    return m_allowedScopes;
}

void ChannelCopyScopeModel::setAllowedScopes(const QVariantList& scopes)
{
    if (scopes == m_allowedScopes)
        return;
    m_allowedScopes = scopes;
    emit allowedScopesChanged();
    // Every allowed item outside the default exclusions is selected anew, even one the user had
    // cleared. With allowed [9, 10] and default exclusions [10], item 9 is enabled and selected,
    // 10 is enabled but keeps its stored selection, and the other 18 are disabled.
    for (int value = 0; value < ScopeCount; ++value) {
        ChannelCopyScope* item = m_scopes[static_cast<std::size_t>(value)];
        if (listed(m_allowedScopes, value)) {
            // Must come before setSelected, which ignores a disabled item.
            item->setEnabled(true);
            if (!listed(m_excludedFromDefault, value))
                item->setSelected(true);
        } else {
            // Disabling also clears a stored selection.
            item->setEnabled(false);
        }
    }
}

QVariantList ChannelCopyScopeModel::excludedScopes() const
{
    return m_excludedScopes;
}

void ChannelCopyScopeModel::setExcludedScopes(const QVariantList& scopes)
{
    if (scopes == m_excludedScopes)
        return;
    m_excludedScopes = scopes;
    emit excludedScopesChanged();

    // The views hide excluded rows, so the whole list is laid out again.
    beginResetModel();
    // Clearing every mark first lets the new list replace the old one: going from [2, 9] to [9],
    // item 2 shows its stored selection again and 9 ends up excluded.
    for (ChannelCopyScope* item : m_scopes)
        item->setExluded(false);
    for (const QVariant& entry : m_excludedScopes) {
        bool isNumber = false;
        const int value = entry.toInt(&isNumber);
        // Entries that do not convert to a number, or lie outside 0 to 19, are skipped without
        // disturbing the rest.
        if (isNumber && value >= 0 && value < ScopeCount)
            m_scopes[static_cast<std::size_t>(value)]->setExluded(true);
    }
    endResetModel();
}

ChannelCopyScope* ChannelCopyScopeModel::scope(int scope_type) const
{
    if (scope_type < 0 || scope_type >= ScopeCount)
        return nullptr;
    return m_scopes[static_cast<std::size_t>(scope_type)];
}

ChannelCopyScope* ChannelCopyScopeModel::itemAt(int index) const
{
    return scope(index);
}

void ChannelCopyScopeModel::toggleSelectAll()
{
    bool select = true;
    for (int value = 0; value < ScopeCount; ++value) {
        const ChannelCopyScope* item = m_scopes[static_cast<std::size_t>(value)];
        // One such item is enough to make this call a clearing one. With only the Equaliser
        // selected, the first call clears it and the second selects all that may be selected.
        if (item->selected() && item->enabled() && !listed(m_excludedFromSelectAll, value)) {
            select = false;
            break;
        }
    }
    // Excluded items follow as well: they keep reading unselected until shown again.
    for (int value = 0; value < ScopeCount; ++value) {
        ChannelCopyScope* item = m_scopes[static_cast<std::size_t>(value)];
        // Items on the select-all list are deselected in both directions. Disabled items need no
        // test here, as setSelected leaves them alone.
        item->setSelected(listed(m_excludedFromSelectAll, value) ? false : select);
    }
    // Sent even if no item changed, in addition to the signal that each changed item has already
    // caused.
    emit allSelectedChanged();
}

bool ChannelCopyScopeModel::counts(ChannelCopyScope::Scope scope) const
{
    // Reads the masked selection, so an item hidden through excludedScopes is not transferred
    // although its stored choice is kept.
    return m_scopes[static_cast<std::size_t>(scope)]->selected();
}

// Nearly every flag is the user's choice combined with what the base offers, so the result can
// narrow the base but seldom widen it; the first pan flag follows the choice alone. With Delay
// chosen and a base that offers the delay time but not its enabled state, only the time is let
// through.
Kestrune::Core::ChannelCopyScope ChannelCopyScopeModel::asCoreScope(const Kestrune::Core::ChannelCopyScope& base) const
{
    using namespace Kestrune::Core;
    const InputCopyScope& input = base.input();
    const ValvoraCopyScope& valvora = base.valvora();
    const ChannelBusSendCopyScope& sends = base.busSends();
    const SocketCopyScope& sockets = base.inputSockets();

    // These items each govern several core flags, so their choice is read once and combined with
    // each flag separately.
    const bool trimAndPolarity = counts(ChannelCopyScope::InputTrimAndPolarity);
    const bool delay = counts(ChannelCopyScope::InputDelay);
    const bool widthAndBalance = counts(ChannelCopyScope::InputWidthAndBalance);
    const bool stereoAndAmm = counts(ChannelCopyScope::ChannelStereoAndAmm);
    const bool tube = counts(ChannelCopyScope::Valvora);

    // Gain tracking, the EQ/dynamics order and the inserts never travel with a copy.
    return Kestrune::Core::ChannelCopyScope(
        counts(ChannelCopyScope::ChannelName) && base.name(), stereoAndAmm && base.stereo(),
        counts(ChannelCopyScope::ChannelGain) && base.gain(), counts(ChannelCopyScope::ChannelMute) && base.mute(),
        false, counts(ChannelCopyScope::ChannelBusMode) && base.busMode(), stereoAndAmm && base.amm(),
        InputCopyScope(trimAndPolarity && input.trim(), trimAndPolarity && input.polarity(), delay && input.delay(),
                       delay && input.delayEnabled(), false, widthAndBalance && input.width(),
                       widthAndBalance && input.balance()),
        ValvoraCopyScope(tube && valvora.enabled(), tube && valvora.bias(), tube && valvora.drive()),
        InsertCopyScope(false), InsertCopyScope(false), InsertCopyScope(false),
        EqualiserCopyScope(counts(ChannelCopyScope::Equaliser) && static_cast<bool>(base.equaliser())),
        PassbandCopyScope(counts(ChannelCopyScope::Filters) && static_cast<bool>(base.passband())),
        MultibandDynamicsCopyScope(counts(ChannelCopyScope::Dynamics1)
                                   && static_cast<bool>(base.multibandDynamics())),
        KeyedDynamicsCopyScope(counts(ChannelCopyScope::Dynamics2) && static_cast<bool>(base.keyedDynamics())),
        // The pan item is offered whatever the source; the LCR blend only from a source with a panner.
        PanCopyScope(counts(ChannelCopyScope::Pan),
                     counts(ChannelCopyScope::LcrBlend) && static_cast<bool>(base.pan())),
        // The send qualifiers apply to whichever sends the two items let through.
        ChannelBusSendCopyScope(counts(ChannelCopyScope::AuxSends) && sends.auxSends(),
                                counts(ChannelCopyScope::GroupAssigns) && sends.groupSends(), sends.enabled(),
                                sends.gain(), sends.position()),
        ControlGroupMemberCopyScope(counts(ChannelCopyScope::ControlGroupMembers)
                                    && static_cast<bool>(base.controlGroupMembers())),
        SocketCopyScope(counts(ChannelCopyScope::InputRoute) && sockets.route(),
                        counts(ChannelCopyScope::InputSocketProperties) && sockets.properties()));
}

int ChannelCopyScopeModel::rowCount(const QModelIndex&) const
{
    // Excluded items still count as rows; leaving them out here would break the match between row
    // and Scope value.
    return ScopeCount;
}

QVariant ChannelCopyScopeModel::data(const QModelIndex& index, int role) const
{
    if (role != ModelDataRole)
        return QVariant();
    // An invalid index has row -1, for which the lookup answers null and the view gets an empty
    // value.
    ChannelCopyScope* item = scope(index.row());
    return item ? QVariant::fromValue(item) : QVariant();
}

QHash<int, QByteArray> ChannelCopyScopeModel::roleNames() const
{
    return {{ModelDataRole, QByteArrayLiteral("modelData")}};
}

} // namespace Kestrune::UI
