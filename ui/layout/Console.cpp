/*
 * Keeps the interface's shared console state: which bank is the master, which channel is selected
 * and which control group is spilled. Each setter ignores a value it already holds, stores a new
 * one and then emits its change signal. A bank moves between the bank list and the master place
 * through setMasterBank, and stepping through channels follows the same split, either inside the
 * master bank or through the list. When a session starts loading, the selection and the master
 * bank are dropped.
 */
#include "ui/layout/Console.h"

#include "ui/layout/PinnedChannelModel.h"
#include "ui/settings/IConsoleSettings.h"
#include "ui/strip/ChannelList.h"

namespace UserInterface {

Console::Console(KestruneCore::IConsole* coreConsole, Session* session, ConsoleBanks* banks,
                 SpectrumAnalyzer* spectrumAnalyzerLeft, SpectrumAnalyzer* spectrumAnalyzerRight,
                 Kestrune::UI::IConsoleSettings* settings, QObject* parent)
    : QObject(parent)
    , m_coreConsole(coreConsole)
    , m_session(session)
    , m_banks(banks)
    , m_pinnedChannels(new PinnedChannelModel(this))
    , m_unusedChannels(new ChannelModel(this))
    , m_controlGroups(new ChannelModel(this))
    , m_spectrumAnalyzerLeft(spectrumAnalyzerLeft)
    , m_spectrumAnalyzerRight(spectrumAnalyzerRight)
    , m_settings(settings)
{
    // Without a session the control-group model stays empty and the load signal is not connected,
    // so onSessionLoadingChanged can use m_session unchecked.
    if (!m_session)
        return;
    if (ChannelList* channels = m_session->channels()) {
        for (int row = 0; row < channels->rowCount(); ++row) {
            Channel* channel = channels->at(row);
            if (channel && channel->type() == KestruneTypes::StripTypeControlGroup)
                m_controlGroups->appendRow(channel);
        }
    }
    // This object is the context: the session outlives it when the program ends.
    connect(m_session, &Session::sessionLoadingStateChanged, this, [this] { onSessionLoadingChanged(); },
            Qt::DirectConnection);
}

Session* Console::session() const
{
    return m_session;
}

ConsoleBanks* Console::banks() const
{
    return m_banks;
}

ChannelBank* Console::masterBank() const
{
    return m_masterBank;
}

// With banks A, B, C in the list, making B the master leaves A and C with indexes 0 and 1. Making
// C the master next first appends B, giving A, C, B, and then takes C out, so A and B end with 0
// and 1.
void Console::setMasterBank(ChannelBank* bank)
{
    if (bank == m_masterBank)
        return;
    if (m_masterBank) {
        m_masterBank->setMasterBank(false);
        m_banks->add(m_masterBank);
    }
    m_masterBank = bank;
    if (m_masterBank) {
        // Does nothing for a bank that was not in the list.
        m_banks->remove(m_masterBank);
        m_masterBank->setMasterBank(true);
        m_masterBank->setBankIndex(m_settings->masterBankIndex());
    }
    emit masterBankChanged();
}

ChannelModel* Console::pinnedChannels() const
{
    return m_pinnedChannels;
}

ChannelModel* Console::unusedChannels() const
{
    return m_unusedChannels;
}

ChannelModel* Console::controlGroups() const
{
    return m_controlGroups;
}

Channel* Console::currentSelection() const
{
    return m_currentSelection;
}

SpectrumAnalyzer* Console::spectrumAnalyzerLeft() const
{
    return m_spectrumAnalyzerLeft;
}

SpectrumAnalyzer* Console::spectrumAnalyzerRight() const
{
    return m_spectrumAnalyzerRight;
}

ChannelModel* Console::cgSpillModel() const
{
    return m_cgSpillModel;
}

void Console::setCgSpillModel(ChannelModel* model)
{
    if (model == m_cgSpillModel)
        return;
    m_cgSpillModel = model;
    emit cgSpillModelChanged();
}

void Console::selectChannel(Channel* channel)
{
    if (channel == m_currentSelection)
        return;
    m_currentSelection = channel;
    emit currentSelectionChanged();
}

// Dereferences the selection, so callers check it for null first.
bool Console::selectionInMasterBank() const
{
    return m_masterBank && m_currentSelection->assignedBankNumber() == m_masterBank->bankNumber();
}

Channel* Console::nextChannel() const
{
    if (!m_currentSelection)
        return nullptr;
    if (selectionInMasterBank()) {
        Channel* next = m_masterBank->nextChannelFrom(m_currentSelection);
        // A null answer wraps to the bank's first channel, so stepping does not leave the master
        // bank.
        return next ? next : m_masterBank->firstChannel();
    }
    return m_banks->nextChannelFrom(m_currentSelection);
}

Channel* Console::previousChannel() const
{
    if (!m_currentSelection)
        return nullptr;
    if (selectionInMasterBank()) {
        Channel* previous = m_masterBank->previousChannelFrom(m_currentSelection);
        return previous ? previous : m_masterBank->lastChannel();
    }
    return m_banks->previousChannelFrom(m_currentSelection);
}

void Console::onSessionLoadingChanged()
{
    // Only the start of a load: the channel assigner rebuilds the layout at its end.
    if (!m_session->sessionLoading())
        return;
    if (m_currentSelection) {
        m_currentSelection = nullptr;
        emit currentSelectionChanged();
    }
    // The old master bank goes back into the list here, with its master flag cleared.
    if (m_masterBank)
        setMasterBank(nullptr);
}

} // namespace UserInterface
