/*
 * Checks the texts that ValueFormatter.js makes from numbers. The fixture loads a small QML object
 * whose two functions hand their argument to the script, so C++ can reach the JavaScript by name.
 * Each test then runs a table of inputs through call() and compares the strings exactly, markup
 * and decimals included.
 */
#include "tests/support/ui/ControlsTestEngine.h"

#include <QVariant>

#include <gtest/gtest.h>

namespace {

class ValueFormatterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_root = m_engine.load(R"(
            import QtQuick 2.15
            import "qrc:/ValueFormatter.js" as ValueFormatter
            QtObject {
                function milliseconds(value) { return ValueFormatter.formatMilliseconds(value); }
                function size(value) { return ValueFormatter.formatSize(value); }
            }
        )");
        ASSERT_NE(m_root, nullptr);
    }

    // The arguments and the result travel as QVariant because untyped QML functions are exposed to
    // C++ with that signature. A wrong function name fails the expectation and yields an empty
    // string.
    QString call(const char* function, double value)
    {
        QVariant result;
        EXPECT_TRUE(QMetaObject::invokeMethod(m_root, function, Q_RETURN_ARG(QVariant, result),
                                              Q_ARG(QVariant, value)));
        return result.toString();
    }

    ControlsTestEngine m_engine;
    QObject* m_root = nullptr;
};

TEST_F(ValueFormatterTest, TimesBelowASecondReadInMillisecondsWithFewerDecimalsAsTheyGrow)
{
    const QString ms = QStringLiteral("<font size=\"2\"> ms</font>");
    const QString s = QStringLiteral("<font size=\"2\"> s</font>");
    // Inputs are seconds. Below one second the text keeps three digits, so 0.0099 gives 9.90, 0.01
    // gives 10.0 and 0.1 gives 100. From 1.0 on it is rounded to whole seconds: 1.6 reads 2 and
    // 12.4 reads 12.
    const std::pair<double, QString> cases[] = {
        {0.0, "0.00" + ms},   {0.005, "5.00" + ms}, {0.0099, "9.90" + ms}, {0.01, "10.0" + ms},
        {0.05, "50.0" + ms},  {0.0999, "99.9" + ms}, {0.1, "100" + ms},    {0.5, "500" + ms},
        {0.9994, "999" + ms}, {1.0, "1" + s},        {1.6, "2" + s},       {12.4, "12" + s},
    };
    for (const auto& [seconds, text] : cases) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(call("milliseconds", seconds), text);
    }
}

TEST_F(ValueFormatterTest, SizesTakeTheLargestUnitBelowTheirValue)
{
    // The unit is chosen before rounding: 999999 is still below 1e6, so it is divided by 1000 and
    // 999.999 is printed as 1000.00 kB. Above TB there is no larger unit, hence 4200.00 TB.
    const std::pair<double, const char*> cases[] = {
        {0, "0B"},           {999, "999B"},         {1000, "1.00 kB"},     {1500, "1.50 kB"},
        {999999, "1000.00 kB"}, {1e6, "1.00 MB"},   {2.345e8, "234.50 MB"}, {2.5e9, "2.50 GB"},
        {2.5e12, "2.50 TB"}, {4.2e15, "4200.00 TB"},
    };
    for (const auto& [bytes, text] : cases) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(call("size", bytes), QString::fromLatin1(text));
    }
}

} // namespace
