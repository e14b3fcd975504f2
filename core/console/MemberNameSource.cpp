/*
 * Stores the function that supplies a member's name and calls it on each read.
 */
#include "core/console/MemberNameSource.h"

#include <QDebug>

namespace KestruneCore {

bool MemberNameSource::set(const std::function<QString()>& source, const char* owner)
{
    if (!source) {
        qWarning().noquote() << QStringLiteral("%1: empty member name source ignored").arg(QLatin1String(owner));
        // The earlier function stays in use.
        return false;
    }
    m_source = source;
    return true;
}

QString MemberNameSource::name() const
{
    return m_source();
}

} // namespace KestruneCore
