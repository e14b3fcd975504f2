#include "core/session/BinaryJson.h"
#include "tests/support/ChosenFileFixtures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using Kestrune::Core::BinaryJson;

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

} // namespace
