#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QString>

namespace Kestrune::Core {

// Qt's binary JSON, the format of preset files. Qt keeps it only as deprecated, so the
// warning is silenced here and nowhere else.
struct BinaryJson
{
    // Deeper than any preset the serializers write (a channel preset nests fewer than ten
    // levels), and far below what Qt's recursive reader can take on a thread's stack.
    static constexpr int MaxNesting = 64;

    // The most entries and string characters a document may expand to when read. The
    // largest file the program writes, the preset limit's worth of its largest channel
    // preset (an input channel with every block set and a send to every bus, or a control
    // group of every channel, with 200 characters of notes each), expands to some 0.8
    // million, a tenth of the bound. Qt's reader builds some 17 bytes per entry, so a
    // document at the bound costs it about 140 MB.
    static constexpr quint64 MaxExpansion = 8 * 1024 * 1024;

    // How a document with a sound header would read, measured before Qt's reader sees it.
    enum class Shape {
        Readable,
        // Arrays and objects nested deeper than the bound.
        TooDeep,
        // More references to arrays and objects, or more entries, than its bytes can hold:
        // Qt's writer gives each its own bytes, so some are referred to more than once or
        // share their bytes.
        SharedBytes,
        // More entries and string characters than the bound once every reference is copied.
        TooLarge,
        // An array or object inside itself.
        Circular,
        // A value referring to an array whose header says object, or to an object whose
        // header says array. Qt's reader takes the kind from the value and so reads other
        // entries than the header's kind holds; its writer never writes it.
        KindMismatch,
    };
    struct Measure
    {
        Shape shape = Shape::Readable;
        // For a readable document: its entries and string characters, each counted once per
        // reference, and how deep its arrays and objects nest (the root being 1).
        quint64 expansion = 0;
        int nesting = 0;
    };

    // Empty when the document cannot be written (Qt writes nothing for an empty array or a
    // document too large for the format).
    static QByteArray write(const QJsonDocument& document);

    // Validated: damaged bytes, and a document that does not measure as readable within
    // MaxNesting and MaxExpansion, give an empty document; a measured refusal is logged and
    // its reason, in the user's words, given in `refusal`.
    static QJsonDocument read(const QByteArray& bytes, QString* refusal = nullptr);

    // The file header ("qbjs", version 1) and the size of the root value that follows
    // it, which must cover at least the root's own fields and fit in the bytes. Qt adds
    // the header size to the root size in 32 bits before comparing, so a root size near
    // 4 GiB would pass its check and be read far past the end of the bytes.
    static bool hasSoundHeader(const QByteArray& bytes);

    // What Qt's reader would build from a document with a sound header, in time linear in
    // its bytes. The walk reads each array and object as Qt's reader does: the root by its
    // header, every other one by the type of the value referring to it. Qt validates and converts a document by recursion, one call per level, so a
    // file of a few hundred kilobytes nested 100,000 levels deep overflows the stack; and it
    // copies an array, object or string once per reference to it, so a file of 128 kB whose
    // arrays refer thousands of times to the same arrays expands to gigabytes.
    static Measure measure(const QByteArray& bytes, int maxNesting = MaxNesting,
                           quint64 maxExpansion = MaxExpansion);
};

} // namespace Kestrune::Core
