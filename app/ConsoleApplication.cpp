#include "app/ConsoleApplication.h"

#include "ui/copy/CopyModule.h"
#include "ui/exo/ExoModule.h"
#include "ui/io/IoModule.h"
#include "ui/scene/SceneModules.h"
#include "ui/scopes/ScopesModule.h"
#include "ui/session/SessionModule.h"
#include "ui/strip/StripModule.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFile>
#include <QFont>
#include <QFontDatabase>

namespace {
const QString kOrganisationName = QStringLiteral("Quorvel");
const QString kApplicationName = QStringLiteral("Kestrune");
const QString kDeveloperOption = QStringLiteral("developer");
const QString kApplicationFontFamily = QStringLiteral("Ubuntu");
const char* const kFontResources[] = {":/fonts/Light", ":/fonts/Regular", ":/fonts/Medium",
                                      ":/fonts/Bold"};
} // namespace

ConsoleApplication::ConsoleApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    registerFonts();
    setOrganizationName(kOrganisationName);
    setApplicationName(kApplicationName);
    m_developerMode = parseDeveloperFlag(arguments());
    registerUncreatables();
    registerTypes();
    setAttribute(Qt::AA_SynthesizeMouseForUnhandledTouchEvents, true);
    installEventFilter(this);
}

bool ConsoleApplication::developerModeGivenInStartup() const
{
    return m_developerMode;
}

bool ConsoleApplication::parseDeveloperFlag(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption developer(kDeveloperOption);
    parser.addOption(developer);
    parser.parse(arguments);
    return parser.isSet(developer);
}

void ConsoleApplication::registerFonts()
{
    for (const char* resource : kFontResources) {
        const QString path = QString::fromLatin1(resource);
        if (!QFile::exists(path))
            continue;
        if (QFontDatabase::addApplicationFont(path) < 0)
            qWarning("ConsoleApplication: could not register the font %s", resource);
    }
    QFont font = QApplication::font();
    font.setFamily(kApplicationFontFamily);
    setFont(font);
}

void ConsoleApplication::registerTypes()
{
    Kestrune::UI::SceneModules::registerTypes();
    Kestrune::UI::IoModule::registerTypes();
    Kestrune::UI::StripModule::registerTypes();
    Kestrune::UI::CopyModule::registerTypes();
    Kestrune::UI::SessionModule::registerTypes();
}

void ConsoleApplication::registerUncreatables()
{
    Kestrune::UI::SceneModules::registerUncreatables();
    Kestrune::UI::StripModule::registerUncreatables();
    Kestrune::UI::IoModule::registerUncreatables();
    Kestrune::UI::CopyModule::registerUncreatables();
    Kestrune::UI::ScopesModule::registerUncreatables();
    Kestrune::UI::ExoModule::registerUncreatables();
    Kestrune::UI::SessionModule::registerUncreatables();
}
