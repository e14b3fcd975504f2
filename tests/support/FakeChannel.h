#pragma once

#include "core/console/IChannel.h"

// A channel that only knows its identity and its name; renaming it emits nameChanged.
class FakeChannel : public KestruneCore::IChannel
{
    Q_OBJECT

public:
    FakeChannel(unsigned short engineId, unsigned short number, KestruneCore::ChannelType type, QString name,
                QObject* parent = nullptr)
        : IChannel(nullptr, Kestrune::Core::DataLoadScope::Recalled, parent)
        , engineId(engineId)
        , number(number)
        , type(type)
        , channelName(std::move(name))
    {
    }

    unsigned short engineChannelId() const override { return engineId; }
    unsigned short channelNumber() const override { return number; }
    KestruneCore::ChannelType channelType() const override { return type; }
    QString name() const override { return channelName; }

    void rename(const QString& name)
    {
        channelName = name;
        emit nameChanged(name);
    }

    unsigned short engineId;
    unsigned short number;
    KestruneCore::ChannelType type;
    QString channelName;
};
