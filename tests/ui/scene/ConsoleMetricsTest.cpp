/*
 * Checks the size and timing constants of ConsoleMetrics from three sides: its meta-object, C++
 * writes through the property system, and writes from QML. The first test walks the property table
 * against kDefaults, so names, order, values and signal names are pinned together. The others
 * count notify signals with spies around writes and reset(). The QML test works on the shared
 * instance(), which outlives the test, so it has to end with a reset.
 */
#include "ui/scene/ConsoleMetrics.h"

#include "tests/support/ui/QmlTestEngine.h"

#include <QMetaProperty>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Rows are matched to properties by index, so a property added or moved in the class needs the
// same change here and in the count of 43 below.
const std::pair<const char*, int> kDefaults[] = {
    {"macroBarHeight", 96},
    {"stripMargin", 8},
    {"stripWidth", 128},
    {"outputBlockHeight", 128},
    {"fastTime", 100},
    {"mediumTime", 250},
    {"slowTime", 500},
    {"fontSizeExtraSmall", 11},
    {"fontSizeSmall", 14},
    {"fontSizeMedium", 20},
    {"fontSizeLarge", 24},
    {"fontSizeExtraLarge", 32},
    {"stripBlockSpacing", 2},
    {"stripBlockMargin", 6},
    {"stripBlockHeightSmall", 62},
    {"stripBlockHeightLarge", 126},
    {"auxListHeight", 254},
    {"auxListWidth", 122},
    {"imageButtonSize", 48},
    {"meterThicknessExtraSmall", 3},
    {"meterThicknessSmall", 4},
    {"meterThicknessMedium", 5},
    {"meterThicknessLarge", 6},
    {"meterPeakSize", 2},
    {"marginExtraSmall", 2},
    {"marginSmall", 4},
    {"marginMedium", 6},
    {"marginLarge", 8},
    {"marginExtraLarge", 10},
    {"marginTopRotary", 72},
    {"marginTop", 80},
    {"geqBandBarHeight", 25},
    {"menuItemSize", 80},
    {"controlSizeSmall", 20},
    {"controlSizeMedium", 32},
    {"controlSizeLarge", 48},
    {"controlSizeExtraLarge", 64},
    {"controlSizeExtraExtraLarge", 128},
    {"sliderSizeSmall", 4},
    {"sliderSizeMedium", 6},
    {"sliderSizeLarge", 8},
    {"radiusSmall", 5},
    {"letterCircleSize", 24},
};

// One spy on the notify signal of every writable property.
std::vector<std::unique_ptr<QSignalSpy>> spyOnEveryProperty(ConsoleMetrics& metrics)
{
    // QSignalSpy is a QObject and can be neither copied nor moved, hence the pointers.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    const QMetaObject& meta = *metrics.metaObject();
    // Starting at propertyOffset() leaves out inherited properties such as objectName.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        // Constant properties have no notify signal to spy on and are passed over.
        if (meta.property(i).hasNotifySignal())
            spies.push_back(std::make_unique<QSignalSpy>(&metrics, meta.property(i).notifySignal()));
    }
    return spies;
}

int emissions(const std::vector<std::unique_ptr<QSignalSpy>>& spies)
{
    int count = 0;
    for (const auto& spy : spies)
        count += spy->count();
    return count;
}

TEST(ConsoleMetricsTest, PropertiesInOrderWithTheirDefaults)
{
    const ConsoleMetrics metrics;
    const QMetaObject& meta = *metrics.metaObject();
    const int first = meta.propertyOffset();
    // A wrong count stops the test here, before the loop asks for properties that do not exist.
    ASSERT_EQ(meta.propertyCount() - first, 43);
    for (int i = 0; i < 43; ++i) {
        const QMetaProperty property = meta.property(first + i);
        SCOPED_TRACE(kDefaults[i].first);
        EXPECT_STREQ(property.name(), kDefaults[i].first);
        EXPECT_EQ(property.read(&metrics).toInt(), kDefaults[i].second);
        // Only these two are constant; the rest must be writable and announce changes.
        const bool constant = qstrcmp(property.name(), "macroBarHeight") == 0
                              || qstrcmp(property.name(), "outputBlockHeight") == 0;
        EXPECT_EQ(property.isConstant(), constant);
        EXPECT_EQ(property.isWritable(), !constant);
        if (!constant) {
            // One signal breaks the name + "Changed()" pattern: controlSizeExtraExtraLarge is
            // announced by controlSizeXXLChanged().
            const QByteArray signal = qstrcmp(property.name(), "controlSizeExtraExtraLarge") == 0
                                          ? QByteArray("controlSizeXXLChanged()")
                                          : QByteArray(property.name()) + "Changed()";
            EXPECT_EQ(property.notifySignal().methodSignature(), signal);
        }
    }
}

TEST(ConsoleMetricsTest, WritesSignalOnlyChangesAndResetIsSilent)
{
    ConsoleMetrics metrics;
    QSignalSpy slider(&metrics, &ConsoleMetrics::sliderSizeLargeChanged);
    QSignalSpy xxl(&metrics, &ConsoleMetrics::controlSizeXXLChanged);

    EXPECT_TRUE(metrics.setProperty("sliderSizeLarge", 12));
    EXPECT_TRUE(metrics.setProperty("controlSizeExtraExtraLarge", 140));
    EXPECT_EQ(slider.count(), 1);
    EXPECT_EQ(xxl.count(), 1);
    EXPECT_EQ(metrics.property("sliderSizeLarge").toInt(), 12);

    // Writing the value already held must leave both counts at 1.
    metrics.setProperty("sliderSizeLarge", 12);
    metrics.setProperty("controlSizeExtraExtraLarge", 140);
    EXPECT_EQ(slider.count(), 1);
    EXPECT_EQ(xxl.count(), 1);

    // setProperty() returns false for a declared property that cannot be written.
    EXPECT_FALSE(metrics.setProperty("macroBarHeight", 10));
    EXPECT_EQ(metrics.macroBarHeight(), 96);

    // These spies are made after the writes, so they count only what reset() emits: nothing,
    // though 12 goes back to 8 and 140 to 128.
    const auto spies = spyOnEveryProperty(metrics);
    metrics.reset();
    EXPECT_EQ(emissions(spies), 0);
    EXPECT_EQ(metrics.property("sliderSizeLarge").toInt(), 8);
    EXPECT_EQ(metrics.property("controlSizeExtraExtraLarge").toInt(), 128);

    ConsoleMetrics* shared = ConsoleMetrics::instance();
    EXPECT_EQ(shared, ConsoleMetrics::instance());
    EXPECT_EQ(shared->parent(), nullptr);
}

TEST(ConsoleMetricsQmlTest, QmlWritesTheWritableSizesOnly)
{
    QmlTestEngine engine;
    // write() turns the outcome into a string: empty on success, the error message when the
    // assignment throws, as it does for a read-only property.
    QObject* root = engine.load(R"(
        import QtQml 2.15
        QtObject {
            property int stripWidth: metrics.stripWidth
            property int slowTime: metrics.slowTime
            function write(name, value) {
                try { metrics[name] = value; return "" } catch (error) { return error.message }
            }
        })");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->property("stripWidth").toInt(), 128);
    EXPECT_EQ(root->property("slowTime").toInt(), 500);

    // The spy on instance() sees the QML writes, so the name metrics in QML stands for this same
    // object.
    ConsoleMetrics* metrics = ConsoleMetrics::instance();
    QSignalSpy widthChanged(metrics, &ConsoleMetrics::stripWidthChanged);
    // Functions declared in QML take and return QVariant, so name and value are wrapped before the
    // call.
    const auto write = [root](const char* name, int value) {
        QVariant result;
        QMetaObject::invokeMethod(root, "write", Q_RETURN_ARG(QVariant, result),
                                  Q_ARG(QVariant, QString::fromLatin1(name)), Q_ARG(QVariant, value));
        return result.toString();
    };
    EXPECT_EQ(write("stripWidth", 140), QString());
    EXPECT_EQ(widthChanged.count(), 1);
    // The binding in the root object has followed the notify signal from 128 to 140.
    EXPECT_EQ(root->property("stripWidth").toInt(), 140);
    EXPECT_FALSE(write("macroBarHeight", 10).isEmpty());
    EXPECT_FALSE(write("outputBlockHeight", 10).isEmpty());
    EXPECT_EQ(metrics->macroBarHeight(), 96);
    // Puts stripWidth back to 128 for whatever uses the shared instance next.
    metrics->reset();
}

} // namespace
