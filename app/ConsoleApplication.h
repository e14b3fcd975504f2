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

    // The QML types of the program; uncreatable types go first (see SceneModules). Called
    // once by the constructor.
    static void registerUncreatables();
    static void registerTypes();

private:
    void registerFonts();

    bool m_developerMode = false;
};
