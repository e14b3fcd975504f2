#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

// Byte strings of the card library written and read as hex text ("03 01 00 04"), so
// that a failing comparison shows the bytes.
inline std::string exoBytes(std::initializer_list<int> bytes)
{
    std::string result;
    for (int b : bytes)
        result.push_back(static_cast<char>(b));
    return result;
}

inline std::string hex(const std::string& bytes)
{
    std::string text;
    char part[4];
    for (unsigned char b : bytes) {
        std::snprintf(part, sizeof part, "%02X", b);
        if (!text.empty())
            text += ' ';
        text += part;
    }
    return text;
}

inline std::string hex(const std::vector<std::uint8_t>& bytes)
{
    return hex(std::string(bytes.begin(), bytes.end()));
}

inline std::vector<std::uint8_t> byteVector(std::initializer_list<int> bytes)
{
    std::vector<std::uint8_t> result;
    for (int b : bytes)
        result.push_back(static_cast<std::uint8_t>(b));
    return result;
}
