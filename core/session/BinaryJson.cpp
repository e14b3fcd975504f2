#include "core/session/BinaryJson.h"

#include <QtEndian>

#include <cstring>
#include <vector>

namespace Kestrune::Core {

namespace {

constexpr quint32 HeaderSize = 8;
// Every array and object starts with its size, its kind and length, and its table offset.
constexpr quint32 ContainerFieldsSize = 12;
constexpr quint32 ArrayType = 4;
constexpr quint32 ObjectType = 5;

} // namespace

QByteArray BinaryJson::write(const QJsonDocument& document)
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return document.toBinaryData();
    QT_WARNING_POP
}

QJsonDocument BinaryJson::read(const QByteArray& bytes)
{
    if (!hasSoundHeader(bytes) || !nestsWithin(bytes, MaxNesting))
        return QJsonDocument();
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return QJsonDocument::fromBinaryData(bytes, QJsonDocument::Validate);
    QT_WARNING_POP
}

bool BinaryJson::hasSoundHeader(const QByteArray& bytes)
{
    constexpr quint32 Version = 1;
    if (quint32(bytes.size()) < HeaderSize + ContainerFieldsSize)
        return false;
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    if (std::memcmp(data, "qbjs", 4) != 0 || qFromLittleEndian<quint32>(data + 4) != Version)
        return false;
    const quint32 rootSize = qFromLittleEndian<quint32>(data + HeaderSize);
    return rootSize >= ContainerFieldsSize && rootSize <= quint32(bytes.size()) - HeaderSize;
}

bool BinaryJson::nestsWithin(const QByteArray& bytes, int bound)
{
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const quint64 end = quint64(bytes.size());
    const auto readable = [end](quint64 at, quint64 count) { return at <= end && count <= end - at; };
    const auto word = [data](quint64 at) { return qFromLittleEndian<quint32>(data + at); };

    // Walked with a stack of its own rather than by recursion, which is what the bound
    // guards against. Every reference that stays inside the bytes is followed, which covers
    // all that Qt's validation follows. Arrays and objects written by Qt each hold fields of
    // their own, so a document referring to more of them than its bytes can hold refers to some
    // more than once (or to itself), and Qt's reader would walk them as often: refused.
    struct Container
    {
        quint64 at;
        int depth;
    };
    std::vector<Container> pending{{HeaderSize, 1}};
    quint64 found = 1;
    const quint64 maxFound = end / ContainerFieldsSize;
    while (!pending.empty()) {
        const Container container = pending.back();
        pending.pop_back();
        if (container.depth > bound)
            return false;
        if (!readable(container.at, ContainerFieldsSize))
            continue;
        const quint32 kindAndLength = word(container.at + 4);
        const bool isObject = kindAndLength & 1u;
        const quint64 length = kindAndLength >> 1;
        const quint64 table = container.at + word(container.at + 8);
        if (!readable(table, length * 4))
            continue;
        for (quint64 index = 0; index < length; ++index) {
            // An array's table holds its values; an object's the offsets of its entries,
            // each of which starts with its value.
            quint64 valueAt = table + index * 4;
            if (isObject) {
                valueAt = container.at + word(valueAt);
                if (!readable(valueAt, 4))
                    continue;
            }
            const quint32 value = word(valueAt);
            const quint32 type = value & 7u;
            if (type != ArrayType && type != ObjectType)
                continue;
            if (++found > maxFound)
                return false;
            pending.push_back({container.at + (value >> 5), container.depth + 1});
        }
    }
    return true;
}

} // namespace Kestrune::Core
