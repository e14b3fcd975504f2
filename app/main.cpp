#include "app/ConsoleApplication.h"
#include "app/DependencyResolverOptions.h"
#include "app/MessagePattern.h"
#include "app/SystemInfo.h"

#include <QTimer>

int main(int argc, char* argv[])
{
    ConsoleApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvel"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MIXDESK_VERSION));

    const UserInterface::DependencyResolverOptions options(QCoreApplication::arguments());

    printSystemInfo();
    installConsoleMessagePattern();
    qInfo("%s %s started%s%s", qPrintable(QCoreApplication::applicationName()), MIXDESK_VERSION,
          app.developerModeGivenInStartup() ? ", developer mode" : "",
          options.warmBoot() ? ", warm boot" : "");

    // There is no scene to show yet: the program stops once start-up has run.
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    const int result = app.exec();
    qInfo("%s stopped", qPrintable(QCoreApplication::applicationName()));
    return result;
}
