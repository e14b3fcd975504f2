#pragma once

#include <QObject>

namespace KestruneCore {
class IChannel;
}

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

private:
    KestruneCore::IChannel* m_core;
};

} // namespace UserInterface
