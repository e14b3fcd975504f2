#pragma once

#include "core/session/IDefaultSessionDataProvider.h"

#include <QObject>

namespace KestruneCore {

// A new session is named "Session" and has the master channel on the master fader.
class DefaultSessionDataProvider : public QObject, public IDefaultSessionDataProvider
{
    Q_OBJECT

public:
    static constexpr quint16 MasterChannelNumber = 25;

    using QObject::QObject;

    void setDefaultDataValues(Kestrune::Core::ISessionData* data) override;
};

} // namespace KestruneCore
