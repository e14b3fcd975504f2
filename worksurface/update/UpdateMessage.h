#pragma once

#include "worksurface/serial/ByteBuffer.h"
#include "worksurface/update/UpdateMessageType.h"

#include <QByteArray>
#include <QString>

#include <initializer_list>

namespace Kestrune::Worksurface {

// The size byte of a boot-loader packet of that type; 0 for a type the loader does not know.
quint8 UpdaterMessageLength(UpdateMessageType type);

// One boot-loader packet: size, checksum (sum of type and data), type and data; the
// auto-baud bytes and the single-byte answers have no frame.
class UpdateMessage
{
public:
    explicit UpdateMessage(UpdateMessageType type);
    UpdateMessage(UpdateMessageType type, std::initializer_list<quint8> payload);
    UpdateMessage(UpdateMessageType type, ByteBuffer payload);

    UpdateMessageType type() const { return m_type; }
    const ByteBuffer& payload() const { return m_payload; }
    // The data is cut or filled with zeros to the size the type has.
    QByteArray serialize() const;

    static QString NameFor(UpdateMessageType type);
    static QString NameFor(quint8 type) { return NameFor(static_cast<UpdateMessageType>(type)); }

private:
    UpdateMessageType m_type;
    ByteBuffer m_payload;
};

} // namespace Kestrune::Worksurface
