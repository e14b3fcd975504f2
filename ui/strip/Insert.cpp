/*
 * Forwards an insert point's switch, trims and recall-safe flag between Qt properties and the core
 * insert, keeping no copy of them. Change signals come from the links InsertFactory makes, not
 * from the setters.
 */
#include "ui/strip/Insert.h"

#include "core/processing/IInsert.h"

namespace UserInterface {

Insert::Insert(KestruneCore::IInsert* insert, AudioReceiver* returnReceiver, AudioSource* sendSource,
               QObject* parent)
    : QObject(parent)
    , m_insert(insert)
    , m_returnReceiver(returnReceiver)
    , m_sendSource(sendSource)
{
}

bool Insert::enabled() const
{
    return m_insert->enabled();
}

void Insert::setEnabled(bool enabled)
{
    m_insert->setEnabled(enabled);
}

float Insert::sendTrim() const
{
    return m_insert->sendTrim();
}

void Insert::setSendTrim(float trim)
{
    m_insert->setSendTrim(trim);
}

float Insert::returnTrim() const
{
    return m_insert->returnTrim();
}

void Insert::setReturnTrim(float trim)
{
    m_insert->setReturnTrim(trim);
}

// The socket is fixed at construction, which is why its property can be constant and has no change
// signal.
AudioReceiver* Insert::audioReceiver() const
{
    return m_returnReceiver;
}

AudioSource* Insert::audioSource() const
{
    return m_sendSource;
}

bool Insert::safeEnabled() const
{
    return m_insert->safeEnabled();
}

void Insert::enableSafe(bool enabled)
{
    m_insert->enableSafe(enabled);
}

} // namespace UserInterface
