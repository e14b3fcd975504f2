#pragma once

#include "core/console/ChannelMode.h"

#include <QObject>

namespace Kestrune::Core {
class IAudioSource;
}

namespace KestruneCore {

class ISoloChannel;

// Keeps the alternate source (by default the master's output) routed into the no-solo
// source of each registered solo channel, following the width of that source.
class ISoloController : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ISoloController() override = default;

    virtual void registerSoloChannel(ISoloChannel* soloChannel) = 0;
    virtual void setDefaultAlternateSource(Kestrune::Core::IAudioSource* source) = 0;
    virtual void loadAlternateSourceForSnapshot() = 0;
    // Stereo while the source's right socket serves the right leg, mono otherwise.
    virtual Kestrune::Core::ChannelMode altSourceStereoMode() const = 0;

signals:
    void altSourceSocketModeChanged();
};

} // namespace KestruneCore
