/*
 * Serves the settings from three sources: compile-time constants, the core settings object, and a
 * per-user QSettings store named by the derived class. Only the fader mode is cached here: the
 * constructor loads it, and its setter updates member and store before signalling. Channel counts,
 * gang size, rack update and logging level are asked of the core on each call, so the core pointer
 * must not be null. Derived classes supply consoleType, on which the screen count depends, and
 * reach the store through accessSettings.
 */
#include "ui/settings/ConsoleSettingsBase.h"

#include "core/console/IConsoleSettings.h"

#include <QStandardPaths>

namespace Kestrune::UI {

const char* const ConsoleSettingsBase::Organisation = "Quorvel";
const char* const ConsoleSettingsBase::FaderModeKey = "fader_mode";

ConsoleSettingsBase::ConsoleSettingsBase(std::shared_ptr<Kestrune::Core::IConsoleSettings> coreSettings,
                                         const QString& applicationName, QObject* parent)
    : IConsoleSettings(parent)
    , m_coreSettings(std::move(coreSettings))
    , m_settings(QSettings::NativeFormat, QSettings::UserScope, QString::fromLatin1(Organisation), applicationName)
{
    // A missing key reads as 0, which is Protected. A stored number that names no mode, such as 7,
    // is logged and gives Protected too.
    m_faderMode = storedEnum(m_settings.value(FaderModeKey, 0), Protected, FaderModeKey);
}

ConsoleSettingsBase::~ConsoleSettingsBase() = default;

unsigned short ConsoleSettingsBase::screenHeight() const
{
    return ScreenHeight;
}

unsigned short ConsoleSettingsBase::screenWidth() const
{
    return ScreenWidth;
}

unsigned short ConsoleSettingsBase::numberOfScreens() const
{
    // consoleType is virtual and still pure while this class is being constructed, so this must
    // not be called from the constructor. The M60 gives 3 screens, anything else 2.
    return consoleType() == QuorvelM60 ? ScreensOfTheLargerModel : ScreensOfTheSmallerModel;
}

unsigned short ConsoleSettingsBase::defaultInitialBankCount() const
{
    return DefaultInitialBankCount;
}

unsigned short ConsoleSettingsBase::masterBankIndex() const
{
    return MasterBankIndex;
}

unsigned short ConsoleSettingsBase::maxBankCount() const
{
    return MaxBankCount;
}

unsigned short ConsoleSettingsBase::channelsPerBank() const
{
    return ChannelsPerBank;
}

unsigned short ConsoleSettingsBase::numberOfInputChannels() const
{
    return m_coreSettings->numberOfInputChannels();
}

unsigned short ConsoleSettingsBase::numberOfBusChannels() const
{
    return m_coreSettings->numberOfBusChannels();
}

unsigned short ConsoleSettingsBase::maxChannelsInGang() const
{
    return m_coreSettings->maxChannelsInGangCount();
}

// The patterns are built on every call: a QRegExp keeps the state of its last match.
QRegExp ConsoleSettingsBase::fileNameRegExp() const
{
    // Needs at least one character, so an empty name fails. "Mix_2(b)" matches, while "a.b" and "a
    // b" do not, as neither dot nor space is in the set.
    return QRegExp(QStringLiteral(R"(^[\w-\&\@\(\)]+$)"), Qt::CaseSensitive, QRegExp::RegExp);
}

QRegExp ConsoleSettingsBase::ipAddressRegExp() const
{
    // Each of the four parts runs from 0 to 255: 255 matches by the first alternative, 256 by
    // none. Leading zeros pass up to three digits, as in 007.
    return QRegExp(
        QStringLiteral(R"(^(?:(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\.){3}(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)$)"),
        Qt::CaseSensitive, QRegExp::RegExp);
}

QRegExp ConsoleSettingsBase::timeRegExp() const
{
    return QRegExp(QStringLiteral(R"(^([0,1]?\d|2[0-3])\:[0-5]\d$)"), Qt::CaseSensitive, QRegExp::RegExp);
}

QRegExp ConsoleSettingsBase::dateRegExp() const
{
    return QRegExp(QStringLiteral(R"(^20[1,2]\d\-(0?[1-9]|1[012])\-(0?[1-9]|[12][0-9]|3[01])$)"), Qt::CaseSensitive,
                   QRegExp::RegExp);
}

QUrl ConsoleSettingsBase::sessionFilesDir() const
{
    const QStringList homes = QStandardPaths::standardLocations(QStandardPaths::HomeLocation);
    // Without a home location the URL is empty, so callers must expect one that points nowhere.
    return homes.isEmpty() ? QUrl() : QUrl::fromLocalFile(homes.first());
}

bool ConsoleSettingsBase::automaticV2424RackUpdate() const
{
    return m_coreSettings->automaticV2424RackUpdateEnabled();
}

IConsoleSettings::FaderMode ConsoleSettingsBase::faderMode() const
{
    return m_faderMode;
}

void ConsoleSettingsBase::setFaderMode(FaderMode mode)
{
    // Choosing the current mode again costs no disk write and sends no signal.
    if (mode == m_faderMode)
        return;
    m_faderMode = mode;
    m_settings.setValue(FaderModeKey, static_cast<int>(mode));
    // The faders follow the mode at once; a power cut must not bring the old one back.
    m_settings.sync();
    // Sent last, so that a listener reading faderMode gets the new value.
    emit faderModeChanged();
}

void ConsoleSettingsBase::setAutomaticV2424RackUpdate(bool enabled)
{
    m_coreSettings->setAutomaticV2424RackUpdate(enabled);
    // The core keeps only a change; the menu's switch is told in every case so that it
    // shows the stored state again.
    emit automaticV2424RackUpdateChanged();
}

ConsoleSettingsBase::LoggingLevel ConsoleSettingsBase::exoLoggingLevel() const
{
    // The cast goes by number, so a level added to the core's enumeration needs the same number in
    // this one.
    return static_cast<LoggingLevel>(m_coreSettings->exoLoggingLevel());
}

void ConsoleSettingsBase::toggleExoLoggingLevel()
{
    using CoreLevel = Kestrune::Engine::LoggingLevel;
    // Steps from Debug to Info to Warning and back to Debug. There is no default case: a level
    // outside these three stays unchanged, though the signal below is still sent.
    switch (m_coreSettings->exoLoggingLevel()) {
    case CoreLevel::Debug:
        m_coreSettings->setExoLoggingLevel(CoreLevel::Info);
        break;
    case CoreLevel::Info:
        m_coreSettings->setExoLoggingLevel(CoreLevel::Warning);
        break;
    case CoreLevel::Warning:
        m_coreSettings->setExoLoggingLevel(CoreLevel::Debug);
        break;
    }
    emit exoLoggingLevelChanged();
}

int ConsoleSettingsBase::coreConsoleType() const
{
    return m_coreSettings->consoleType();
}

void ConsoleSettingsBase::accessSettings(const std::function<void(QSettings&)>& function)
{
    // The function runs before this returns, so it may capture the caller's locals. Nothing is
    // flushed here; a caller that needs the value on disk at once must call sync itself.
    function(m_settings);
}

} // namespace Kestrune::UI
