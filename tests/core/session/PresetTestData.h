#pragma once

#include "core/io/ISenderSocket.h"
#include "core/io/ISocketRegistry.h"
#include "tests/support/FakeSocketInfo.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>

// Presets written out as JSON text in the tests, and the stored places their routes name.
namespace PresetTestData {

inline QJsonDocument document(const char* json)
{
    QJsonParseError error;
    const QJsonDocument parsed = QJsonDocument::fromJson(QByteArray(json), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json;
    return parsed;
}

inline QJsonObject object(const char* json)
{
    return document(json).object();
}

// The stored place of an internal socket of the internal card: port 1, device 2 (a channel),
// card 3.
inline std::shared_ptr<FakeSocketInfo> internalSocketInfo(quint16 hardwareId)
{
    auto info = std::make_shared<FakeSocketInfo>(hardwareId);
    info->type = Kestrune::SocketType::Internal;
    info->hardwareId = hardwareId;
    info->port = Kestrune::Core::PortType::PortInternal;
    info->portNo = 1;
    info->portDevice = Kestrune::Core::PortDeviceType::Empty;
    info->device = Kestrune::Core::DeviceType::Channel;
    info->deviceNo = 2;
    info->card = Kestrune::Core::CardType::InternalCard;
    info->cardNo = 3;
    return info;
}

// Binds the sender to the record and registers it, so that a stored route can find it.
inline void place(Kestrune::Core::ISocketRegistry& registry, const std::shared_ptr<KestruneCore::ISenderSocket>& sender,
                  const std::shared_ptr<FakeSocketInfo>& info)
{
    sender->setSocketInfo(std::weak_ptr<Kestrune::Core::ISocketInfo>(info));
    registry.registerSocket(std::weak_ptr<KestruneCore::ISenderSocket>(sender));
}

} // namespace PresetTestData
