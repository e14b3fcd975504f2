/*
 * Decides once, in the constructor, whether the tests run as root and, if they do, which ids and
 * which setpriv command turn a program into an ordinary user's. The outcome stays fixed from then
 * on, and own() uses the same ids to hand a folder over.
 */
#include "tests/support/UnprivilegedUser.h"

#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace {

const char* const kUser = "nobody";
const char* const kGroup = "nogroup";

} // namespace

UnprivilegedUser::UnprivilegedUser()
{
    if (::geteuid() != 0)
        return;
    m_switch = true;
    const passwd* user = ::getpwnam(kUser);
    if (!user) {
        m_unavailable = QStringLiteral("running as root, and there is no user \"%1\" to run the program as")
                            .arg(QLatin1String(kUser));
        return;
    }
    m_uid = user->pw_uid;
    const group* named = ::getgrnam(kGroup);
    // A system without that group name still works: the user's primary group takes its place.
    m_gid = named ? named->gr_gid : user->pw_gid;
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty()) {
        m_unavailable = QStringLiteral("running as root, and there is no setpriv to run the program as \"%1\"")
                            .arg(QLatin1String(kUser));
        return;
    }
    m_launcher = QStringList{setpriv, QStringLiteral("--reuid=%1").arg(m_uid), QStringLiteral("--regid=%1").arg(m_gid),
                             QStringLiteral("--clear-groups"), QStringLiteral("--")};
}

bool UnprivilegedUser::own(const QString& folder) const
{
    if (!m_switch)
        return true;
    if (!m_unavailable.isEmpty())
        return false;
    const auto give = [this](const QString& path) {
        // lchown changes a symbolic link itself, so a link that points out of the folder leaves
        // its target's owner alone.
        return ::lchown(QFile::encodeName(path).constData(), m_uid, m_gid) == 0;
    };
    bool given = give(folder);
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    // give() stands before the &&, so it runs for later entries even after one has failed, while
    // the result stays false.
    while (entries.hasNext())
        given = give(entries.next()) && given;
    return given;
}
