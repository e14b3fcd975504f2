/*
 * Answers the console settings interface with constants, except for the channel counts and the
 * console type, which come from public fields. The getters read those fields on each call, so a
 * test's assignment shows at the next call, but nothing here signals the change.
 */
#pragma once

#include "ui/settings/IConsoleSettings.h"

// Interface console settings whose numbers a test sets directly; they start at the
// desktop M40 values.
class FakeConsoleSettings : public Kestrune::UI::IConsoleSettings
{
    Q_OBJECT

public:
    using IConsoleSettings::IConsoleSettings;

    unsigned short screenHeight() const override { return 800; }
    unsigned short screenWidth() const override { return 1280; }
    // Follows the type field: 3 screens for QuorvelM60, 2 for any other type.
    unsigned short numberOfScreens() const override { return type == QuorvelM60 ? 3 : 2; }
    unsigned short defaultInitialBankCount() const override { return 12; }
    unsigned short masterBankIndex() const override { return 22; }
    unsigned short minBankCount() const override { return 3; }
    unsigned short maxBankCount() const override { return 12; }
    unsigned short channelsPerBank() const override { return 10; }
    unsigned short numberOfInputChannels() const override { return inputChannels; }
    unsigned short numberOfBusChannels() const override { return busChannels; }
    unsigned short maxChannelsInGang() const override { return 10; }
    QRegExp fileNameRegExp() const override { return QRegExp(); }
    QRegExp ipAddressRegExp() const override { return QRegExp(); }
    QRegExp timeRegExp() const override { return QRegExp(); }
    QRegExp dateRegExp() const override { return QRegExp(); }
    QUrl sessionFilesDir() const override { return QUrl(); }
    ConsoleType consoleType() const override { return type; }
    bool automaticV2424RackUpdate() const override { return false; }

    unsigned short inputChannels = 60;
    unsigned short busChannels = 24;
    // Changing the type alters only consoleType() and numberOfScreens(); the channel counts stay
    // at 60 and 24 unless a test sets them too.
    ConsoleType type = QuorvelM40;
};
