#pragma once

#include <QObject>
#include <QRegExp>
#include <QUrl>

namespace Kestrune::UI {

// The interface's console settings: the fixed layout numbers of the scene, the console's
// channel counts and gang size, the patterns for text the user types, where the file
// browser starts, and the console model the layout is drawn for.
class IConsoleSettings : public QObject
{
    Q_OBJECT

public:
    enum ConsoleType
    {
        QuorvelM40 = 0,
        QuorvelM60 = 1
    };
    Q_ENUM(ConsoleType)

    enum FaderMode
    {
        Protected = 0,
        Free = 1
    };
    Q_ENUM(FaderMode)

    using QObject::QObject;
    ~IConsoleSettings() override = default;

    virtual unsigned short screenHeight() const = 0;
    virtual unsigned short screenWidth() const = 0;
    virtual unsigned short numberOfScreens() const = 0;
    virtual unsigned short defaultInitialBankCount() const = 0;
    virtual unsigned short masterBankIndex() const = 0;
    virtual unsigned short minBankCount() const = 0;
    virtual unsigned short maxBankCount() const = 0;
    virtual unsigned short channelsPerBank() const = 0;
    virtual unsigned short numberOfInputChannels() const = 0;
    virtual unsigned short numberOfBusChannels() const = 0;
    virtual unsigned short maxChannelsInGang() const = 0;
    virtual QRegExp fileNameRegExp() const = 0;
    virtual QRegExp ipAddressRegExp() const = 0;
    virtual QRegExp timeRegExp() const = 0;
    virtual QRegExp dateRegExp() const = 0;
    virtual QUrl sessionFilesDir() const = 0;
    virtual ConsoleType consoleType() const = 0;
    virtual bool automaticV2424RackUpdate() const = 0;
};

} // namespace Kestrune::UI
