/*
 * Turns the command line into four booleans, once, in the constructor. The options are registered
 * on a local parser, the argument list is parsed, and the results are copied into members that the
 * getters hand back, so nothing of the parser outlives construction.
 */
#include "app/DependencyResolverOptions.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace UserInterface {

namespace {
// Names are given without leading dashes; the parser matches them as, for example, --warm-boot.
const QString kEngineLogging = QStringLiteral("enable-engine-logging");
const QString kOscLogging = QStringLiteral("enable-osc-logging");
const QString kOldLocalIO = QStringLiteral("use-old-local-io");
const QString kWarmBoot = QStringLiteral("warm-boot");
} // namespace

DependencyResolverOptions::DependencyResolverOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption engineLogging(kEngineLogging);
    const QCommandLineOption oscLogging(kOscLogging);
    const QCommandLineOption oldLocalIO(kOldLocalIO);
    const QCommandLineOption warmBoot(kWarmBoot);
    // Registration has to come before parse(): an option the parser does not know is reported as
    // not set.
    parser.addOption(engineLogging);
    parser.addOption(oscLogging);
    parser.addOption(oldLocalIO);
    parser.addOption(warmBoot);

    // Unknown options are expected (the application object reads its own), so the
    // result of parse() is deliberately not examined.
    parser.parse(arguments);

    // These options take no value, so being present is what makes a flag true.
    m_enableEngineLogging = parser.isSet(engineLogging);
    m_enableOscLogging = parser.isSet(oscLogging);
    m_enableOldLocalIO = parser.isSet(oldLocalIO);
    m_warmBoot = parser.isSet(warmBoot);
}

bool DependencyResolverOptions::enableEngineLogging() const { return m_enableEngineLogging; }
bool DependencyResolverOptions::enableOscLogging() const { return m_enableOscLogging; }
bool DependencyResolverOptions::enableOldLocalIO() const { return m_enableOldLocalIO; }
bool DependencyResolverOptions::warmBoot() const { return m_warmBoot; }

} // namespace UserInterface
