#pragma once

#include "ui/settings/IConsoleSettings.h"

#include <QObject>
#include <QRegExp>

// The root context object "settings" of the scene tests: one screen of 1280 x 800, the
// pattern of an IPv4 address and the fader mode, protected at first.
class FakeScreenSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int screenWidth MEMBER m_screenWidth NOTIFY screenWidthChanged)
    Q_PROPERTY(int screenHeight MEMBER m_screenHeight NOTIFY screenHeightChanged)
    Q_PROPERTY(int numberOfScreens MEMBER m_numberOfScreens NOTIFY numberOfScreensChanged)
    Q_PROPERTY(int numberOfBusChannels MEMBER m_numberOfBusChannels CONSTANT)
    Q_PROPERTY(QRegExp ipAddressRegExp MEMBER m_ipAddressRegExp CONSTANT)
    Q_PROPERTY(Kestrune::UI::IConsoleSettings::FaderMode faderMode MEMBER m_faderMode NOTIFY faderModeChanged)
    // The layout numbers of the desktop M40, which a test may change.
    Q_PROPERTY(int channelsPerBank MEMBER m_channelsPerBank NOTIFY layoutChanged)
    Q_PROPERTY(int minBankCount MEMBER m_minBankCount NOTIFY layoutChanged)
    Q_PROPERTY(int maxBankCount MEMBER m_maxBankCount NOTIFY layoutChanged)
    Q_PROPERTY(int maxChannelsInGang MEMBER m_maxChannelsInGang NOTIFY layoutChanged)
    Q_PROPERTY(Kestrune::UI::IConsoleSettings::ConsoleType consoleType MEMBER m_consoleType NOTIFY layoutChanged)

public:
    using QObject::QObject;

signals:
    void screenWidthChanged();
    void screenHeightChanged();
    void numberOfScreensChanged();
    void faderModeChanged();
    void layoutChanged();

private:
    int m_screenWidth = 1280;
    int m_screenHeight = 800;
    int m_numberOfScreens = 1;
    int m_numberOfBusChannels = 16;
    Kestrune::UI::IConsoleSettings::FaderMode m_faderMode = Kestrune::UI::IConsoleSettings::Protected;
    int m_channelsPerBank = 10;
    int m_minBankCount = 3;
    int m_maxBankCount = 12;
    int m_maxChannelsInGang = 10;
    Kestrune::UI::IConsoleSettings::ConsoleType m_consoleType = Kestrune::UI::IConsoleSettings::QuorvelM40;
    QRegExp m_ipAddressRegExp{QStringLiteral(
        "^((25[0-5]|2[0-4]\\d|1\\d\\d|[1-9]?\\d)\\.){3}(25[0-5]|2[0-4]\\d|1\\d\\d|[1-9]?\\d)$")};
};
