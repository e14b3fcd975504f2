#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

// An ordinary user to run the built program as, for whom file modes hold as they hold for a
// user (root may write a file of mode 0444). Tests run by an ordinary user run the program
// as that user, as it is; tests run by root run it as "nobody" (group "nogroup") through
// setpriv, with no supplementary groups.
class UnprivilegedUser
{
public:
    UnprivilegedUser();

    // Empty when the program can be run as such a user; otherwise why not, for a skip.
    QString unavailable() const { return m_unavailable; }
    // What the program is started through; empty when the tests' own user is ordinary.
    QStringList launcher() const { return m_launcher; }
    // Gives the folder and everything in it to the user, as their home. True when there is
    // nothing to give, as for the tests' own user.
    bool own(const QString& folder) const;

private:
    bool m_switch = false;
    uid_t m_uid = 0;
    gid_t m_gid = 0;
    QStringList m_launcher;
    QString m_unavailable;
};
