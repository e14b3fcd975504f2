#pragma once

#include <QByteArray>
#include <QJsonDocument>

namespace Kestrune::Core {

// Qt's binary JSON, the format of preset files. Qt keeps it only as deprecated, so the
// warning is silenced here and nowhere else.
struct BinaryJson
{
    // Deeper than any preset the serializers write (a channel preset nests fewer than ten
    // levels), and far below what Qt's recursive reader can take on a thread's stack.
    static constexpr int MaxNesting = 64;

    // Empty when the document cannot be written (Qt writes nothing for an empty array or a
    // document too large for the format).
    static QByteArray write(const QJsonDocument& document);

    // Validated: damaged bytes, and a document nested deeper than MaxNesting, give an empty
    // document.
    static QJsonDocument read(const QByteArray& bytes);

    // The file header ("qbjs", version 1) and the size of the root value that follows
    // it, which must cover at least the root's own fields and fit in the bytes. Qt adds
    // the header size to the root size in 32 bits before comparing, so a root size near
    // 4 GiB would pass its check and be read far past the end of the bytes.
    static bool hasSoundHeader(const QByteArray& bytes);

    // Whether the arrays and objects of a document with a sound header nest no deeper than
    // `bound`. Qt validates and converts a document by recursion, one call per level, so a
    // file of a few hundred kilobytes nested 100,000 levels deep overflows the stack.
    static bool nestsWithin(const QByteArray& bytes, int bound);
};

} // namespace Kestrune::Core
