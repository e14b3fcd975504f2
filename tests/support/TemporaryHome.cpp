/*
 * Saves four environment variables, points them into a temporary directory and puts them back on
 * destruction; without a valid directory it leaves the environment alone.
 */
#include "tests/support/TemporaryHome.h"

#include <QDir>
#include <QStandardPaths>

namespace {
const char* const kVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"};
}

TemporaryHome::TemporaryHome()
{
    if (!m_dir.isValid())
        return;
    for (const char* name : kVariables) {
        // The flag tells a variable that was set but empty from one that was not set, so the
        // destructor knows whether to restore or unset it. If the constructor returned early,
        // m_saved is empty and nothing is restored.
        m_saved[name] = {qEnvironmentVariableIsSet(name), qgetenv(name)};
    }
    const QByteArray home = QFile::encodeName(m_dir.path());
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", home + "/.config");
    qputenv("XDG_DATA_HOME", home + "/.local/share");
    qputenv("XDG_CACHE_HOME", home + "/.cache");
    QStandardPaths::setTestModeEnabled(true);
}

TemporaryHome::~TemporaryHome()
{
    for (const auto& [name, value] : m_saved) {
        if (value.first)
            qputenv(name.constData(), value.second);
        else
            qunsetenv(name.constData());
    }
}

bool TemporaryHome::isValid() const
{
    return m_dir.isValid();
}

QString TemporaryHome::path() const
{
    return m_dir.path();
}

QString TemporaryHome::filePath(const QString& relative) const
{
    return QDir(m_dir.path()).filePath(relative);
}
