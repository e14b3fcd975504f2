#pragma once

#include <QJsonObject>
#include <QString>

namespace Kestrune::Core {

// Reads the values of a stored channel preset. A value of the wrong JSON type never fails:
// it reads as the type's empty value, so a damaged or hand-edited preset still pastes.
class PresetValueReader
{
public:
    // The value when the key holds a Boolean, otherwise false.
    static bool boolean(const QJsonObject& object, const QString& key);
    // A present key is read as a whole JSON number; a fraction or any other type reads 0.
    // A missing key reads whenMissing.
    static int integer(const QJsonObject& object, const QString& key, int whenMissing = 0);
    // The value when the key holds a number, otherwise 0.
    static float real(const QJsonObject& object, const QString& key);
    // The value when the key holds a string, otherwise empty.
    static QString string(const QJsonObject& object, const QString& key);
    static bool holdsObject(const QJsonObject& object, const QString& key);

    // An integer that must be a value of Enum, from 0 to last. A value outside that range is
    // logged and read as a missing key would be, so a damaged preset never puts a value into
    // the console that it does not know.
    template <typename Enum>
    static Enum enumeration(const QJsonObject& object, const QString& key, Enum last, Enum whenMissing = Enum(0))
    {
        return static_cast<Enum>(enumerationValue(object, key, static_cast<int>(last), static_cast<int>(whenMissing)));
    }

private:
    static int enumerationValue(const QJsonObject& object, const QString& key, int last, int whenMissing);
};

} // namespace Kestrune::Core
