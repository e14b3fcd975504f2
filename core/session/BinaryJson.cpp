#include "core/session/BinaryJson.h"

#include <QDebug>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace Kestrune::Core {

namespace {

constexpr quint32 HeaderSize = 8;
// Every array and object starts with its size, its kind and length, and its table offset.
constexpr quint32 ContainerFieldsSize = 12;
constexpr quint32 StringType = 3;
constexpr quint32 ArrayType = 4;
constexpr quint32 ObjectType = 5;
// Bits of a value beside its type: a string value held as Latin-1, and an object entry's
// key held as Latin-1 (else each is UTF-16 with a 32-bit length).
constexpr quint32 LatinValueBit = 1u << 3;
constexpr quint32 LatinKeyBit = 1u << 4;

QString reasonOf(BinaryJson::Shape shape, qint64 bytes)
{
    switch (shape) {
    case BinaryJson::Shape::TooDeep:
        return QStringLiteral("its arrays and objects nest deeper than %1 levels").arg(BinaryJson::MaxNesting);
    case BinaryJson::Shape::SharedBytes:
        return QStringLiteral("it refers to more arrays, objects and entries than %1 bytes can hold").arg(bytes);
    case BinaryJson::Shape::TooLarge:
        return QStringLiteral("it refers to its arrays, objects or strings so often that it would expand to more "
                              "than %1 entries and string characters")
            .arg(BinaryJson::MaxExpansion);
    case BinaryJson::Shape::Circular:
        return QStringLiteral("an array or object is inside itself");
    case BinaryJson::Shape::KindMismatch:
        return QStringLiteral("it refers to an array as an object, or to an object as an array");
    case BinaryJson::Shape::Readable:
        break;
    }
    return QString();
}

} // namespace

QByteArray BinaryJson::write(const QJsonDocument& document)
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return document.toBinaryData();
    QT_WARNING_POP
}

QJsonDocument BinaryJson::read(const QByteArray& bytes, QString* refusal)
{
    if (!hasSoundHeader(bytes))
        return QJsonDocument();
    const Measure measured = measure(bytes);
    if (measured.shape != Shape::Readable) {
        const QString reason = reasonOf(measured.shape, bytes.size());
        qWarning().noquote() << "A preset file of" << bytes.size() << "bytes is refused unread:" << reason;
        if (refusal)
            *refusal = reason;
        return QJsonDocument();
    }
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

BinaryJson::Measure BinaryJson::measure(const QByteArray& bytes, int maxNesting, quint64 maxExpansion)
{
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const quint64 end = quint64(bytes.size());
    const auto readable = [end](quint64 at, quint64 count) { return at <= end && count <= end - at; };
    const auto word = [data](quint64 at) { return qFromLittleEndian<quint32>(data + at); };
    // The characters of a string at `at`, or 0 for one that does not fit in the bytes (which
    // Qt's validation refuses).
    const auto characters = [&](quint64 at, bool latin) -> quint64 {
        if (latin) {
            if (!readable(at, 2))
                return 0;
            const quint64 length = qFromLittleEndian<quint16>(data + at);
            return readable(at + 2, length) ? length : 0;
        }
        if (!readable(at, 4))
            return 0;
        const quint64 length = word(at);
        return readable(at + 4, length * 2) ? length : 0;
    };

    // Every array, object and string is counted once per reference, as Qt's reader copies
    // it; each array and object is walked once, its totals kept by its place in the bytes,
    // so the walk takes time in proportion to the bytes even where the expansion is vast.
    // The walk keeps a stack of its own rather than recursing, which is what the nesting
    // bound guards against, and follows every reference that stays inside the bytes, which
    // covers all that Qt's validation follows. Qt reads a nested array or object as the kind
    // its value's type names, whatever the kind bit of its header: where the two differ Qt
    // reads another table than the header's kind, and a walk by the header counts entries
    // Qt never builds and misses those it does. Such a document is refused; in any other
    // the walk and Qt's reader take every container as the same kind.
    struct Totals
    {
        quint64 expansion = 0;
        // Arrays and objects, this one included.
        quint64 containers = 1;
        int nesting = 1;
    };
    struct Container
    {
        quint64 at;
        quint64 table;
        quint64 length;
        bool isObject;
        quint64 next = 0;
        Totals totals;
    };
    enum class State { Walking, Walked };
    struct Known
    {
        State state;
        Totals totals;
    };
    std::unordered_map<quint64, Known> known;
    std::vector<Container> walking;
    // Arrays and objects written by Qt each hold fields of their own, and each entry a place
    // of its own in its container's table: a document referring to more of them than its
    // bytes can hold refers to some more than once, or lets their bytes overlap.
    const quint64 maxContainers = end / ContainerFieldsSize;
    const quint64 maxEntriesRead = end / 4;
    // Each walked container's entries are read once, and are in the expansion at least once.
    quint64 entriesRead = 0;
    Measure measured;

    // A container about to be walked as the kind its reference names, its fields inside
    // the bytes; a table outside them leaves it without entries.
    const auto open = [&](quint64 at, bool isObject) {
        Container container{at, 0, 0, isObject, 0, {}};
        container.length = word(at + 4) >> 1;
        container.table = at + word(at + 8);
        if (!readable(container.table, container.length * 4))
            container.length = 0;
        return container;
    };
    const auto refuse = [&measured](Shape shape) {
        measured.shape = shape;
        return measured;
    };

    // The root has no value referring to it: Qt reads it as its header says.
    known[HeaderSize] = {State::Walking, {}};
    walking.push_back(open(HeaderSize, word(HeaderSize + 4) & 1u));
    while (true) {
        Container& container = walking.back();
        if (container.next == container.length) {
            const Totals done = container.totals;
            known[container.at] = {State::Walked, done};
            walking.pop_back();
            if (walking.empty()) {
                measured.expansion = done.expansion;
                measured.nesting = done.nesting;
                return measured;
            }
            Totals& parent = walking.back().totals;
            parent.expansion += done.expansion;
            parent.containers += done.containers;
            parent.nesting = std::max(parent.nesting, done.nesting + 1);
            if (parent.expansion > maxExpansion)
                return refuse(Shape::TooLarge);
            if (parent.containers > maxContainers)
                return refuse(Shape::SharedBytes);
            continue;
        }

        const quint64 index = container.next++;
        ++container.totals.expansion;
        if (++entriesRead > maxEntriesRead)
            return refuse(Shape::SharedBytes);
        if (entriesRead > maxExpansion)
            return refuse(Shape::TooLarge);
        // An array's table holds its values; an object's the offsets of its entries, each of
        // which starts with its value, followed by its key.
        quint64 valueAt = container.table + index * 4;
        if (container.isObject) {
            valueAt = container.at + word(valueAt);
            if (!readable(valueAt, 4))
                continue;
        }
        const quint32 value = word(valueAt);
        if (container.isObject)
            container.totals.expansion += characters(valueAt + 4, value & LatinKeyBit);
        const quint32 type = value & 7u;
        const quint64 at = container.at + (value >> 5);
        if (type == StringType)
            container.totals.expansion += characters(at, value & LatinValueBit);
        if (container.totals.expansion > maxExpansion)
            return refuse(Shape::TooLarge);
        if (type != ArrayType && type != ObjectType)
            continue;

        const bool isObject = type == ObjectType;
        const bool hasFields = readable(at, ContainerFieldsSize);
        if (hasFields && bool(word(at + 4) & 1u) != isObject)
            return refuse(Shape::KindMismatch);
        const int depth = int(walking.size()) + 1;
        const auto found = known.find(at);
        if (found != known.end() && found->second.state == State::Walking)
            return refuse(Shape::Circular);
        Totals inner;
        if (found != known.end()) {
            inner = found->second.totals;
        } else if (hasFields) {
            if (depth > maxNesting)
                return refuse(Shape::TooDeep);
            known[at] = {State::Walking, {}};
            walking.push_back(open(at, isObject));
            continue;
        }
        // Walked before, or fields outside the bytes (an empty container to the count).
        Totals& totals = container.totals;
        totals.expansion += inner.expansion;
        totals.containers += inner.containers;
        totals.nesting = std::max(totals.nesting, inner.nesting + 1);
        if (depth - 1 + inner.nesting > maxNesting)
            return refuse(Shape::TooDeep);
        if (totals.expansion > maxExpansion)
            return refuse(Shape::TooLarge);
        if (totals.containers > maxContainers)
            return refuse(Shape::SharedBytes);
    }
}

} // namespace Kestrune::Core
