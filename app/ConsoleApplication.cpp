/*
 * Sets up the Qt application object: the constructor registers the bundled fonts, sets the names,
 * reads the developer flag, makes the clock and registers the QML types, in that order. The flag
 * is read once there and only handed out afterwards. deleteChildrenNewestFirst stands apart as a
 * static helper that takes a parent's children down in the reverse order of their making.
 */
#include "app/ConsoleApplication.h"

#include "app/RealTimeClock.h"
#include "app/SystemControl.h"

#include "plugins/ui/ExtensionsModule.h"

#include "ui/FileUtil.h"
#include "ui/copy/CopyModule.h"
#include "ui/exo/ExoModule.h"
#include "ui/io/IoModule.h"
#include "ui/presets/PresetsModule.h"
#include "ui/routing/RoutingModule.h"
#include "ui/layout/LayoutModule.h"
#include "ui/scene/SceneModules.h"
#include "ui/scopes/ScopesModule.h"
#include "ui/session/SessionModule.h"
#include "ui/settings/SettingsModule.h"
#include "ui/strip/StripModule.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFont>
#include <QFontDatabase>
#include <QPointer>
#include <QQmlEngine>

namespace {
const QString kOrganisationName = QStringLiteral("Quorvel");
const QString kApplicationName = QStringLiteral("Kestrune");
const QString kDeveloperOption = QStringLiteral("developer");
} // namespace

const char* const ConsoleApplication::ApplicationFontFamily = "Ubuntu";
const char* const ConsoleApplication::BundledFontFamily = "Roboto";
const char* const ConsoleApplication::FontResources[4] = {":/fonts/Light", ":/fonts/Regular", ":/fonts/Medium",
                                                          ":/fonts/Bold"};

ConsoleApplication::ConsoleApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // Font registration goes through the font database, which needs a running QGuiApplication, so
    // it belongs in the body, after the base class is built.
    registerFonts();
    setOrganizationName(kOrganisationName);
    setApplicationName(kApplicationName);
    m_developerMode = parseDeveloperFlag(arguments());
    m_realTimeClock = new RealTimeClock(this);
    registerUncreatables();
    registerTypes();
    setAttribute(Qt::AA_SynthesizeMouseForUnhandledTouchEvents, true);
    installEventFilter(this);
}

ConsoleApplication::~ConsoleApplication() = default;

void ConsoleApplication::deleteChildrenNewestFirst(QObject* parent, const QObjectList& keep)
{
    // A copy, since every delete changes parent->children() under the loop. QPointer turns null
    // when an earlier delete took the child along, and deleting null does nothing.
    QList<QPointer<QObject>> children;
    for (QObject* child : parent->children()) {
        // children() lists the oldest first and prepend turns that round: A, B, C is deleted as C,
        // B, A. The gesture manager's class is private to Qt, so it is recognised by its class
        // name.
        if (!keep.contains(child) && qstrcmp(child->metaObject()->className(), "QGestureManager") != 0)
            children.prepend(child);
    }
    for (const QPointer<QObject>& child : children)
        delete child.data();
}

bool ConsoleApplication::developerModeGivenInStartup() const
{
    return m_developerMode;
}

RealTimeClock* ConsoleApplication::realTimeClock() const
{
    return m_realTimeClock;
}

bool ConsoleApplication::parseDeveloperFlag(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption developer(kDeveloperOption);
    parser.addOption(developer);
    // parse() only reports unknown options through its result, where process() would end the
    // program with an error. With "app --developer --other" isSet still answers true; without the
    // flag it answers false.
    parser.parse(arguments);
    return parser.isSet(developer);
}

void ConsoleApplication::registerFonts()
{
    for (const char* resource : FontResources) {
        // addApplicationFont returns -1 on failure. A missing face costs a warning and the start
        // goes on.
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(resource)) < 0)
            qWarning("ConsoleApplication: could not register the font %s", resource);
    }
    // The bundled faces answer for the application family wherever it is not installed.
    QFont::insertSubstitution(QString::fromLatin1(ApplicationFontFamily), QString::fromLatin1(BundledFontFamily));
    // Starts from the current default font so that its size and other attributes stay and the
    // family alone changes.
    QFont font = QApplication::font();
    font.setFamily(QString::fromLatin1(ApplicationFontFamily));
    setFont(font);
}

void ConsoleApplication::registerTypes()
{
    qmlRegisterType<FileUtil>("kestrune", 1, 0, "FileUtil");
    qmlRegisterType<UserInterface::SystemControl>("kestrune", 1, 0, "SystemControl");
    Kestrune::UI::SceneModules::registerTypes();
    Kestrune::UI::IoModule::registerTypes();
    Kestrune::UI::StripModule::registerTypes();
    Kestrune::UI::CopyModule::registerTypes();
    Kestrune::UI::SessionModule::registerTypes();
    Kestrune::UI::SettingsModule::registerTypes();
    Kestrune::UI::PresetsModule::registerTypes();
    Kestrune::UI::LayoutModule::registerTypes();
    Kestrune::UI::RoutingModule::registerTypes();
    Kestrune::UI::ExtensionsModule::registerTypes();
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
    Kestrune::UI::SettingsModule::registerUncreatables();
    Kestrune::UI::PresetsModule::registerUncreatables();
    Kestrune::UI::LayoutModule::registerUncreatables();
    Kestrune::UI::RoutingModule::registerUncreatables();
}
