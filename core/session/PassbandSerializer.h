#pragma once

#include "core/processing/ICopyablePassband.h"

#include <QJsonObject>

namespace Kestrune::Core {

// A high-pass/low-pass filter pair of a channel preset (the channel's own, or the one of
// its keyed or multiband dynamics).
class PassbandSerializer : public ICopyablePassband
{
public:
    explicit PassbandSerializer(QJsonObject object);

    static QJsonObject serialize(const ICopyablePassband& passband);

    bool highPassFilterEnabled() const override;
    bool lowPassFilterEnabled() const override;
    float highPassFilterFrequency() const override;
    float lowPassFilterFrequency() const override;

private:
    const QJsonObject m_object;
};

} // namespace Kestrune::Core
