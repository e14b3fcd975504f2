#pragma once

#include <QMetaEnum>
#include <QMetaObject>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QVariant>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

// Checks that a meta-object declares an enumeration with exactly these enumerators, in
// this order, so that QML sees every name the scene uses and nothing more.
inline void expectEnumeration(const QMetaObject& metaObject, const char* enumeration,
                              const std::vector<std::pair<const char*, int>>& enumerators)
{
    SCOPED_TRACE(testing::Message() << metaObject.className() << "::" << enumeration);
    const int index = metaObject.indexOfEnumerator(enumeration);
    ASSERT_GE(index, 0);
    const QMetaEnum metaEnum = metaObject.enumerator(index);
    ASSERT_EQ(metaEnum.keyCount(), static_cast<int>(enumerators.size()));
    for (int i = 0; i < metaEnum.keyCount(); ++i) {
        EXPECT_STREQ(metaEnum.key(i), enumerators[i].first);
        EXPECT_EQ(metaEnum.value(i), enumerators[i].second) << enumerators[i].first;
    }
}

// Checks that a holder declares exactly these constant float properties, in order, with
// these values.
inline void expectConstantFloats(const QObject& holder,
                                 const std::vector<std::pair<const char*, float>>& properties)
{
    const QMetaObject& metaObject = *holder.metaObject();
    SCOPED_TRACE(metaObject.className());
    const int first = metaObject.propertyOffset();
    ASSERT_EQ(metaObject.propertyCount() - first, static_cast<int>(properties.size()));
    for (int i = 0; i < static_cast<int>(properties.size()); ++i) {
        const QMetaProperty property = metaObject.property(first + i);
        EXPECT_STREQ(property.name(), properties[i].first);
        EXPECT_TRUE(property.isConstant()) << properties[i].first;
        EXPECT_FALSE(property.isWritable()) << properties[i].first;
        EXPECT_EQ(property.userType(), QMetaType::Float) << properties[i].first;
        EXPECT_EQ(property.read(&holder).toFloat(), properties[i].second)
                << properties[i].first;
    }
}

// Writes each property by name twice: the new value is read back and announced once by the
// property's notify signal, the same value again not at all.
inline void expectEachChangeNotifiedOnce(QObject& object,
                                         const std::vector<std::pair<const char*, QVariant>>& changes)
{
    const QMetaObject& metaObject = *object.metaObject();
    for (const auto& [name, value] : changes) {
        SCOPED_TRACE(name);
        const QMetaProperty property = metaObject.property(metaObject.indexOfProperty(name));
        ASSERT_TRUE(property.isValid());
        QSignalSpy notified(&object, property.notifySignal());
        ASSERT_TRUE(property.write(&object, value));
        ASSERT_TRUE(property.write(&object, value));
        EXPECT_EQ(notified.count(), 1);
        EXPECT_EQ(property.read(&object), value);
    }
}
