#pragma once

#include "core/processing/ICopyablePanner.h"

#include <QJsonObject>

namespace Kestrune::Core {

// A panner of a channel preset (the channel's own or a bus send's).
class PannerSerializer : public ICopyablePanner
{
public:
    explicit PannerSerializer(QJsonObject object);

    static QJsonObject serialize(const ICopyablePanner& panner);

    float balance() const override;
    float lcrBlend() const override;
    float lrmSendGain() const override;

private:
    const QJsonObject m_object;
};

} // namespace Kestrune::Core
