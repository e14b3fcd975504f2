/*
 * Checks what the Quorvel.Components QML module offers: which types exist under which version,
 * what their enumerations are worth, which of them can be created, and the images bundled as
 * resources. The fixture registers the types before each test, and small QML documents are then
 * loaded through its engine, with either the root object's properties or the reported errors
 * compared. The resource tests read the files directly and do not use the engine.
 */
#include "components/enums/MeterStyle.h"

#include "tests/components/ComponentsTypes.h"
#include "tests/support/ui/QtPrinters.h"
#include "tests/support/ui/WarningFreeQmlEngine.h"

#include <QFile>
#include <QImage>
#include <QMetaType>
#include <QQuickItem>
#include <QXmlStreamReader>
#include <QtQml>

#include <gtest/gtest.h>

namespace {

constexpr const char* kUri = "Quorvel.Components";

class ComponentsPluginTest : public testing::Test
{
protected:
    void SetUp() override { registerComponentsTypes(); }

    // Loads a document and returns one property of its root. When loading fails the result is an
    // invalid QVariant, so the caller's comparison fails instead of a null object being used.
    QVariant read(const QByteArray& qml, const char* property)
    {
        QObject* root = engine.load(qml);
        return root ? root->property(property) : QVariant();
    }

    WarningFreeQmlEngine engine;
};

TEST_F(ComponentsPluginTest, RegistersTheTypesInOrderUnderTheirVersions)
{
    struct Registration
    {
        int major;
        const char* name;
    };
    const Registration registrations[] = {
        {1, "ViewMode"},   {1, "ViewStatus"}, {2, "ViewMode"},         {2, "ViewStatus"},
        {2, "ControlDirection"}, {3, "MeterStyle"}, {3, "Unit"},   {3, "MeterOrientation"},
        {3, "UnitLabel"},  {3, "Meter"},      {3, "GainReductionMeter"}, {3, "GainIndicator"},
    };
    // Starts below the lowest valid id. Each id must then exceed the one before it, which ties the
    // order of registration to the order of the table.
    int previous = -1;
    for (const Registration& registration : registrations) {
        SCOPED_TRACE(testing::Message() << registration.name << " " << registration.major << ".0");
        const int id = qmlTypeId(kUri, registration.major, 0, registration.name);
        ASSERT_GE(id, 0);
        EXPECT_GT(id, previous);
        previous = id;
    }
    // Nothing of the later versions is visible under the earlier ones.
    EXPECT_LT(qmlTypeId(kUri, 1, 0, "ControlDirection"), 0);
    // A negative id means that the type is not known under that version.
    EXPECT_LT(qmlTypeId(kUri, 2, 0, "Meter"), 0);
    EXPECT_LT(qmlTypeId(kUri, 2, 0, "Unit"), 0);
}

TEST_F(ComponentsPluginTest, ViewEnumerationsAreReadUnderOneAndTwoControlDirectionOnlyUnderTwo)
{
    // The same document is loaded under both versions. It asks for ControlDirection through
    // typeof, which yields 'undefined' for an unknown name where a direct use would raise an
    // error.
    for (const QByteArray version : {"1.0", "2.0"}) {
        SCOPED_TRACE(version.constData());
        const QByteArray qml = "import QtQml 2.2\nimport Quorvel.Components " + version + "\n"
                               "QtObject {\n"
                               "  property int active: ViewStatus.Active\n"
                               "  property int cached: ViewStatus.Cached\n"
                               "  property int mode: ViewMode.ChannelView\n"
                               "  property bool directionKnown: typeof ControlDirection !== 'undefined'\n"
                               "}\n";
        QObject* root = engine.load(qml);
        ASSERT_NE(root, nullptr);
        // The numbers are spelled out so that reordering an enumeration, which would change the
        // values seen by QML, makes the test fail.
        EXPECT_EQ(root->property("active").toInt(), 2);
        EXPECT_EQ(root->property("cached").toInt(), 6);
        EXPECT_EQ(root->property("mode").toInt(), 4);
        EXPECT_EQ(root->property("directionKnown").toBool(), version == "2.0");
    }
    EXPECT_EQ(read("import QtQml 2.2\nimport Quorvel.Components 2.0\n"
                   "QtObject { property int down: ControlDirection.ControlDown\n"
                   "           property int right: ControlDirection.ControlRight }\n",
                   "right"),
              3);
    // Three enumerations are read in one array, so a single comparison covers MeterStyle, Unit and
    // MeterOrientation, expected as 1, 5 and 3.
    EXPECT_EQ(read("import QtQml 2.2\nimport Quorvel.Components 3.0\n"
                   "QtObject { property var values: [MeterStyle.Vantrel, Unit.Percent, "
                   "MeterOrientation.InvertedHorizontal] }\n",
                   "values")
                  .toList(),
              (QVariantList{1, 5, 3}));
}

TEST_F(ComponentsPluginTest, HoldersCannotBeCreatedAndItemsNeedVersionThree)
{
    const std::pair<const char*, const char*> reasons[] = {
        {"MeterStyle", "Cannot create MeterStyle in QML"},
        {"Unit", "Cannot create Unit in QML"},
        {"MeterOrientation", "Cannot create MeterOrientation in QML"},
    };
    for (const auto& [name, reason] : reasons) {
        SCOPED_TRACE(name);
        // An attempt to create the type must give exactly one error, and its text must be the
        // registered reason with nothing added.
        const QStringList errors = engine.errorsOf(QByteArray("import Quorvel.Components 3.0\n") + name + " {}\n");
        ASSERT_EQ(errors.size(), 1);
        EXPECT_EQ(errors.first(), QString::fromLatin1(reason));
    }
    // For these two some error is enough; its wording is not fixed here.
    for (const char* name : {"ViewMode", "ViewStatus"})
        EXPECT_FALSE(engine.errorsOf(QByteArray("import Quorvel.Components 1.0\n") + name + " {}\n").isEmpty())
            << name;

    // The module itself is found at version 2.0, so the single error has to be about the type and
    // not about the import.
    const QStringList meterAtTwo = engine.errorsOf("import QtQuick 2.5\nimport Quorvel.Components 2.0\nMeter {}\n");
    ASSERT_EQ(meterAtTwo.size(), 1);
    EXPECT_TRUE(meterAtTwo.first().contains(QLatin1String("Meter is not a type"))) << meterAtTwo.first().toStdString();

    QObject* items = engine.load("import QtQuick 2.5\nimport Quorvel.Components 3.0\n"
                                 "Item { UnitLabel {} Meter {} GainReductionMeter {} GainIndicator {} }\n");
    ASSERT_NE(items, nullptr);
    // Child items come in the order in which the document declares them, so the class names below
    // can be checked by index.
    const auto children = qobject_cast<QQuickItem*>(items)->childItems();
    ASSERT_EQ(children.size(), 4);
    EXPECT_STREQ(children[0]->metaObject()->className(), "Quorvel::QuickUnitLabel");
    EXPECT_STREQ(children[1]->metaObject()->className(), "Quorvel::QuickMeter");
    EXPECT_STREQ(children[2]->metaObject()->className(), "Quorvel::QuickGainReductionMeter");
    EXPECT_STREQ(children[3]->metaObject()->className(), "Quorvel::QuickGainIndicator");
}

TEST_F(ComponentsPluginTest, MeterStyleTravelsAsARegisteredMetaType)
{
    // Looks the type up by its name at run time; the id must be the same one that the compile-time
    // lookup gives.
    const int type = QMetaType::type("Quorvel::MeterStyle::Style");
    ASSERT_NE(type, int(QMetaType::UnknownType));
    EXPECT_EQ(type, qMetaTypeId<Quorvel::MeterStyle::Style>());
    const QVariant style = QVariant::fromValue(Quorvel::MeterStyle::Share);
    EXPECT_EQ(style.value<Quorvel::MeterStyle::Style>(), Quorvel::MeterStyle::Share);
    EXPECT_EQ(style.toInt(), 2);
}

// The loud end of a meter image and its quiet end.
struct Ends
{
    QColor loud;
    QColor quiet;
};

// Tall images have the loud end at the top, wide ones at the right. Index 2 is the middle of the
// five-pixel side, so a 5 by 112 image is sampled at (2, 0) and (2, 111), and a 112 by 5 one at
// (111, 2) and (0, 2).
Ends endsOf(const QImage& image)
{
    if (image.height() > image.width())
        return {image.pixelColor(2, 0), image.pixelColor(2, image.height() - 1)};
    return {image.pixelColor(image.width() - 1, 2), image.pixelColor(0, 2)};
}

TEST_F(ComponentsPluginTest, MeterImagesRunFromRedOrLightGreyAtTheLoudEnd)
{
    struct Expected
    {
        const char* path;
        QSize size;
        bool disabled;
    };
    const Expected images[] = {
        {":/Quorvel/components/textures/meter.png", {5, 112}, false},
        {":/Quorvel/components/textures/meter_disabled.png", {5, 112}, true},
        {":/Quorvel/components/textures/meter_horizontal.png", {112, 5}, false},
        {":/Quorvel/components/textures/meter_horizontal_disabled.png", {112, 5}, true},
    };
    for (const Expected& expected : images) {
        SCOPED_TRACE(expected.path);
        const QImage image(QString::fromLatin1(expected.path));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), expected.size);
        EXPECT_FALSE(image.hasAlphaChannel());
        const Ends ends = endsOf(image);
        if (expected.disabled) {
            // The grey ends may be off by three levels, so 180 to 186 passes here; the pure red
            // and blue of the enabled images must match exactly.
            EXPECT_NEAR(ends.loud.red(), 183, 3);
            EXPECT_NEAR(ends.quiet.red(), 55, 3);
            EXPECT_EQ(ends.loud.red(), ends.loud.blue());
        } else {
            EXPECT_EQ(ends.loud, QColor(255, 0, 0));
            EXPECT_EQ(ends.quiet, QColor(0, 0, 255));
        }
    }
}

TEST_F(ComponentsPluginTest, IconsAndTheCompressorBackgroundAreInTheResources)
{
    for (const char* icon : {"cross", "checkmark", "nav-arrow"}) {
        SCOPED_TRACE(icon);
        // The resource path has no file extension, so the image format is recognised from the
        // content.
        const QImage image(QStringLiteral(":/Quorvel/components/img/") + QLatin1String(icon));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), image.height());
        // White strokes on a transparent ground.
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
        // Counts fully opaque white pixels; the blended ones at the edge of a stroke do not match.
        // More than four times the width is required, so a 16-pixel icon would need at least 65,
        // which rules out an empty or nearly empty image.
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                opaque += image.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
        EXPECT_GT(opaque, image.width() * 4);
    }

    QFile background(QStringLiteral(":/Quorvel/components/img/compressor-background"));
    ASSERT_TRUE(background.open(QIODevice::ReadOnly));
    QXmlStreamReader svg(&background);
    // Moves to the root element, whose name shows that the resource really is an SVG document.
    ASSERT_TRUE(svg.readNextStartElement());
    EXPECT_EQ(svg.name(), QLatin1String("svg"));
    // Reads through to the end, because an error further down shows up only when the reader gets
    // there. The loop also stops at an error, as atEnd() is true from then on.
    while (!svg.atEnd())
        svg.readNext();
    EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
}

} // namespace
