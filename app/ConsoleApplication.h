#pragma once

#include <QApplication>

class RealTimeClock;

// The application object of mixdesk: fonts, organisation and application names, the
// "developer" command-line flag, the scene's clock and touch handling.
class ConsoleApplication : public QApplication
{
    Q_OBJECT

public:
    static const char* const ApplicationFontFamily;
    // Stands in for the application font family wherever that is not installed.
    static const char* const BundledFontFamily;
    static const char* const FontResources[4];

    ConsoleApplication(int& argc, char** argv);
    ~ConsoleApplication() override;

    bool developerModeGivenInStartup() const;
    // The scene's clock ("clock"); owned by the application.
    RealTimeClock* realTimeClock() const;

    // Reads the "developer" flag (two leading dashes) from an argument list whose first
    // entry is the program path; every other argument is passed over.
    static bool parseDeveloperFlag(const QStringList& arguments);

    // The QML types of the program; uncreatable types go first (see SceneModules). Called
    // once by the constructor.
    static void registerUncreatables();
    static void registerTypes();

    // Deletes the children of `parent` that `keep` does not hold, newest first: later services
    // use earlier ones while they go. One may delete another on its way. Qt's own gesture
    // manager stays: the widget layer makes it under the application object when the first
    // scroll area appears and delivers every later event through it until the application goes.
    static void deleteChildrenNewestFirst(QObject* parent, const QObjectList& keep);

private:
    void registerFonts();

    bool m_developerMode = false;
    RealTimeClock* m_realTimeClock = nullptr;
};
