#pragma once

#include "core/processing/ICopyableInput.h"

#include <QJsonObject>

namespace Kestrune::Core {

// An input stage of a channel preset: written from any input stage, read as a copy source.
class InputSerializer : public ICopyableInput
{
public:
    explicit InputSerializer(QJsonObject object);

    static QJsonObject serialize(const ICopyableInput& input);

    float trim() const override;
    float delay() const override;
    bool delayEnabled() const override;
    float balance() const override;
    float width() const override;
    bool gainTrackingEnabled() const override;
    KestruneCore::InputPolarity polarity() const override;

private:
    const QJsonObject m_object;
};

} // namespace Kestrune::Core
