/*
 * Turns a panner's values into a JSON object and offers such an object as a panner again. The
 * static serialize() writes, while an instance keeps its object and looks the value up anew on
 * each getter call.
 */
#include "core/session/PannerSerializer.h"

#include "core/session/PresetValueReader.h"

namespace Kestrune::Core {

namespace {
const QString BalanceKey = QStringLiteral("balance");
const QString LcrBlendKey = QStringLiteral("lcrBlend");
const QString LrmSendGainKey = QStringLiteral("lrmSendGain");
} // namespace

PannerSerializer::PannerSerializer(QJsonObject object)
    : m_object(std::move(object))
{
}

QJsonObject PannerSerializer::serialize(const ICopyablePanner& panner)
{
    QJsonObject object;
    // A float widens to double without loss, so 0.5f goes in as 0.5.
    object.insert(BalanceKey, double(panner.balance()));
    object.insert(LcrBlendKey, double(panner.lcrBlend()));
    object.insert(LrmSendGainKey, double(panner.lrmSendGain()));
    return object;
}

float PannerSerializer::balance() const
{
    return PresetValueReader::real(m_object, BalanceKey);
}

float PannerSerializer::lcrBlend() const
{
    return PresetValueReader::real(m_object, LcrBlendKey);
}

float PannerSerializer::lrmSendGain() const
{
    return PresetValueReader::real(m_object, LrmSendGainKey);
}

} // namespace Kestrune::Core
