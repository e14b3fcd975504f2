#pragma once

#include <QApplication>

// The application object of mixdesk: fonts, organisation and application names, the
// "developer" command-line flag and touch handling.
class ConsoleApplication : public QApplication
{
    Q_OBJECT

public:
    ConsoleApplication(int& argc, char** argv);

    bool developerModeGivenInStartup() const;

    // Reads the "developer" flag (two leading dashes) from an argument list whose first
    // entry is the program path; every other argument is passed over.
    static bool parseDeveloperFlag(const QStringList& arguments);

private:
    void registerFonts();
    // The QML types of the scene; uncreatable types go first (see SceneModules).
    void registerTypes();
    void registerUncreatables();

    bool m_developerMode = false;
};
