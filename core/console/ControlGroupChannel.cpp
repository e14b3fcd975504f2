/*
 * Keeps a control group's ordered member list and the limited selection of members that are
 * spilled. Membership is recorded on both sides: the group tells a member to join or leave, and
 * the member may call back into addMember or removeMember, so the lock is released before such
 * calls and before signals. A recall takes two steps in fixed order: setControlGroupMemberData
 * parks the stored words, then resolveMembersAfterSnapshotLoad turns them into members. One mutex
 * guards the list and the parked words, but not the control mode.
 */
#include "core/console/ControlGroupChannel.h"

#include "core/session/IControlGroupChannelMemberResolver.h"

#include <QtDebug>

#include <algorithm>
#include <exception>
#include <utility>

using KestruneCore::ChannelType;
using KestruneCore::ControlGroupControlMode;
using Kestrune::Common::ValueChangeReason;

namespace Kestrune::Core {

namespace {

constexpr unsigned char LastSpillIndex = ControlGroupChannel::SpillSelectionSize - 1;
constexpr std::size_t MemberWordSize = 4;

// A member word holds the channel number in bits 0 to 15, the channel type in bits 16 to 23 and
// the spill flag in the top byte. For example, 0x01020005 is number 5 of type 2, spilled.
ChannelType wordChannelType(quint32 word)
{
    return static_cast<ChannelType>((word >> 16) & 0xFFu);
}

unsigned short wordChannelNumber(quint32 word)
{
    return static_cast<unsigned short>(word & 0xFFFFu);
}

// The word tells only whether the member is spilled. Its place in the selection follows from the
// order of the words.
bool wordSpill(quint32 word)
{
    return ((word >> 24) & 0xFFu) != 0;
}

// The recall worker changes groups; their signals reach the GUI thread queued.
void registerControlGroupMetaTypes()
{
    // A static initialiser runs once, even when several threads build groups at the same time.
    static const bool registered = [] {
        qRegisterMetaType<KestruneCore::ChannelType>("KestruneCore::ChannelType");
        qRegisterMetaType<KestruneCore::ControlGroupControlMode>("KestruneCore::ControlGroupControlMode");
        qRegisterMetaType<IControlGroupMember*>("Kestrune::Core::IControlGroupMember*");
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace

ControlGroupChannel::ControlGroupChannel(KestruneCore::IConsoleState* consoleState, unsigned short channelNumber,
                                         KestruneCore::IChannelLoadScope* channelLoadScope, QObject* parent)
    : Channel(consoleState, EngineChannelId, channelNumber, channelLoadScope, DataLoadScope::Recalled, parent)
{
    registerControlGroupMetaTypes();
}

void ControlGroupChannel::addMember(IControlGroupMember* member)
{
    // A null or already listed member ends here without a signal, which is what stops the call
    // back from a member that the group has just listed itself.
    if (!addMemberInternal(member, true))
        return;
    bool spilled = false;
    {
        std::lock_guard<std::mutex> lock(m_memberLock);
        const unsigned char count = spillMemberCountLocked();
        // Looked up again because the lock was free while the added signal went out, and the
        // member may have been removed or spilled by then.
        const auto entry = findMemberLocked(member);
        // A new member is spilled by itself while there is room. If index 1 of 0, 1 and 2 was
        // removed earlier, the count is 2 and the newcomer briefly shares index 2 until the
        // reindexing below.
        if (count < SpillSelectionSize && entry != m_members.end() && !entry->spillEnabled())
            spilled = setSpillsetIndex(*entry, count);
    }
    if (spilled) {
        emit spillSelectionAdded(member);
        // The count lands past a gap that a removal left; closing it keeps the indices unique.
        reindexControlGroupSpillMembers(true);
    }
    emit controlGroupMemberDataChanged();
}

void ControlGroupChannel::removeMember(IControlGroupMember* member)
{
    // The spill indices of the other members stay as they are. A gap left here is closed by the
    // next reindexing.
    if (member && removeMemberInternal(member, false))
        emit controlGroupMemberDataChanged();
}

void ControlGroupChannel::addToSpillSelection(IControlGroupMember* member)
{
    // The count is only a provisional index. Room and membership are checked again under the lock,
    // and the final index comes from the member's place in the list.
    if (addToSpillSelectionInternal(member, spillMemberCount()))
        emit controlGroupMemberDataChanged();
}

void ControlGroupChannel::removeFromSpillSelection(IControlGroupMember* member)
{
    IControlGroupMember* listed = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_memberLock);
        const auto entry = findMemberLocked(member);
        if (entry == m_members.end() || !entry->spillEnabled())
            return;
        entry->clearSpill();
        listed = entry->member();
    }
    emit spillSelectionRemoved(listed);
    // The indices that move down are not signalled here, so a listener has to work out the shift
    // from the removal or read the indices again.
    reindexControlGroupSpillMembers(false);
    emit controlGroupMemberDataChanged();
}

void ControlGroupChannel::setControlMode(ControlGroupControlMode mode)
{
    // An enum can carry any number cast into it, so everything but the two known modes is refused
    // before state changes.
    if (mode != ControlGroupControlMode::ControlGroup && mode != ControlGroupControlMode::MuteGroup) {
        qWarning().noquote() << QStringLiteral("ControlGroupChannel: unknown control mode %1 ignored").arg(int(mode));
        return;
    }
    if (mode == m_controlMode)
        return;
    // Written while the old mode still lets the fader move.
    if (mode == ControlGroupControlMode::MuteGroup)
        faderGainProperty.setValue(0.0f, forceUpdate(), ValueChangeReason::Direct);
    // The earlier fader gain is not remembered, so going back to control group mode leaves the
    // fader at 0.
    m_controlMode = mode;
    emit controlModeChanged(mode);
}

void ControlGroupChannel::moveMember(int from, int to)
{
    if (!moveMemberInternal(from, to))
        return;
    // Spill indices follow list order, so a move within the list can change them.
    reindexControlGroupSpillMembers(true);
    emit controlGroupMemberDataChanged();
}

std::vector<ControlGroupChannel::MemberEntry> ControlGroupChannel::members() const
{
    std::vector<MemberEntry> entries;
    std::lock_guard<std::mutex> lock(m_memberLock);
    entries.reserve(m_members.size());
    // Entries without a member are left out, so the result can be shorter than memberCount().
    for (const ControlGroupMemberData& data : m_members) {
        if (data.member())
            entries.emplace_back(data.channelType(), data.channelNumber(), data.spillEnabled());
    }
    return entries;
}

std::string ControlGroupChannel::controlGroupMemberData() const
{
    std::string bytes;
    std::lock_guard<std::mutex> lock(m_memberLock);
    bytes.reserve(m_members.size() * MemberWordSize);
    for (const ControlGroupMemberData& data : m_members) {
        if (!data.member())
            continue;
        // Written lowest byte first whatever the machine's byte order, so 0x01020005 becomes the
        // bytes 05 00 02 01. setControlGroupMemberData reads them back the same way.
        const quint32 word = data.dataWord();
        for (std::size_t byte = 0; byte < MemberWordSize; ++byte)
            bytes.push_back(static_cast<char>((word >> (8 * byte)) & 0xFFu));
    }
    return bytes;
}

void ControlGroupChannel::setControlGroupMemberData(const std::string& data)
{
    {
        std::lock_guard<std::mutex> lock(m_memberLock);
        // Cleared before parsing, so a failure below leaves no words from an earlier recall
        // behind.
        m_pendingMemberWords.clear();
    }
    try {
        std::vector<quint32> words;
        words.reserve(data.size() / MemberWordSize);
        // Only whole words are read. Ten bytes give the words at 0 and 4 and leave 2 trailing
        // bytes for the warning.
        for (std::size_t at = 0; at + MemberWordSize <= data.size(); at += MemberWordSize) {
            quint32 word = 0;
            // The cast to unsigned char matters where char is signed: byte 0x80 would otherwise
            // widen to 0xFFFFFF80 and overwrite the upper bytes of the word.
            for (std::size_t byte = 0; byte < MemberWordSize; ++byte)
                word |= quint32(static_cast<unsigned char>(data[at + byte])) << (8 * byte);
            words.push_back(word);
        }
        if (const std::size_t trailing = data.size() % MemberWordSize) {
            qWarning().noquote() << QStringLiteral("ControlGroupChannel: %1 trailing bytes of the stored members of %2 ignored")
                                        .arg(trailing)
                                        .arg(name());
        }
        std::lock_guard<std::mutex> lock(m_memberLock);
        m_pendingMemberWords = std::move(words);
    } catch (const std::exception&) {
        qWarning("Failure in control group member load");
    }
}

void ControlGroupChannel::resolveMembersAfterSnapshotLoad(const IControlGroupChannelMemberResolver* resolver)
{
    // Returns before anything is touched, so the parked words also remain for a later call.
    if (!resolver) {
        qWarning().noquote() << QStringLiteral("ControlGroupChannel: no member resolver, the members of %1 are kept")
                                    .arg(name());
        return;
    }
    // Members that the stored words do not mention leave first, so what remains is at most a
    // subset of the recalled group.
    removeNonexistingMembersOnDataLoad();

    std::vector<quint32> words;
    {
        std::lock_guard<std::mutex> lock(m_memberLock);
        // Copied and not taken. The words stay parked until new data or the defaults replace them,
        // so a second call resolves the same words again.
        words = m_pendingMemberWords;
    }
    // With no words the step above has already emptied the group, and only the listeners remain to
    // be told.
    if (words.empty()) {
        emit controlGroupMembersChanged();
        emit controlGroupMemberDataChanged();
        return;
    }

    MemberList recalled;
    // Numbers the spilled members in stored order: flags 1, 0, 1 give index 0, none and 1. Once
    // the selection is full, setSpillsetIndex refuses and further members join without being
    // spilled.
    unsigned char spillCounter = 0;
    for (const quint32 word : words) {
        IControlGroupMember* member = resolver->resolve(wordChannelType(word), wordChannelNumber(word));
        if (!member)
            continue;
        bool joined = false;
        {
            // Locked for each member separately, because the resolver and the member's own code
            // have to run without the lock.
            std::lock_guard<std::mutex> lock(m_memberLock);
            if (findMemberLocked(member) == m_members.end()) {
                m_members.emplace_back(member);
                joined = true;
            }
        }
        // Listed first, so the member's call back to addMember finds it and stays quiet.
        if (joined)
            member->addToControlGroup(this);
        // Of several words for one member the first counts; later ones change neither its place
        // nor its spill state.
        const auto sameMember = [member](const ControlGroupMemberData& data) { return data == member; };
        if (std::any_of(recalled.begin(), recalled.end(), sameMember))
            continue;
        recalled.emplace_back(member);
        if (wordSpill(word) && setSpillsetIndex(recalled.back(), spillCounter))
            ++spillCounter;
    }

    MemberList previous;
    {
        std::lock_guard<std::mutex> lock(m_memberLock);
        // Puts the stored order and spill state in place in one step and hands back the old list
        // for the comparison below.
        previous = std::exchange(m_members, recalled);
    }
    // A stored word that matched a member but no longer resolves to it drops that member
    // from the list; it must drop the group from its own list as well.
    for (const ControlGroupMemberData& data : previous) {
        IControlGroupMember* member = data.member();
        const auto sameMember = [member](const ControlGroupMemberData& kept) { return kept == member; };
        if (member && std::none_of(recalled.begin(), recalled.end(), sameMember))
            member->removeFromControlGroup(this);
    }
    emit controlGroupMemberDataChanged();
    emit controlGroupMembersChanged();
}

KestruneCore::ChannelType ControlGroupChannel::type() const
{
    return ChannelType::ControlGroup;
}

KestruneCore::ChannelType ControlGroupChannel::channelType() const
{
    return ChannelType::ControlGroup;
}

KestruneCore::ControlGroupControlMode ControlGroupChannel::controlMode() const
{
    return m_controlMode;
}

unsigned long ControlGroupChannel::memberCount() const
{
    std::lock_guard<std::mutex> lock(m_memberLock);
    return static_cast<unsigned long>(m_members.size());
}

IControlGroupMember* ControlGroupChannel::member(unsigned long index) const
{
    std::lock_guard<std::mutex> lock(m_memberLock);
    // An index past the end gives null. The count and the member are read under separate locks, so
    // a caller looping over both has to expect null, as copy does.
    return index < m_members.size() ? m_members[index].member() : nullptr;
}

unsigned char ControlGroupChannel::memberSpillIndex(unsigned long index) const
{
    std::lock_guard<std::mutex> lock(m_memberLock);
    return index < m_members.size() ? m_members[index].spillIndex() : ControlGroupMemberData::NotSpilled;
}

ChannelCopyScope ControlGroupChannel::scope() const
{
    return ChannelCopyScope::ForControlGroupChannel(controlMode());
}

void ControlGroupChannel::setDefaults()
{
    // Done before the base class sets its defaults, because gainPropertySetter refuses any fader
    // write while the group is a mute group.
    if (m_controlMode != ControlGroupControlMode::ControlGroup) {
        m_controlMode = ControlGroupControlMode::ControlGroup;
        emit controlModeChanged(m_controlMode);
    }
    Channel::setDefaults();

    bool hadMembers = false;
    {
        std::lock_guard<std::mutex> lock(m_memberLock);
        // With no stored words left, the next call treats each member as not stored and lets it
        // go. removeAllMembers then catches any that joined in between.
        m_pendingMemberWords.clear();
        hadMembers = !m_members.empty();
    }
    removeNonexistingMembersOnDataLoad();
    removeAllMembers();
    // The emptied list reaches the views and the stored record.
    if (hadMembers) {
        emit controlGroupMembersChanged();
        emit controlGroupMemberDataChanged();
    }
}

float ControlGroupChannel::totalGain() const
{
    return faderGainProperty.value();
}

void ControlGroupChannel::copy(const ICopyableChannel& source, const ChannelCopyScope& scope,
                               ICopyLimitReporter* reporter)
{
    // Copying a group onto itself would empty the very list it is about to read.
    if (isOwnCopyInterface(source))
        return;
    const auto* group = dynamic_cast<const ICopyableControlGroupChannel*>(&source);
    // A source that is not a control group, or a scope without members, leaves the member list
    // alone and copies only the common channel part.
    if (group && scope.controlGroupMembers()) {
        removeAllMembers();
        const unsigned long count = group->memberCount();
        for (unsigned long index = 0; index < count; ++index) {
            IControlGroupMember* member = group->member(index);
            if (!member)
                continue;
            member->addToControlGroup(this);
            // A member that already listed this group on its own side does not call back.
            if (!contains(member))
                addMember(member);
            const unsigned char spillIndex = group->memberSpillIndex(index);
            // addMember may already have spilled the member by itself. The add is then refused and
            // changes nothing, while a member not spilled in the source is taken out of the
            // selection again.
            if (spillIndex <= LastSpillIndex)
                addToSpillSelectionInternal(member, spillIndex);
            else
                removeFromSpillSelection(member);
        }
    }
    Channel::copy(source, scope, reporter);
}

float ControlGroupChannel::gainPropertySetter(const float& gain)
{
    // setControlMode brings the fader to 0 before it enters this mode, and that is the value
    // returned here.
    if (m_controlMode == ControlGroupControlMode::MuteGroup) {
        // The fader of a mute group stays where it is; the views are told so.
        const float current = gainPropertyGetter();
        if (gain != current)
            faderGainProperty.notifyObservers(current, 0.0f, ValueChangeReason::Refresh);
        return 0.0f;
    }
    return Channel::gainPropertySetter(gain);
}

ChannelMode ControlGroupChannel::defaultStereoState() const
{
    return ChannelMode::Mono;
}

QString ControlGroupChannel::defaultName() const
{
    // Channel numbers start at 0 and names at 1, so channel 0 is called CG 1.
    return QStringLiteral("CG %1").arg(channelNumber() + 1);
}

float ControlGroupChannel::defaultFaderGain() const
{
    return 0.0f;
}

bool ControlGroupChannel::addMemberInternal(IControlGroupMember* member, bool notify)
{
    if (!member)
        return false;
    {
        std::lock_guard<std::mutex> lock(m_memberLock);
        // Checked and appended under one lock, so a member cannot be listed twice.
        if (findMemberLocked(member) != m_members.end())
            return false;
        m_members.emplace_back(member);
    }
    if (notify)
        emit controlGroupMemberAdded(member->channelType(), member->channelNumber());
    return true;
}

bool ControlGroupChannel::removeMemberInternal(IControlGroupMember* member, bool silent)
{
    bool wasSpilled = false;
    {
        std::lock_guard<std::mutex> lock(m_memberLock);
        const auto entry = findMemberLocked(member);
        if (entry == m_members.end())
            return false;
        // Read before the erase, which destroys the entry and its spill state.
        wasSpilled = entry->spillEnabled();
        m_members.erase(entry);
    }
    if (!silent) {
        if (wasSpilled)
            emit spillSelectionRemoved(member);
        emit controlGroupMemberRemoved(member->channelType(), member->channelNumber());
    }
    return true;
}

bool ControlGroupChannel::moveMemberInternal(int from, int to)
{
    {
        std::lock_guard<std::mutex> lock(m_memberLock);
        const int count = static_cast<int>(m_members.size());
        if (from < 0 || to < 0 || from >= count || to >= count || from == to)
            return false;
        const auto first = m_members.begin();
        // The target is the final position of the moved member. With A B C D, moving 0 to 2 gives
        // B C A D, and moving 2 to 0 gives C A B D.
        if (from < to)
            std::rotate(first + from, first + from + 1, first + to + 1);
        else
            std::rotate(first + to, first + from, first + from + 1);
    }
    emit memberMoved(from, to);
    return true;
}

bool ControlGroupChannel::addToSpillSelectionInternal(IControlGroupMember* member, unsigned char index)
{
    IControlGroupMember* listed = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_memberLock);
        const auto entry = findMemberLocked(member);
        // setSpillsetIndex comes last because it is the only condition that changes the entry. It
        // is reached only when the others have passed.
        if (entry == m_members.end() || entry->spillEnabled() || spillMemberCountLocked() >= SpillSelectionSize
            || !setSpillsetIndex(*entry, index))
            return false;
        listed = entry->member();
    }
    emit spillSelectionAdded(listed);
    reindexControlGroupSpillMembers(true);
    return true;
}

void ControlGroupChannel::reindexControlGroupSpillMembers(bool notify)
{
    std::vector<std::pair<int, int>> lowered;
    {
        std::lock_guard<std::mutex> lock(m_memberLock);
        unsigned char next = 0;
        for (ControlGroupMemberData& data : m_members) {
            if (!data.spillEnabled())
                continue;
            // Only indices that go down are reported as moves. If the last of three spilled
            // members moves to the front, the signal is 2 to 0; the other two rise from 0 to 1 and
            // from 1 to 2 without one.
            if (data.spillIndex() > next)
                lowered.emplace_back(data.spillIndex(), next);
            data.setSpillIndex(next++);
        }
    }
    if (notify) {
        for (const auto& [from, to] : lowered)
            emit spillMemberMoved(from, to);
    }
}

void ControlGroupChannel::removeNonexistingMembersOnDataLoad()
{
    std::vector<IControlGroupMember*> leaving;
    {
        std::lock_guard<std::mutex> lock(m_memberLock);
        const auto stored = [this](const ControlGroupMemberData& data) {
            IControlGroupMember* member = data.member();
            return member && std::any_of(m_pendingMemberWords.begin(), m_pendingMemberWords.end(), [member](quint32 word) {
                       return wordChannelType(word) == member->channelType()
                           && wordChannelNumber(word) == member->channelNumber();
                   });
        };
        // A stable partition keeps the order of the members that stay and leaves the others intact
        // behind them. std::remove_if would not, and their pointers are still needed.
        const auto kept = std::stable_partition(m_members.begin(), m_members.end(), stored);
        for (auto entry = kept; entry != m_members.end(); ++entry)
            leaving.push_back(entry->member());
        m_members.erase(kept, m_members.end());
    }
    // No longer listed: each member's call back to removeMember finds nothing.
    for (IControlGroupMember* member : leaving) {
        if (member)
            member->removeFromControlGroup(this);
    }
}

unsigned char ControlGroupChannel::spillMemberCount() const
{
    std::lock_guard<std::mutex> lock(m_memberLock);
    return spillMemberCountLocked();
}

bool ControlGroupChannel::setSpillsetIndex(ControlGroupMemberData& data, unsigned char index)
{
    if (index > LastSpillIndex)
        return false;
    data.setSpillIndex(index);
    return true;
}

// Takes the lock itself, so it must not be called with the lock held; code under the lock uses
// findMemberLocked.
bool ControlGroupChannel::contains(const IControlGroupMember* member) const
{
    std::lock_guard<std::mutex> lock(m_memberLock);
    return std::any_of(m_members.begin(), m_members.end(),
                       [member](const ControlGroupMemberData& data) { return data == member; });
}

void ControlGroupChannel::removeAllMembers()
{
    // The list is read afresh each round, since a member's call back changes it while the lock is
    // free. Each round takes out at least the member it picked, so the loop ends unless others
    // keep joining.
    for (;;) {
        IControlGroupMember* last = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_memberLock);
            // Entries without a member go first, so the pointer taken below is not null.
            m_members.erase(std::remove_if(m_members.begin(), m_members.end(),
                                           [](const ControlGroupMemberData& data) { return !data.member(); }),
                            m_members.end());
            if (m_members.empty())
                return;
            last = m_members.back().member();
        }
        last->removeFromControlGroup(this);
        // A member that did not list this group on its own side does not call back.
        if (contains(last))
            removeMember(last);
    }
}

// The caller holds the lock, and the iterator is valid only until the lock is released or the list
// changes.
ControlGroupChannel::MemberList::iterator ControlGroupChannel::findMemberLocked(const IControlGroupMember* member)
{
    return std::find_if(m_members.begin(), m_members.end(),
                        [member](const ControlGroupMemberData& data) { return data == member; });
}

unsigned char ControlGroupChannel::spillMemberCountLocked() const
{
    return static_cast<unsigned char>(
        std::count_if(m_members.begin(), m_members.end(), [](const ControlGroupMemberData& data) {
            return data.spillEnabled();
        }));
}

} // namespace Kestrune::Core
