/*
 * Implements a macro entry that either wraps a core macro or stands alone. The core pointer, set
 * only at construction, decides the mode: with it, macro index and position are read from and
 * written to the core; without it, local fields serve. Setters on local fields emit only on a real
 * change, which keeps two-way bindings from looping.
 */
#include "ui/session/Macro.h"

#include "core/session/IMacro.h"

namespace UserInterface {

Macro::Macro(KestruneCore::IMacro* core, QObject* parent)
    : QObject(parent)
    , m_coreMacro(core)
{
    // With a null core the entry behaves as a stand-alone one whose macro index and position are
    // both -1.
    if (m_coreMacro) {
        connect(m_coreMacro, &KestruneCore::IMacro::macroIndexChanged, this, &Macro::macroIndexChanged);
        connect(m_coreMacro, &KestruneCore::IMacro::modelIndexChanged, this, &Macro::modelIndexChanged);
    }
}

Macro::Macro(const QString& name, int macroIndex, const QUrl& iconUrl, const QColor& color, QObject* parent)
    : QObject(parent)
    , m_name(name)
    , m_macroIndex(macroIndex)
    , m_iconUrl(iconUrl)
    , m_color(color)
{
}

QString Macro::name() const
{
    return m_name;
}

void Macro::setName(const QString& name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit nameChanged();
}

int Macro::macroIndex() const
{
    return m_coreMacro ? m_coreMacro->macroIndex() : m_macroIndex;
}

void Macro::setMacroIndex(int macroIndex)
{
    if (m_coreMacro) {
        // The core macro announces its change; it is relayed from there.
        if (m_coreMacro->macroIndex() != macroIndex)
            m_coreMacro->setMacroIndex(macroIndex);
        // Returning here keeps the local field untouched and avoids a second macroIndexChanged
        // beside the relayed one.
        return;
    }
    if (m_macroIndex == macroIndex)
        return;
    m_macroIndex = macroIndex;
    emit macroIndexChanged();
}

QUrl Macro::iconUrl() const
{
    return m_iconUrl;
}

void Macro::setIconUrl(const QUrl& iconUrl)
{
    if (m_iconUrl == iconUrl)
        return;
    m_iconUrl = iconUrl;
    emit iconUrlChanged();
}

QColor Macro::color() const
{
    return m_color;
}

void Macro::setColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    emit colorChanged();
}

int Macro::modelIndex() const
{
    return m_coreMacro ? m_coreMacro->modelIndex() : m_modelIndex;
}

void Macro::setModelIndex(int modelIndex)
{
    if (m_coreMacro) {
        // Passed on without comparing. modelIndexChanged is not emitted here and reaches listeners
        // only through the connection made in the constructor.
        m_coreMacro->setModelIndex(modelIndex);
        return;
    }
    if (m_modelIndex == modelIndex)
        return;
    m_modelIndex = modelIndex;
    emit modelIndexChanged();
}

} // namespace UserInterface
