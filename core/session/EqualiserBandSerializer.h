/*
 * Declares an equaliser band backed by a JSON object: the static serialize() produces the object,
 * and an instance built from it answers the band interface by reading it. The object is const, so
 * an instance presents the same band for its whole life.
 */
#pragma once

#include "core/processing/ICopyableEqualiserBand.h"

#include <QJsonObject>

namespace Kestrune::Core {

// One band of the equaliser of a channel preset.
class EqualiserBandSerializer : public ICopyableEqualiserBand
{
public:
    explicit EqualiserBandSerializer(QJsonObject object);

    static QJsonObject serialize(const ICopyableEqualiserBand& band);

    QString name() const override;
    float gain() const override;
    int frequency() const override;
    float getQValue() const override;
    KestruneCore::EqualiserBandType bandType() const override;
    bool dynamicsEnabled() const override;
    EqualiserBandDynamicsMode dynamicsMode() const override;
    float dynamicsThreshold() const override;
    float dynamicsRatio() const override;
    float dynamicsAttack() const override;
    float dynamicsRelease() const override;

private:
    const QJsonObject m_object;
};

} // namespace Kestrune::Core
