#include "tests/support/QStringPrinter.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPluginLoader>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <map>

namespace {

// The views name their images as "img/<folder>/<name>" relative to their own folder, or with
// "/", "qrc:/" or "qrc:///" in front; a path may also be built from a folder and a name held
// in a property ("qrc:/img/common/" + block.arrowName).
const QRegularExpression kImageLiteral(QStringLiteral(R"(["']((?:qrc:)?[/\w.&-]*img/[^"'\s+]*)["'])"));
const QRegularExpression kBuiltPath(QStringLiteral(R"(["']((?:qrc:)?[/\w.&-]*img/(?:[^"'\s]*/)?)["']\s*\+\s*([\w.]+))"));
const QRegularExpression kPlainName(QStringLiteral(R"(["']([\w.&-]+)["'])"));

struct ImageUse
{
    QString file;     // the QML file or script that names the image
    QString source;   // as written, or as built from a folder and a name
    QString resource; // where it must lie, ":/..."
};

// Where a source written in a file lies among the resources. Views resolve relative paths
// against their own folder; script libraries hand theirs to the views at the root.
QString resourceFor(const QString& source, const QString& file)
{
    QString path = source;
    if (path.startsWith(QLatin1String("qrc:")))
        path.remove(0, 4);
    if (path.startsWith(QLatin1Char('/'))) {
        while (path.startsWith(QLatin1Char('/')))
            path.remove(0, 1);
        return QStringLiteral(":/") + path;
    }
    const QString folder = file.endsWith(QLatin1String(".js")) ? QStringLiteral(":")
                                                               : file.left(file.lastIndexOf(QLatin1Char('/')));
    return folder + QLatin1Char('/') + path;
}

// The texts that bindings of a property of that name may take: the string literals of every
// "name: ..." binding, with the lines of a conditional that continue it.
QStringList namesBoundTo(const QString& property, const std::map<QString, QString>& sources)
{
    const QRegularExpression binding(QStringLiteral(R"(\b%1\s*:\s*([^\n]*(?:\n\s*[?:][^\n]*)*))")
                                         .arg(QRegularExpression::escape(property)));
    QStringList names;
    for (const auto& [file, text] : sources) {
        auto bindings = binding.globalMatch(text);
        while (bindings.hasNext()) {
            auto literals = kPlainName.globalMatch(bindings.next().captured(1));
            while (literals.hasNext())
                names << literals.next().captured(1);
        }
    }
    names.removeDuplicates();
    return names;
}

// Every image the given QML files and scripts name; a built path whose name property never
// gets a text is reported with an empty resource.
std::vector<ImageUse> imageUses(const std::map<QString, QString>& sources)
{
    std::vector<ImageUse> uses;
    for (const auto& [file, text] : sources) {
        auto literals = kImageLiteral.globalMatch(text);
        while (literals.hasNext()) {
            const QString source = literals.next().captured(1);
            if (!source.endsWith(QLatin1Char('/')))
                uses.push_back({file, source, resourceFor(source, file)});
        }
        auto built = kBuiltPath.globalMatch(text);
        while (built.hasNext()) {
            const auto match = built.next();
            const QString folder = match.captured(1);
            const QString property = match.captured(2).section(QLatin1Char('.'), -1);
            const QStringList names = namesBoundTo(property, sources);
            if (names.isEmpty())
                uses.push_back({file, folder + QLatin1Char('<') + property + QLatin1Char('>'), QString()});
            for (const QString& name : names)
                uses.push_back({file, folder + name, resourceFor(folder + name, file)});
        }
    }
    return uses;
}

// The QML files and scripts among the resources, with their text.
std::map<QString, QString> resourceSources()
{
    std::map<QString, QString> sources;
    QDirIterator it(QStringLiteral(":/"), {QStringLiteral("*.qml"), QStringLiteral("*.js")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            sources[path] = QString::fromUtf8(file.readAll());
    }
    return sources;
}

bool isImage(const QString& resource)
{
    if (resource.isEmpty() || !QFileInfo::exists(resource))
        return false;
    QImageReader reader(resource);
    return reader.canRead();
}

TEST(ImageSourcesTest, FindsLiteralAndBuiltPathsRelativeToTheirFile)
{
    const std::map<QString, QString> sources = {
        {QStringLiteral(":/Tile.qml"),
         QStringLiteral("Image { source: on ? \"img/common/checkmark\" : 'qrc:/img/common/cross' }\n"
                        "Image { source: \"qrc:/img/common/\" + block.arrowName }\n"
                        "Image { source: \"img/\" + nothing.boundName }\n")},
        {QStringLiteral(":/Block.qml"),
         QStringLiteral("Item { readonly property string arrowName: on ? \"white-arrow\"\n"
                        "                                              : \"grey-arrow\"\n"
                        "  property url next: \"/img/fx/delay\" }\n")},
        {QStringLiteral(":/Quorvel/module/Frame.qml"), QStringLiteral("Image { source: \"img/cross\" }")},
        {QStringLiteral(":/javascript/Library.js"), QStringLiteral("function f() { return \"img/fx/reverb\"; }")},
    };
    std::vector<std::pair<QString, QString>> found;
    for (const ImageUse& use : imageUses(sources))
        found.emplace_back(use.source, use.resource);
    const std::vector<std::pair<QString, QString>> expected = {
        {"/img/fx/delay", ":/img/fx/delay"},
        {"img/cross", ":/Quorvel/module/img/cross"},
        {"img/common/checkmark", ":/img/common/checkmark"},
        {"qrc:/img/common/cross", ":/img/common/cross"},
        {"qrc:/img/common/white-arrow", ":/img/common/white-arrow"},
        {"qrc:/img/common/grey-arrow", ":/img/common/grey-arrow"},
        {"img/<boundName>", ""},
        {"img/fx/reverb", ":/img/fx/reverb"},
    };
    EXPECT_EQ(found, expected);
}

// The components module's files come with its plug-in, whose resources load with it.
TEST(ImageSourcesTest, EveryImageTheProgramsQmlNamesLiesInItsResources)
{
    QPluginLoader components(QStringLiteral(MIXDESK_QML_MODULES "/Quorvel/Components/libquorvelcomponents.so"));
    ASSERT_TRUE(components.load()) << components.errorString().toStdString();

    const std::map<QString, QString> sources = resourceSources();
    EXPECT_GT(sources.size(), 200u);
    EXPECT_EQ(sources.count(QStringLiteral(":/Quorvel/components/MenuItem_2_0.qml")), 1u);
    const std::vector<ImageUse> uses = imageUses(sources);
    EXPECT_GT(uses.size(), 200u);

    QSet<QString> missing;
    for (const ImageUse& use : uses) {
        if (!isImage(use.resource))
            missing << use.file + QStringLiteral(": ") + use.source;
    }
    QStringList report = missing.values();
    report.sort();
    EXPECT_TRUE(report.isEmpty()) << report.join(QLatin1Char('\n')).toStdString();
}

} // namespace
