#pragma once

#include "core/console/ISoloController.h"

#include <memory>
#include <vector>

namespace KestruneCore {

class IAudioReceiver;
class ISenderSocket;

// Routes the alternate source's legs into the solo buses: the left leg always, the right
// leg while the source is stereo, the centre leg while an LCR source's centre is enabled.
// A change of those socket states re-routes at once; a new source is routed on the next
// such change or the next snapshot load.
class SoloController : public ISoloController
{
    Q_OBJECT

public:
    explicit SoloController(QObject* parent = nullptr);

    void registerSoloChannel(ISoloChannel* soloChannel) override;
    void setDefaultAlternateSource(Kestrune::Core::IAudioSource* source) override;
    void loadAlternateSourceForSnapshot() override;
    Kestrune::Core::ChannelMode altSourceStereoMode() const override;

    void assignAlternateSourceTo(IAudioReceiver* receiver);
    std::weak_ptr<ISenderSocket> leftAlternateSocket() const;
    std::weak_ptr<ISenderSocket> rightAlternateSocket() const;
    std::weak_ptr<ISenderSocket> centerAlternateSocket() const;

private:
    std::vector<ISoloChannel*> m_soloChannels;
    Kestrune::Core::IAudioSource* m_alternateSource = nullptr;
};

} // namespace KestruneCore
