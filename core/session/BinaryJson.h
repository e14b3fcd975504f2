#pragma once

#include <QByteArray>
#include <QJsonDocument>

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
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        return QJsonDocument::fromBinaryData(bytes, QJsonDocument::Validate);
        QT_WARNING_POP
    }
};

} // namespace Kestrune::Core
