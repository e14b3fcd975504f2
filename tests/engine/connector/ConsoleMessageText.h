/*
 * Turns captured and expected messages into strings through one shared function, so that comparing
 * two lists checks address, value and value type together.
 */
#pragma once

#include "engine/protocol/ConsoleMessage.h"

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <string>
#include <vector>

// A console message as one line, "type.channel.module.band.parameter = value (kind)", so
// that a list of them compares exactly, value kind included, and shows what differs.
struct ExpectedMessage
{
    int type;
    int channel;
    int module;
    int band;
    int parameter;
    QVariant value;
};

inline std::string messageText(int type, int channel, int module, int band, int parameter, const QVariant& value)
{
    QString shown;
    switch (value.userType()) {
    case QMetaType::Float:
        // Nine significant digits are enough to tell any two different floats apart, and widening
        // to double loses nothing. 48000.0f is shown as "48000".
        shown = QString::number(static_cast<double>(value.toFloat()), 'g', 9);
        break;
    case QMetaType::Bool:
        shown = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        break;
    default:
        // Integers land here. An int 1 and a float 1.0f both show "1", and only the type name that
        // follows separates them.
        shown = value.toString();
        break;
    }
    // Value and type name go into one arg() call, so a percent sign in the value is not taken for
    // a placeholder.
    return QStringLiteral("%1.%2.%3.%4.%5 = %6 (%7)")
        .arg(type)
        .arg(channel)
        .arg(module)
        .arg(band)
        .arg(parameter)
        .arg(shown, QString::fromLatin1(value.typeName()))
        .toStdString();
}

inline std::vector<std::string> messageTexts(const std::vector<EMS::ConsoleMessage>& messages)
{
    std::vector<std::string> texts;
    for (const EMS::ConsoleMessage& m : messages)
        texts.push_back(messageText(m.messageType(), m.channel(), m.module(), m.band(), m.parameter(), m.value()));
    return texts;
}

inline std::vector<std::string> messageTexts(const std::vector<ExpectedMessage>& messages)
{
    std::vector<std::string> texts;
    for (const ExpectedMessage& m : messages)
        texts.push_back(messageText(m.type, m.channel, m.module, m.band, m.parameter, m.value));
    return texts;
}
