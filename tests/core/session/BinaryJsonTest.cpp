#include "core/session/BinaryJson.h"
#include "tests/support/ChosenFileFixtures.h"
#include "tests/support/LogCapture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

#include <gtest/gtest.h>

using Kestrune::Core::BinaryJson;
using Shape = Kestrune::Core::BinaryJson::Shape;

namespace {

// The bound is on nesting alone: a document as deep as allowed, and a wide one with
// thousands of arrays and objects (as an export of the preset limit's worth holds), read
// back as written; one level more is an empty document.
TEST(BinaryJsonTest, DocumentsReadBackUpToTheNestingBound)
{
    using ChosenFileFixtures::nestedArrays;
    EXPECT_TRUE(BinaryJson::read(nestedArrays(BinaryJson::MaxNesting)).isArray());
    EXPECT_TRUE(BinaryJson::read(nestedArrays(BinaryJson::MaxNesting + 1)).isNull());

    QJsonArray wide;
    for (int i = 0; i < 2000; ++i)
        wide.append(QJsonObject{{"bands", QJsonArray{QJsonObject{}, QJsonArray{}}}, {"name", "n"}, {"gain", i}});
    const QJsonDocument document(wide);
    EXPECT_EQ(BinaryJson::read(BinaryJson::write(document)), document);
}

// Arrays referred to more than once, which no writer makes: Qt's reader walks them once
// per reference, 2^40 times here, so the document is refused before it reads them.
TEST(BinaryJsonTest, ArraysReferredToMoreThanOnceAreRefused)
{
    using ChosenFileFixtures::nestedArrays;
    EXPECT_TRUE(BinaryJson::read(nestedArrays(3, 1)).isArray());
    EXPECT_TRUE(BinaryJson::read(nestedArrays(3, 4)).isNull());
    EXPECT_TRUE(BinaryJson::read(nestedArrays(40, 2)).isNull());
}

// What Qt's reader would build: every entry, every key and string character, a shared
// value once per reference to it. The shared files' root refers in each entry of its table
// to the value at the start of its data.
TEST(BinaryJsonTest, EveryEntryAndStringCharacterCountsOncePerReference)
{
    // 4 entries, "abc", an object's entry with its key and "xy", 2 numbers, 4 UTF-16 characters.
    const QJsonDocument small(QJsonArray{"abc", QJsonObject{{"k", "xy"}}, QJsonArray{1, 2}, QString::fromUtf8("€uro")});
    const QByteArray written = BinaryJson::write(small);
    const BinaryJson::Measure measured = BinaryJson::measure(written);
    EXPECT_EQ(measured.shape, Shape::Readable);
    EXPECT_EQ(measured.expansion, 17u);
    EXPECT_EQ(measured.nesting, 2);
    EXPECT_EQ(BinaryJson::measure(written, BinaryJson::MaxNesting, 17).shape, Shape::Readable);
    EXPECT_EQ(BinaryJson::measure(written, BinaryJson::MaxNesting, 16).shape, Shape::TooLarge);
    EXPECT_EQ(BinaryJson::measure(written, 1).shape, Shape::TooDeep);

    using namespace ChosenFileFixtures;
    const auto word = [](const QByteArray& bytes, int at) {
        return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(bytes.constData()) + at);
    };
    const QByteArray arrays = sharedValues(64 << 10, Shared::Array);
    const quint64 references = word(arrays, 12) >> 1;
    const quint64 numbers = word(arrays, 24) >> 1;
    ASSERT_GT(references, 1000u);
    ASSERT_GT(numbers, 10000u);
    const BinaryJson::Measure arraysWhole = BinaryJson::measure(arrays, BinaryJson::MaxNesting, ~quint64(0));
    EXPECT_EQ(arraysWhole.shape, Shape::Readable);
    EXPECT_EQ(arraysWhole.expansion, references * (1 + numbers));
    EXPECT_EQ(arraysWhole.nesting, 2);

    const QByteArray strings = sharedValues(64 << 10, Shared::String);
    const quint64 characters = word(strings, 20) & 0xFFFF;
    ASSERT_GT(characters, 30000u);
    const BinaryJson::Measure stringsWhole = BinaryJson::measure(strings, BinaryJson::MaxNesting, ~quint64(0));
    EXPECT_EQ(stringsWhole.shape, Shape::Readable);
    EXPECT_EQ(stringsWhole.expansion, (word(strings, 12) >> 1) * (1 + characters));
}

// Files of 128 and 256 kB whose root refers thousands of times to one array or string, which
// Qt's reader would copy into gigabytes, and a file sharing its arrays on ten levels: refused
// unread, with the reason logged; as are an array inside itself, arrays referred to more
// often than a file of their size can hold arrays, and arrays nested too deep.
TEST(BinaryJsonTest, DocumentsExpandingBeyondTheBoundAreRefusedUnreadWithAWarning)
{
    using namespace ChosenFileFixtures;
    const QString tooLarge = QStringLiteral(
        "bytes is refused unread: it refers to its arrays, objects or strings so often that it would expand to more "
        "than 8388608 entries and string characters");
    for (const quint32 size : {128u << 10, 256u << 10}) {
        for (const Shared kind : {Shared::Array, Shared::String}) {
            SCOPED_TRACE(size);
            const QByteArray bytes = sharedValues(size, kind);
            EXPECT_EQ(BinaryJson::measure(bytes).shape, Shape::TooLarge);
            LogCapture logs;
            EXPECT_TRUE(BinaryJson::read(bytes).isNull());
            EXPECT_EQ(logs.messages(QtWarningMsg),
                      QStringList{QStringLiteral("A preset file of %1 ").arg(size) + tooLarge});
        }
    }

    const QByteArray deep = deeplyShared(10, 500, 20000);
    EXPECT_EQ(BinaryJson::measure(deep).shape, Shape::TooLarge);
    const BinaryJson::Measure deepWhole = BinaryJson::measure(deep, BinaryJson::MaxNesting, ~quint64(0));
    EXPECT_EQ(deepWhole.shape, Shape::Readable);
    EXPECT_GT(deepWhole.expansion, 5000000000u);
    EXPECT_EQ(deepWhole.nesting, 10);

    // The root array as the only entry of its own table.
    QByteArray circular = nestedArrays(1);
    qToLittleEndian<quint32>(16, circular.data() + 8); // size: fields and the table
    qToLittleEndian<quint32>(1u << 1, circular.data() + 12);
    circular.append(QByteArray(4, '\0'));
    qToLittleEndian<quint32>(4, circular.data() + 20); // an array, at the root's own place
    EXPECT_EQ(BinaryJson::measure(circular).shape, Shape::Circular);

    EXPECT_EQ(BinaryJson::measure(nestedArrays(3, 4)).shape, Shape::SharedBytes);
    const QByteArray tooDeep = nestedArrays(BinaryJson::MaxNesting + 1);
    LogCapture logs;
    EXPECT_TRUE(BinaryJson::read(tooDeep).isNull());
    EXPECT_EQ(logs.messages(QtWarningMsg),
              QStringList{QStringLiteral("A preset file of %1 bytes is refused unread: its arrays and objects nest "
                                         "deeper than 64 levels")
                              .arg(tooDeep.size())});
}

// Qt's reader reads a nested array or object as the kind the value referring to it names,
// whatever its header's kind bit says: where they differ it reads another document than a
// walk by the header would. Every such document is refused with its reason logged, whether
// the difference hides a chain of 2^31 arrays (the 800-byte files, either way round) or
// costs nothing; as a container named both kinds by two values, and a document one
// referring value of which is retyped from what Qt's writer wrote.
TEST(BinaryJsonTest, ContainersNamedAnotherKindThanTheirHeaderSaysAreRefused)
{
    using namespace ChosenFileFixtures;
    const auto word = [](const QByteArray& bytes, quint32 at) {
        return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(bytes.constData()) + at);
    };
    // The value of the root's entry `index`, its type bits set to `type`.
    const auto retyped = [&](QByteArray bytes, quint32 index, quint32 type) {
        constexpr quint32 Root = 8;
        quint32 value = Root + word(bytes, Root + 8) + 4 * index;
        if (word(bytes, Root + 4) & 1u)
            value = Root + word(bytes, value);
        qToLittleEndian<quint32>((word(bytes, value) & ~7u) | type, bytes.data() + value);
        return bytes;
    };
    constexpr quint32 ArrayType = 4;
    constexpr quint32 ObjectType = 5;
    const QByteArray arrays = BinaryJson::write(QJsonDocument(QJsonArray{QJsonArray{1, 2}, QJsonArray{"a"}}));
    // The root's two values refer to one array, the second calling it an object.
    const quint32 rootTable = 8 + word(arrays, 16);
    QByteArray sharing = arrays;
    qToLittleEndian<quint32>(word(arrays, rootTable), sharing.data() + rootTable + 4);
    const QByteArray bothKinds = retyped(sharing, 1, ObjectType);
    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"object header", disagreeingChain(31, 5, Disagreement::ObjectHeader)},
        {"object values", disagreeingChain(31, 5, Disagreement::ObjectValues)},
        {"array as object", retyped(arrays, 0, ObjectType)},
        {"object as array", retyped(BinaryJson::write(QJsonDocument(QJsonArray{QJsonObject{{"k", 1}}})), 0, ArrayType)},
        {"in an object's entry",
         retyped(BinaryJson::write(QJsonDocument(QJsonObject{{"a", QJsonArray{1}}, {"b", 2}})), 0, ObjectType)},
        {"both kinds", bothKinds},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(BinaryJson::hasSoundHeader(c.bytes));
        EXPECT_EQ(BinaryJson::measure(c.bytes, BinaryJson::MaxNesting, ~quint64(0)).shape, Shape::KindMismatch);
        LogCapture logs;
        QString refusal;
        EXPECT_TRUE(BinaryJson::read(c.bytes, &refusal).isNull());
        EXPECT_EQ(refusal, "it refers to an array as an object, or to an object as an array");
        EXPECT_EQ(logs.messages(QtWarningMsg),
                  QStringList{QStringLiteral("A preset file of %1 bytes is refused unread: ").arg(c.bytes.size())
                              + refusal});
    }
    // What each 800-byte file is to Qt: the chain of 31 levels, through objects "a" and "b"
    // where the values name the flipped level an object.
    EXPECT_EQ(disagreeingChain(31, 5, Disagreement::ObjectHeader).size(), 800);
    for (const Disagreement disagreement : {Disagreement::ObjectHeader, Disagreement::ObjectValues}) {
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        const QJsonDocument read =
            QJsonDocument::fromBinaryData(disagreeingChain(12, 5, disagreement), QJsonDocument::Validate);
        QT_WARNING_POP
        int levels = 0;
        for (QJsonValue inner = read.array(); inner.isArray() || inner.isObject(); ++levels)
            inner = inner.isArray() ? inner.toArray().first() : inner.toObject().value("a");
        EXPECT_EQ(levels, 12);
    }
}

} // namespace
