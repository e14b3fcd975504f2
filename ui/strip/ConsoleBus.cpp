/*
 * Carries an id that stays fixed from construction on.
 */
#include "ui/strip/ConsoleBus.h"

ConsoleBus::ConsoleBus(quint64 id, QObject* parent)
    : QObject(parent)
    , m_id(id)
{
}

quint64 ConsoleBus::id() const
{
    return m_id;
}
