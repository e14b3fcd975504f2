/*
 * Joins a path and a name into one address, adding separators only where they are missing, and
 * splits it again at the last one. The constructors all go through setAddressFrom, so they share
 * its rules.
 */
#include "common/OscAddress.h"

namespace Common {

namespace {
const QChar Separator = QLatin1Char('/');
}

OscAddress::OscAddress(const QString& address)
{
    setAddressFrom(address, QString());
}

OscAddress::OscAddress(const QString& path, const QString& name)
{
    setAddressFrom(path, name);
}

OscAddress::OscAddress(const OscAddress& parent, const QString& name)
{
    setAddressFrom(parent.address(), name);
}

const QString& OscAddress::address() const
{
    return m_address;
}

// For "/a/b" this gives "b" and path() gives "/a/", so path() + name() is the whole address again.
QString OscAddress::name() const
{
    const int last = m_address.lastIndexOf(Separator);
    if (last < 0)
        return QString();
    return m_address.mid(last + 1);
}

QString OscAddress::path() const
{
    const int last = m_address.lastIndexOf(Separator);
    if (last < 0)
        return QString();
    return m_address.left(last + 1);
}

// Only one trailing separator is dropped and a name starting with "/" is kept as
// given: the engine side parses exactly these texts.
void OscAddress::setAddressFrom(const QString& path, const QString& name)
{
    QString address;
    // The two extra places are for the leading and the middle separator, so the appends need no
    // second allocation.
    address.reserve(path.size() + name.size() + 2);
    if (!path.startsWith(Separator))
        address += Separator;
    address += path;
    if (!path.endsWith(Separator))
        address += Separator;
    address += name;
    // With the path "a", an empty name leaves "/a/" here, which becomes "/a"; the name "b" gives
    // "/a/b", which stays.
    if (address.endsWith(Separator))
        address.chop(1);
    m_address = address;
}

} // namespace Common
