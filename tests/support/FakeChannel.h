#pragma once

#include "core/console/Channel.h"

// A channel of the shared channel base with no kind of its own: its engine id, number and
// type are fields the test may change; renaming it goes through setName.
class FakeChannel : public KestruneCore::Channel<KestruneCore::IChannel>
{
    Q_OBJECT

public:
    FakeChannel(unsigned short engineId, unsigned short number, KestruneCore::ChannelType kind, QString name,
                QObject* parent = nullptr, KestruneCore::IConsoleState* consoleState = nullptr)
        : Channel(consoleState, engineId, number, nullptr, Kestrune::Core::DataLoadScope::Recalled, parent)
        , engineId(engineId)
        , number(number)
        , kind(kind)
        , defaultChannelName(std::move(name))
    {
        setName(defaultChannelName);
    }

    unsigned short engineChannelId() const override { return engineId; }
    unsigned short channelNumber() const override { return number; }
    KestruneCore::ChannelType type() const override { return kind; }
    KestruneCore::ChannelType channelType() const override { return kind; }
    Kestrune::Core::ChannelCopyScope scope() const override { return Kestrune::Core::ChannelCopyScope::None(); }
    Kestrune::Core::ChannelMode defaultStereoState() const override { return Kestrune::Core::ChannelMode::Mono; }
    QString defaultName() const override { return defaultChannelName; }

    void rename(const QString& name) { setName(name); }
    using Channel::listedControlGroups;

    unsigned short engineId;
    unsigned short number;
    KestruneCore::ChannelType kind;
    QString defaultChannelName;
};
