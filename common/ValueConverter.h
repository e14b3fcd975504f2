#pragma once

namespace Common {

class ValueConverter
{
public:
    // Stored integers used as flags: 0 and 1 mean false and true, anything else is
    // not trusted and gives the default.
    static bool convertIntToBoolOrUseDefault(int value, bool defaultValue);
};

} // namespace Common
