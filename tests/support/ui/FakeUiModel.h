#pragma once

#include "tests/support/ui/FakeSpectrumAnalyzer.h"
#include "tests/support/ui/FakeUiSession.h"
#include "ui/layout/ChannelModel.h"

#include <QObject>

// The root context object "uiModel" of the scene tests, as far as the views read it: the
// open session and the two interface analysers of the real-time analyser, whose band meters
// a test sets.
class FakeUiModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(FakeUiSession* session READ session CONSTANT)
    Q_PROPERTY(UserInterface::SpectrumAnalyzer* spectrumAnalyzerLeft READ spectrumAnalyzerLeft CONSTANT)
    Q_PROPERTY(UserInterface::SpectrumAnalyzer* spectrumAnalyzerRight READ spectrumAnalyzerRight CONSTANT)
    // The console's selection, and the control group whose spill a test shows.
    Q_PROPERTY(QObject* currentSelection MEMBER m_currentSelection NOTIFY currentSelectionChanged)
    Q_PROPERTY(QObject* cgSpillModel MEMBER m_cgSpillModel NOTIFY cgSpillModelChanged)
    // The pinned channels (the spill set), empty until a test or a view pins one.
    Q_PROPERTY(UserInterface::ChannelModel* pinnedChannels READ pinnedChannels CONSTANT)
    // The console layout: none unless a test hands its banks and master bank in.
    Q_PROPERTY(QObject* banks READ banksObject CONSTANT)
    Q_PROPERTY(QObject* masterBank READ masterBankObject CONSTANT)

public:
    using QObject::QObject;

    FakeUiSession* session() { return &m_session; }
    FakeSpectrumAnalyzer* spectrumAnalyzerLeft() { return &m_left; }
    FakeSpectrumAnalyzer* spectrumAnalyzerRight() { return &m_right; }
    UserInterface::ChannelModel* pinnedChannels() { return &m_pinned; }

    Q_INVOKABLE void selectChannel(QObject* channel)
    {
        m_currentSelection = channel;
        emit currentSelectionChanged();
    }

    QObject* banksObject() const { return banks; }
    QObject* masterBankObject() const { return masterBank; }

    QObject* banks = nullptr;
    QObject* masterBank = nullptr;

signals:
    void currentSelectionChanged();
    void cgSpillModelChanged();

private:
    FakeUiSession m_session;
    FakeSpectrumAnalyzer m_left;
    FakeSpectrumAnalyzer m_right;
    UserInterface::ChannelModel m_pinned;
    QObject* m_currentSelection = nullptr;
    QObject* m_cgSpillModel = nullptr;
};
