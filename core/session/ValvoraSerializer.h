#pragma once

#include "core/processing/ICopyableValvora.h"

#include <QJsonObject>

namespace Kestrune::Core {

// The tube block of a channel preset.
class ValvoraSerializer : public ICopyableValvora
{
public:
    explicit ValvoraSerializer(QJsonObject object);

    static QJsonObject serialize(const ICopyableValvora& valvora);

    bool enabled() const override;
    int bias() const override;
    float drive() const override;

private:
    const QJsonObject m_object;
};

} // namespace Kestrune::Core
