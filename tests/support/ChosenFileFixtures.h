#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Files a user may choose where the program expects one of its own, made by the tests
// themselves: a FIFO (reading it waits for a writer), a link to a device that never ends,
// a sparse file larger than any file of its kind, and binary JSON nested deeper than any
// reader's stack takes or referring to its values so often that a reader's copies of them
// fill the memory.
namespace ChosenFileFixtures {

inline bool makeFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// A reader blocked in opening the FIFO (the fault under test) is let go: it sees an empty
// file. Nothing happens when no reader waits.
inline void releaseFifo(const QString& path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor >= 0)
        ::close(descriptor);
}

inline bool makeLink(const QString& path, const QString& target)
{
    return QFile::link(target, path);
}

// `bytes` followed by holes up to `size` bytes: no disk space taken.
inline bool makeSparse(const QString& path, qint64 size, const QByteArray& bytes = QByteArray())
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size()
        && file.resize(size);
}

// A binary JSON document (Qt's format, as preset files hold it) of `levels` arrays, each
// the only element of the one around it. Written by hand: Qt's writer recurses as deep.
// Array k (0 the outermost) starts at 12 k; the innermost is empty; the tables follow, the
// innermost array's parent's first. With a width above 1 each table refers `width` times to
// the one array inside, which no writer does: a reader that follows every reference walks
// width^levels arrays.
inline QByteArray nestedArrays(quint32 levels, quint32 width = 1)
{
    constexpr quint32 Fields = 12; // size, kind and length, table offset
    constexpr quint32 ArrayValue = 4;
    constexpr quint32 HeaderSize = 8;
    const quint32 total = Fields * levels + 4 * width * (levels - 1);
    QByteArray bytes(int(HeaderSize + total), '\0');
    uchar* data = reinterpret_cast<uchar*>(bytes.data());
    std::memcpy(data, "qbjs", 4);
    qToLittleEndian<quint32>(1, data + 4);
    for (quint32 level = 0; level < levels; ++level) {
        uchar* array = data + HeaderSize + Fields * level;
        const quint32 inner = levels - 1 - level; // arrays inside this one
        const quint32 size = Fields * (inner + 1) + 4 * width * inner;
        const quint32 tableOffset = inner > 0 ? size - 4 * width : Fields;
        qToLittleEndian<quint32>(size, array);
        qToLittleEndian<quint32>(inner > 0 ? width << 1 : 0u, array + 4);
        qToLittleEndian<quint32>(tableOffset, array + 8);
        for (quint32 entry = 0; inner > 0 && entry < width; ++entry)
            qToLittleEndian<quint32>(ArrayValue | (Fields << 5), array + tableOffset + 4 * entry);
    }
    return bytes;
}

// What the root array of `sharedValues` refers to in every entry of its table.
enum class Shared { Array, String };

// A binary JSON document of `size` bytes (at least 64) whose root array refers, in every
// entry of its table, to one value: an array of numbers that fills three quarters of the
// bytes (the root refers to fewer arrays than its bytes could hold), or a Latin-1 string of
// up to 65,535 characters. No writer refers to a value twice: a reader that copies each
// reference expands 128 kB to 200 million entries or a billion characters.
inline QByteArray sharedValues(quint32 size, Shared kind)
{
    constexpr quint32 Fields = 12; // size, kind and length, table offset
    constexpr quint32 HeaderSize = 8;
    const quint32 rootSize = size - HeaderSize;
    quint32 valueSize = 0;
    quint32 width = 0; // numbers or characters
    if (kind == Shared::Array) {
        width = (rootSize * 3 / 4 - 2 * Fields) / 4;
        valueSize = Fields + 4 * width;
    } else {
        width = std::min<quint32>(0xFFFF, rootSize / 2);
        valueSize = (2 + width + 3) & ~3u;
    }
    const quint32 references = (rootSize - Fields - valueSize) / 4;
    QByteArray bytes(int(size), '\0');
    uchar* data = reinterpret_cast<uchar*>(bytes.data());
    std::memcpy(data, "qbjs", 4);
    qToLittleEndian<quint32>(1, data + 4);
    uchar* root = data + HeaderSize;
    qToLittleEndian<quint32>(rootSize, root);
    qToLittleEndian<quint32>(references << 1, root + 4);
    qToLittleEndian<quint32>(Fields + valueSize, root + 8);
    uchar* value = root + Fields;
    constexpr quint32 Inline = 1u << 3; // a whole number in the value, a string in Latin-1
    if (kind == Shared::Array) {
        qToLittleEndian<quint32>(valueSize, value);
        qToLittleEndian<quint32>(width << 1, value + 4);
        qToLittleEndian<quint32>(Fields, value + 8);
        constexpr quint32 Number = 2;
        for (quint32 entry = 0; entry < width; ++entry)
            qToLittleEndian<quint32>(Number | Inline | (entry << 5), value + Fields + 4 * entry);
    } else {
        qToLittleEndian<quint16>(quint16(width), value);
        std::memset(value + 2, 'a', width);
    }
    constexpr quint32 StringValue = 3;
    constexpr quint32 ArrayValue = 4;
    const quint32 reference = (kind == Shared::Array ? ArrayValue : StringValue | Inline) | (Fields << 5);
    for (quint32 entry = 0; entry < references; ++entry)
        qToLittleEndian<quint32>(reference, root + Fields + valueSize + 4 * entry);
    return bytes;
}

// Sharing on every level: `levels` arrays, each referring twice to the one inside it, the
// innermost referring `references` times to one Latin-1 string of `characters` (at most
// 65,535). Laid out as Qt's validation takes it (each array's fields first, the string,
// then the tables, the innermost's first), and with fewer arrays referred to than its
// bytes could hold: 10 levels, 500 references and 20,000 characters are 22 kB that expand
// to five billion characters.
inline QByteArray deeplyShared(quint32 levels, quint32 references, quint32 characters)
{
    constexpr quint32 Fields = 12;
    constexpr quint32 HeaderSize = 8;
    constexpr quint32 ArrayValue = 4;
    constexpr quint32 LatinString = 3 | (1u << 3);
    const quint32 stringAt = Fields * levels;
    const quint32 stringSize = (2 + characters + 3) & ~3u;
    const auto tableSize = [&](quint32 level) { return level + 1 == levels ? 4 * references : 8u; };
    // Tables from the innermost's outwards.
    std::vector<quint32> tableAt(levels);
    quint32 at = stringAt + stringSize;
    for (quint32 level = levels; level-- > 0;) {
        tableAt[level] = at;
        at += tableSize(level);
    }
    QByteArray bytes(int(HeaderSize + at), '\0');
    uchar* data = reinterpret_cast<uchar*>(bytes.data());
    std::memcpy(data, "qbjs", 4);
    qToLittleEndian<quint32>(1, data + 4);
    uchar* root = data + HeaderSize;
    qToLittleEndian<quint16>(quint16(characters), root + stringAt);
    std::memset(root + stringAt + 2, 's', characters);
    for (quint32 level = 0; level < levels; ++level) {
        const quint32 fieldsAt = Fields * level;
        const bool innermost = level + 1 == levels;
        qToLittleEndian<quint32>(tableAt[level] + tableSize(level) - fieldsAt, root + fieldsAt);
        qToLittleEndian<quint32>((innermost ? references : 2u) << 1, root + fieldsAt + 4);
        qToLittleEndian<quint32>(tableAt[level] - fieldsAt, root + fieldsAt + 8);
        const quint32 value = innermost ? LatinString | ((stringAt - fieldsAt) << 5) : ArrayValue | (Fields << 5);
        for (quint32 entry = 0; entry < tableSize(level) / 4; ++entry)
            qToLittleEndian<quint32>(value, root + tableAt[level] + 4 * entry);
    }
    return bytes;
}

// How the kinds differ at the flipped level of `disagreeingChain`.
enum class Disagreement {
    // The values referring to it say array, its header says object.
    ObjectHeader,
    // The values referring to it say object, its header says array.
    ObjectValues,
};

// A chain of `levels` arrays, each referring twice to the one inside it (as in
// `nestedArrays(levels, 2)`), in a file of `size` bytes, where level `flipped` (0 the
// root) is named one kind by its header and the other by the two values referring to it.
// Laid out as Qt's validation takes it: the fields of every level, zeros, then the tables,
// the innermost's first. Qt reads a nested container as its values name it, so it reads
// the whole chain, 2^levels arrays; a reader going by the header reads only the levels
// above the flipped one.
//  - ObjectHeader: as an object's table, the flipped level's two values (array references
//    to the level inside) are offsets of entries in the zeros: null values, empty keys.
//  - ObjectValues: the flipped level's table holds two whole numbers, which as offsets of
//    an object's entries lead to the entries "a" and "b" in the zeros, each referring to
//    the level inside.
// 31 levels, level 5 flipped, 800 bytes: a walk by the header counts 126 entries on 6
// levels, Qt's reader builds billions of values.
inline QByteArray disagreeingChain(quint32 levels, quint32 flipped, Disagreement disagreement, quint32 size = 800)
{
    constexpr quint32 Fields = 12;
    constexpr quint32 HeaderSize = 8;
    constexpr quint32 ArrayValue = 4;
    constexpr quint32 ObjectValue = 5;
    constexpr quint32 Inline = 1u << 3;
    constexpr quint32 LatinKey = 1u << 4;
    const quint32 rootSize = size - HeaderSize;
    const quint32 zerosAt = Fields * levels;
    const quint32 tablesAt = rootSize - 8 * (levels - 1);
    const auto tableAt = [&](quint32 level) { return tablesAt + 8 * (levels - 2 - level); };
    QByteArray bytes(int(size), '\0');
    uchar* data = reinterpret_cast<uchar*>(bytes.data());
    std::memcpy(data, "qbjs", 4);
    qToLittleEndian<quint32>(1, data + 4);
    uchar* root = data + HeaderSize;
    for (quint32 level = 0; level < levels; ++level) {
        const quint32 at = Fields * level;
        const bool innermost = level + 1 == levels;
        const quint32 tableOffset = innermost ? Fields : tableAt(level) - at;
        qToLittleEndian<quint32>(innermost ? Fields : tableOffset + 8, root + at);
        const quint32 objectBit = level == flipped && disagreement == Disagreement::ObjectHeader ? 1 : 0;
        qToLittleEndian<quint32>((innermost ? 0u : 2u << 1) | objectBit, root + at + 4);
        qToLittleEndian<quint32>(tableOffset, root + at + 8);
        if (innermost)
            continue;
        const bool referringToFlipped = level + 1 == flipped;
        quint32 values[2] = {ArrayValue | (Fields << 5), ArrayValue | (Fields << 5)};
        if (referringToFlipped && disagreement == Disagreement::ObjectValues)
            values[0] = values[1] = ObjectValue | (Fields << 5);
        if (level == flipped && disagreement == Disagreement::ObjectValues) {
            // Whole numbers n with 10 + 32 n, their offsets as entries, in the zeros.
            const quint32 first = (zerosAt - at + 31) / 32;
            for (quint32 entry = 0; entry < 2; ++entry) {
                const quint32 number = first + entry;
                values[entry] = 2 | Inline | (number << 5);
                uchar* place = root + at + values[entry];
                qToLittleEndian<quint32>(ArrayValue | LatinKey | (Fields << 5), place);
                qToLittleEndian<quint16>(1, place + 4);
                place[6] = uchar('a' + entry);
            }
        }
        for (quint32 entry = 0; entry < 2; ++entry)
            qToLittleEndian<quint32>(values[entry], root + tableAt(level) + 4 * entry);
    }
    return bytes;
}

} // namespace ChosenFileFixtures
