#pragma once

#include "ui/settings/IConsoleSettings.h"

#include <QMetaEnum>
#include <QSettings>
#include <QString>

#include <functional>
#include <memory>

namespace Kestrune::Core {
class IConsoleSettings;
}

namespace Kestrune::UI {

// What both variants of the interface settings share: the fixed layout numbers, the console's
// counts read live from the core settings, the input patterns, the fader mode kept in the
// variant's own store, and the two operator settings that the core settings keep.
class ConsoleSettingsBase : public IConsoleSettings
{
    Q_OBJECT
    Q_PROPERTY(unsigned short screenHeight READ screenHeight CONSTANT)
    Q_PROPERTY(unsigned short screenWidth READ screenWidth CONSTANT)
    Q_PROPERTY(unsigned short channelsPerBank READ channelsPerBank CONSTANT)
    Q_PROPERTY(unsigned short maxChannelsInGang READ maxChannelsInGang CONSTANT)
    Q_PROPERTY(unsigned short maxBankCount READ maxBankCount CONSTANT)
    Q_PROPERTY(unsigned short numberOfBusChannels READ numberOfBusChannels CONSTANT)
    Q_PROPERTY(QRegExp fileNameRegExp READ fileNameRegExp CONSTANT)
    Q_PROPERTY(QRegExp ipAddressRegExp READ ipAddressRegExp CONSTANT)
    Q_PROPERTY(QRegExp timeRegExp READ timeRegExp CONSTANT)
    Q_PROPERTY(QRegExp dateRegExp READ dateRegExp CONSTANT)
    Q_PROPERTY(QUrl sessionFilesDir READ sessionFilesDir CONSTANT)
    Q_PROPERTY(FaderMode faderMode READ faderMode WRITE setFaderMode NOTIFY faderModeChanged)
    Q_PROPERTY(bool automaticV2424RackUpdate READ automaticV2424RackUpdate WRITE setAutomaticV2424RackUpdate NOTIFY
                   automaticV2424RackUpdateChanged)
    Q_PROPERTY(LoggingLevel exoLoggingLevel READ exoLoggingLevel NOTIFY exoLoggingLevelChanged)
    Q_PROPERTY(unsigned short numberOfInputChannels READ numberOfInputChannels CONSTANT)

public:
    // The numbers of the core's logging level; values pass between the two unchanged.
    enum class LoggingLevel
    {
        Debug = 0,
        Info = 1,
        Warning = 2,
    };
    Q_ENUM(LoggingLevel)

    static constexpr unsigned short ScreenHeight = 800;
    static constexpr unsigned short ScreenWidth = 1280;
    static constexpr unsigned short ScreensOfTheSmallerModel = 2;
    static constexpr unsigned short ScreensOfTheLargerModel = 3;
    static constexpr unsigned short DefaultInitialBankCount = 12;
    static constexpr unsigned short MasterBankIndex = 22;
    static constexpr unsigned short MaxBankCount = 12;
    static constexpr unsigned short ChannelsPerBank = 10;

    static const char* const Organisation;
    static const char* const FaderModeKey;

    ConsoleSettingsBase(std::shared_ptr<Kestrune::Core::IConsoleSettings> coreSettings,
                        const QString& applicationName, QObject* parent);
    ~ConsoleSettingsBase() override;

    unsigned short screenHeight() const override;
    unsigned short screenWidth() const override;
    unsigned short numberOfScreens() const override;
    unsigned short defaultInitialBankCount() const override;
    unsigned short masterBankIndex() const override;
    unsigned short maxBankCount() const override;
    unsigned short channelsPerBank() const override;
    unsigned short numberOfInputChannels() const override;
    unsigned short numberOfBusChannels() const override;
    unsigned short maxChannelsInGang() const override;
    QRegExp fileNameRegExp() const override;
    QRegExp ipAddressRegExp() const override;
    QRegExp timeRegExp() const override;
    QRegExp dateRegExp() const override;
    QUrl sessionFilesDir() const override;
    bool automaticV2424RackUpdate() const override;

    FaderMode faderMode() const;
    void setFaderMode(FaderMode mode);
    void setAutomaticV2424RackUpdate(bool enabled);
    LoggingLevel exoLoggingLevel() const;
    Q_INVOKABLE void toggleExoLoggingLevel();
    int coreConsoleType() const;

    // Hands the variant's store to the function; an empty function throws
    // std::bad_function_call.
    void accessSettings(const std::function<void(QSettings&)>& function);

signals:
    void faderModeChanged();
    void automaticV2424RackUpdateChanged();
    void exoLoggingLevelChanged();

protected:
    // A stored value as the enumeration T: taken as it is when it already has T's type,
    // converted otherwise; a value that does not name one of T's enumerators gives fallback.
    template<typename T>
    static T storedEnum(const QVariant& value, T fallback, const char* key);

private:
    std::shared_ptr<Kestrune::Core::IConsoleSettings> m_coreSettings;
    QSettings m_settings;
    FaderMode m_faderMode = Protected;
};

template<typename T>
T ConsoleSettingsBase::storedEnum(const QVariant& value, T fallback, const char* key)
{
    const int type = qMetaTypeId<T>();
    if (value.userType() == type)
        return value.value<T>();
    QVariant converted = value;
    const QMetaEnum enumeration = QMetaEnum::fromType<T>();
    if (converted.convert(type) && enumeration.valueToKey(static_cast<int>(converted.value<T>())))
        return converted.value<T>();
    qWarning("ConsoleSettingsBase: ignoring the stored \"%s\" value \"%s\"", key, qPrintable(value.toString()));
    return fallback;
}

} // namespace Kestrune::UI
