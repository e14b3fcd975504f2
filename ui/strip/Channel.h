#pragma once

#include <QObject>
#include <QString>

namespace KestruneCore {
class IChannel;
}

namespace Kestrune::Core {
class ICopyableChannel;
}

namespace Kestrune::UI {
class ChannelCopyMonitor;
class ChannelCopyScopeModel;
class Preset;
} // namespace Kestrune::UI

namespace UserInterface {

// The scene's strip of one core channel. For now it only carries the core channel it shows;
// the strip's controls and blocks are added over it.
class Channel : public QObject
{
    Q_OBJECT

public:
    explicit Channel(KestruneCore::IChannel* core, QObject* parent = nullptr);

    // The core channel behind the strip; never owned.
    KestruneCore::IChannel* target() const;

    // Copying and presets.
    // The channel's current settings as a copy source; null without a core channel.
    Kestrune::Core::ICopyableChannel* asCopyable() const;
    // Empty without a core channel.
    QString name() const;
    // Takes over from `from` what the scope model selects of what `from` offers; a block
    // that finds the console's resources used up tells the monitor.
    Q_INVOKABLE void copy(UserInterface::Channel* from, Kestrune::UI::ChannelCopyScopeModel* scope,
                          Kestrune::UI::ChannelCopyMonitor* monitor);
    // The same with the preset's settings as the source.
    Q_INVOKABLE void load(Kestrune::UI::Preset* preset, Kestrune::UI::ChannelCopyScopeModel* scope,
                          Kestrune::UI::ChannelCopyMonitor* monitor);

private:
    KestruneCore::IChannel* m_core;
};

} // namespace UserInterface
