/*
 * Watches the strips that can be soloed on behalf of one solo bus. A strip's signals drive two
 * things: the list of members heard on this bus, and soloActivated, which says that this bus is
 * now the one to show. Bus 2 takes precedence: while any strip is soloed there, the channel of bus
 * 1 stays silent. The soloed count is separate and changes only when checkSoloEnabledCount is
 * called.
 */
#include "ui/strip/SoloChannel.h"

#include "core/console/ISoloChannel.h"

namespace UserInterface {

SoloChannel::SoloChannel(KestruneCore::ISoloChannel* core, AudioReceiver* inputSockets, Input* input, Output* output,
                         Insert* preInsert, Insert* postInsert, Equaliser* equaliser, MultiDynamics* multiDynamics,
                         KeyedDynamics* keyedDynamics, const QList<ISoloable*>& soloables, ChannelScope* safes,
                         ISocketProperitesScope* socketPropertiesScope, AudioReceiver* altSource, QObject* parent)
    : Channel(core, inputSockets, input, nullptr, output, preInsert, postInsert, nullptr, equaliser, multiDynamics,
              keyedDynamics, nullptr, nullptr, safes, socketPropertiesScope, nullptr, parent)
    , m_soloCore(core)
    , m_soloables(soloables)
    , m_altSource(altSource)
{
    // soloBus() reads m_soloCore, so the list can be created only after that member is set.
    m_soloMembers = new SoloMembersModel(m_soloables, soloBus(), this);
    const bool soloOne = m_soloCore && m_soloCore->soloBus() == KestruneCore::SoloBusType::SoloBus1;
    for (ISoloable* soloable : m_soloables) {
        if (!soloable)
            continue;
        // The choice of slot is made once, from the bus the core reports now. A core on bus 2 or
        // on both buses gets the second slot.
        if (soloOne)
            connect(soloable, &ISoloable::soloEnabledChanged, this, &SoloChannel::masterSoloBusEnabledChanged);
        else
            connect(soloable, &ISoloable::soloEnabledChanged, this, &SoloChannel::soloBusEnabledChanged);
        SoloMembersModel* members = m_soloMembers;
        const auto update = [members, soloable] { members->updateModelForMember(soloable); };
        // Both signals matter: a soloed strip moved from bus 1 to bus 2 keeps its solo flag, yet
        // must leave one list and join the other. The direct connection updates the list before
        // the strip's emit returns.
        connect(soloable, &ISoloable::soloTargetBusChanged, soloable, update, Qt::DirectConnection);
        connect(soloable, &ISoloable::soloEnabledChanged, soloable, update, Qt::DirectConnection);
    }
}

int SoloChannel::soloEnabledCount() const
{
    return m_soloEnabledCount;
}

bool SoloChannel::preFaderListenEnabled() const
{
    return m_soloCore && m_soloCore->preFaderListenEnabled();
}

void SoloChannel::setPreFaderListenEnabled(bool enabled)
{
    if (m_soloCore)
        m_soloCore->setPreFaderListenEnabled(enabled);
}

SoloMembersModel* SoloChannel::soloMembers() const
{
    return m_soloMembers;
}

SoloChannel::SoloMode SoloChannel::soloMode() const
{
    if (m_soloCore && m_soloCore->soloMode() == KestruneCore::SoloMode::MultiSolo)
        return MultiSolo;
    return SingleSolo;
}

void SoloChannel::setSoloMode(SoloMode mode)
{
    if (!m_soloCore)
        return;
    if (mode == SingleSolo)
        m_soloCore->setSoloMode(KestruneCore::SoloMode::SingleSolo);
    else if (mode == MultiSolo)
        m_soloCore->setSoloMode(KestruneCore::SoloMode::MultiSolo);
}

AudioReceiver* SoloChannel::altSource() const
{
    return m_altSource;
}

ISoloable::SoloBus SoloChannel::soloBus() const
{
    if (!m_soloCore)
        return Solo1;
    switch (m_soloCore->soloBus()) {
    case KestruneCore::SoloBusType::BothSoloBuses:
        return Solo1AndSolo2;
    case KestruneCore::SoloBusType::SoloBus2:
        return Solo2;
    default:
        return Solo1;
    }
}

// Clears every strip in the list, whichever bus it is soloed to, and not just those heard on this
// channel's bus.
void SoloChannel::clearSolos()
{
    for (ISoloable* soloable : m_soloables) {
        if (soloable)
            soloable->setSoloEnabled(false);
    }
}

// Counts afresh instead of adding and subtracting, so a missed or repeated call cannot make the
// number drift. If one strip is unsoloed and another soloed between two calls, the count is the
// same and nothing is emitted.
void SoloChannel::checkSoloEnabledCount()
{
    int count = 0;
    for (ISoloable* soloable : m_soloables) {
        if (soloable && soloable->soloEnabled())
            ++count;
    }
    if (count == m_soloEnabledCount)
        return;
    // Stored before the signal, so that handlers read the new count.
    m_soloEnabledCount = count;
    emit soloEnabledCountChanged();
}

bool SoloChannel::soloTwoHasSoloedStrip() const
{
    for (ISoloable* soloable : m_soloables) {
        // A strip sent to both buses counts as soloed on bus 2.
        if (soloable && soloable->soloEnabled() && soloable->soloTargetBus() != Solo1)
            return true;
    }
    return false;
}

// Also runs when a strip is unsoloed. With strip A on bus 1 and B on bus 2, unsoloing B leaves bus
// 2 empty, so the channel of bus 1 emits soloActivated and that of bus 2 does not.
void SoloChannel::masterSoloBusEnabledChanged()
{
    if (!soloTwoHasSoloedStrip())
        emit soloActivated();
}

void SoloChannel::soloBusEnabledChanged()
{
    if (soloTwoHasSoloedStrip())
        emit soloActivated();
}

} // namespace UserInterface
