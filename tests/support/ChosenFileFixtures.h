#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Files a user may choose where the program expects one of its own, made by the tests
// themselves: a FIFO (reading it waits for a writer), a link to a device that never ends,
// a sparse file larger than any file of its kind, and binary JSON nested deeper than any
// reader's stack takes.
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

} // namespace ChosenFileFixtures
