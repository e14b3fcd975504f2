/*
 * Checks the console's colour palette: its list of constant properties, selected values, and the
 * lookups by strip type, shade and EQ band. Colours are read by property name, by getter and from
 * QML, and these ways must agree. Lookups accept out-of-range numbers and answer with a fallback
 * instead of failing. The lists behind the shades and the automixer blocks are built by the object
 * itself, so reset() must replace them and not add to them.
 */
#include "ui/scene/ConsoleColors.h"

#include "ui/scene/enums/KestruneTypes.h"

#include "tests/support/ui/QmlTestEngine.h"

#include <QColor>
#include <QMetaProperty>

#include <gtest/gtest.h>

namespace {

QColor colorOf(const ConsoleColors& colors, const char* name)
{
    // The lookup is by string, so a misspelt name compiles and yields an invalid colour.
    return colors.property(name).value<QColor>();
}

// Colours are compared as 8-bit RGBA: QColor's lighter and darker keep 16-bit channels.
QRgb rgba(const QVariant& color)
{
    return color.value<QColor>().rgba();
}

TEST(ConsoleColorsTest, PaletteIsConstantColoursAfterTheAutomixerList)
{
    const ConsoleColors colors;
    const QMetaObject& meta = *colors.metaObject();
    // Skips the properties inherited from the base class, so that the indices below count from the
    // palette's own first entry.
    const int first = meta.propertyOffset();
    ASSERT_EQ(meta.propertyCount() - first, 118);
    EXPECT_STREQ(meta.property(first).name(), "ammBlockColors");
    EXPECT_TRUE(meta.property(first).isConstant());
    for (int i = first + 1; i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        SCOPED_TRACE(property.name());
        EXPECT_EQ(property.userType(), QMetaType::QColor);
        EXPECT_TRUE(property.isConstant());
        EXPECT_FALSE(property.isWritable());
        EXPECT_TRUE(property.read(&colors).value<QColor>().isValid());
    }
    // Spot checks that pin the declaration order; 117 is the last index of 118 properties.
    // Inserting or moving a property shifts these even when the total is corrected.
    EXPECT_STREQ(meta.property(first + 1).name(), "lightText");
    EXPECT_STREQ(meta.property(first + 58).name(), "geqBackground");
    EXPECT_STREQ(meta.property(first + 75).name(), "geqMenu");
    EXPECT_STREQ(meta.property(first + 117).name(), "presetItem");
}

TEST(ConsoleColorsTest, PaletteValuesIncludingDerivedColours)
{
    const ConsoleColors colors;
    // Some entries are related: geqBackground is geqMenu at half brightness, where 69 and 206
    // become 34 and 103.
    const std::pair<const char*, QColor> expected[] = {
        {"lightText", QColor(255, 255, 255)},
        {"background", QColor(20, 20, 20)},
        {"channelDarkBg", QColor(30, 30, 30)},
        {"menuBg", QColor(0x41, 0x40, 0x42)},
        {"transparent", QColor(0, 0, 0, 0)},
        {"multibandAll", QColor(0, 0, 0, 0)},
        {"pushButtonPressed", QColor(0, 96, 144)},
        {"matrixSendDimmed", QColor(168, 117, 29)},
        {"darkRed", QColor(170, 0, 0)},
        {"darkGreen", QColor(0, 170, 0)},
        {"geqMenu", QColor(69, 206, 69)},
        {"geqBackground", QColor(34, 103, 34)},
        {"geqHighlight", QColor(62, 186, 62)},
        {"geqBand", QColor(69, 206, 69)},
        {"sessionMenu", QColor::fromHsv(0, 210, 246)},
        {"systemMenu", QColor::fromHsv(200, 190, 163)},
        {"inputChannel", QColor(0, 156, 236)},
        {"auxChannel", QColor(181, 80, 176)},
        {"presetItem", QColor(0x04, 0x75, 0xa0)},
    };
    for (const auto& [name, color] : expected) {
        SCOPED_TRACE(name);
        EXPECT_EQ(colorOf(colors, name).rgba(), color.rgba());
    }
    EXPECT_EQ(colorOf(colors, "transparent").alpha(), 0);
}

TEST(ConsoleColorsTest, ChannelColoursFollowTheStripTypes)
{
    const ConsoleColors colors;
    // Besides the real strip types, the table holds numbers without a colour of their own: 0, -1,
    // 11 and StripTypeAll all get the input colour.
    const std::pair<int, QColor> expected[] = {
        {0, colors.inputChannel()},
        {KestruneTypes::StripTypeEmpty, colors.emptyChannel()},
        {KestruneTypes::StripTypeSoft, colors.inputChannel()},
        {KestruneTypes::StripTypeInput, colors.inputChannel()},
        {KestruneTypes::StripTypeControlGroup, colors.cgChannel()},
        {KestruneTypes::StripTypeGroup, colors.groupChannel()},
        {KestruneTypes::StripTypeAux, colors.auxChannel()},
        {KestruneTypes::StripTypeMaster, colors.masterChannel()},
        {KestruneTypes::StripTypeMatrix, colors.matrixChannel()},
        {KestruneTypes::StripTypeSolo, colors.soloChannel()},
        {KestruneTypes::StripTypeAll, colors.inputChannel()},
        {-1, colors.inputChannel()},
        {11, colors.inputChannel()},
    };
    for (const auto& [type, color] : expected)
        EXPECT_EQ(colors.channelColor(type), color) << type;
    // Plain numbers pin the numeric values as well, since QML passes strip types as integers; the
    // table above would still pass if the enumerators were renumbered.
    EXPECT_EQ(colors.channelColor(3), QColor(0, 156, 236));
    EXPECT_EQ(colors.channelColor(1), QColor(24, 24, 24));
}

TEST(ConsoleColorsTest, SelectionShadesAreFiveDarkerStepsClampedToTheTypes)
{
    const ConsoleColors colors;
    const QVariantList aux = colors.selectedColors(KestruneTypes::StripTypeAux);
    ASSERT_EQ(aux.size(), 5);
    const QColor first(181, 80, 176);
    for (int shade = 0; shade < 5; ++shade) {
        SCOPED_TRACE(shade);
        // darker() divides the brightness by its factor over 100, and the factors here are 100,
        // 140, 180, 220 and 260. For shade 1 the red channel is 181 / 1.4 = 129, for shade 4 it is
        // 181 / 2.6 = 70.
        EXPECT_EQ(rgba(aux[shade]), first.darker(100 + 40 * shade).rgba());
        EXPECT_EQ(colors.channelShades(KestruneTypes::StripTypeAux, shade).rgba(), rgba(aux[shade]));
    }
    EXPECT_EQ(rgba(aux[0]), QColor(181, 80, 176).rgba());
    EXPECT_EQ(rgba(aux[1]), QColor(129, 57, 126).rgba());
    EXPECT_EQ(rgba(aux[4]), QColor(70, 31, 68).rgba());

    // Strip types are clamped to 0 to 10 before the lookup. Unlike channelColor, which falls back
    // to the input colour, this picks the nearest list; at both ends that list starts with the
    // input colour too.
    EXPECT_EQ(colors.selectedColors(-5), colors.selectedColors(0));
    EXPECT_EQ(colors.selectedColors(99), colors.selectedColors(10));
    // Guards the comparison above: if neighbouring lists were equal, it couldn't tell 10 from a
    // clamp at 9.
    EXPECT_NE(colors.selectedColors(9), colors.selectedColors(10));
    EXPECT_EQ(rgba(colors.selectedColors(99)[0]), colors.inputChannel().rgba());
    EXPECT_EQ(rgba(colors.selectedColors(KestruneTypes::StripTypeSolo)[0]), colors.soloChannel().rgba());
}

TEST(ConsoleColorsTest, EqBandAndAutomixerColours)
{
    const ConsoleColors colors;
    // Four bands have a colour; a number on either side of them gives black.
    const std::pair<int, const char*> bands[] = {
        {0, "#f13341"}, {1, "#ff7533"}, {2, "#00af67"}, {3, "#0082c7"}, {4, "#000000"}, {-1, "#000000"},
    };
    for (const auto& [band, name] : bands)
        EXPECT_EQ(colors.eqBand(band), QColor(name)) << band;

    // One lighter block comes first, followed by four equal dark ones.
    const QVariantList expected{QColor(126, 174, 126), QColor(56, 84, 56), QColor(56, 84, 56),
                                QColor(56, 84, 56), QColor(56, 84, 56)};
    EXPECT_EQ(colors.ammBlockColors(), expected);
    EXPECT_EQ(colors.property("ammBlockColors").toList(), expected);
}

// Construction fills the lists once and two resets fill them again, so a reset that only appended
// would leave 15 automixer colours instead of 5.
TEST(ConsoleColorsTest, ResetRebuildsTheListsWithoutGrowingThem)
{
    ConsoleColors colors;
    colors.reset();
    colors.reset();
    EXPECT_EQ(colors.ammBlockColors().size(), 5);
    EXPECT_EQ(colors.selectedColors(10).size(), 5);
    EXPECT_EQ(colors.selectedColors(99), colors.selectedColors(10));
    // The derived colour must be computed from its base each time. Darkening the stored value
    // again would halve (34, 103, 34) to about (17, 51, 17).
    EXPECT_EQ(colors.geqBackground().rgba(), QColor(34, 103, 34).rgba());

    ConsoleColors* shared = ConsoleColors::instance();
    EXPECT_EQ(shared, ConsoleColors::instance());
    // Without a parent, no other QObject deletes the shared palette along with its children.
    EXPECT_EQ(shared->parent(), nullptr);
}

// Strip types arrive as bare integers here, 6 for aux and 4 for control group, and the returned
// lists must work as script arrays with an index and a length.
TEST(ConsoleColorsQmlTest, QmlReadsThePaletteFromTheRootContext)
{
    QmlTestEngine engine;
    QObject* root = engine.load(R"(
        import QtQuick 2.15
        QtObject {
            property color input: colors.inputChannel
            property color auxShade: colors.selectedColors(6)[1]
            property color band: colors.eqBand(2)
            property color cg: colors.channelColor(4)
            property int ammCount: colors.ammBlockColors.length
        })");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->property("input").value<QColor>(), QColor(0, 156, 236));
    EXPECT_EQ(rgba(root->property("auxShade")), QColor(129, 57, 126).rgba());
    EXPECT_EQ(root->property("band").value<QColor>(), QColor("#00af67"));
    EXPECT_EQ(root->property("cg").value<QColor>(), QColor(255, 180, 80));
    EXPECT_EQ(root->property("ammCount").toInt(), 5);
}

} // namespace
