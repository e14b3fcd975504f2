#pragma once

#include "core/processing/ICopyableDynamicsProcessor.h"

#include <QJsonObject>

namespace Kestrune::Core {

// A dynamics processor of a channel preset. The listen switch is a monitoring aid, never
// stored: a preset always answers it off.
class DynamicsProcessorSerializer : public ICopyableDynamicsProcessor
{
public:
    explicit DynamicsProcessorSerializer(QJsonObject object);

    static QJsonObject serialize(const ICopyableDynamicsProcessor& processor);

    bool listen() const override;
    bool enabled() const override;
    float gain() const override;
    float range() const override;
    float threshold() const override;
    int knee() const override;
    float ratio() const override;
    float attack() const override;
    float release() const override;
    float hold() const override;

private:
    const QJsonObject m_object;
};

} // namespace Kestrune::Core
