#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QtEndian>

#include <cstring>

namespace Kestrune::Core {

// Qt's binary JSON, the format of preset files. Qt keeps it only as deprecated, so the
// warning is silenced here and nowhere else.
struct BinaryJson
{
    static QByteArray write(const QJsonDocument& document)
    {
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        return document.toBinaryData();
        QT_WARNING_POP
    }

    // Validated: damaged bytes give an empty document.
    static QJsonDocument read(const QByteArray& bytes)
    {
        if (!hasSoundHeader(bytes))
            return QJsonDocument();
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        return QJsonDocument::fromBinaryData(bytes, QJsonDocument::Validate);
        QT_WARNING_POP
    }

    // The file header ("qbjs", version 1) and the size of the root value that follows
    // it, which must cover at least the root's own fields and fit in the bytes. Qt adds
    // the header size to the root size in 32 bits before comparing, so a root size near
    // 4 GiB would pass its check and be read far past the end of the bytes.
    static bool hasSoundHeader(const QByteArray& bytes)
    {
        constexpr quint32 HeaderSize = 8;
        constexpr quint32 RootFieldsSize = 12; // size, kind and length, table offset
        constexpr quint32 Version = 1;
        if (quint32(bytes.size()) < HeaderSize + RootFieldsSize)
            return false;
        const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
        if (std::memcmp(data, "qbjs", 4) != 0 || qFromLittleEndian<quint32>(data + 4) != Version)
            return false;
        const quint32 rootSize = qFromLittleEndian<quint32>(data + HeaderSize);
        return rootSize >= RootFieldsSize && rootSize <= quint32(bytes.size()) - HeaderSize;
    }
};

} // namespace Kestrune::Core
