#pragma once

#include <QByteArray>

#include <initializer_list>

// Work-surface frames written out byte by byte in tests.
namespace FrameBytes {

inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int value : values)
        result.append(static_cast<char>(value));
    return result;
}

// A whole frame of that type, device and payload with its sum.
inline QByteArray frame(int type, int device, const QByteArray& payload = {})
{
    QByteArray result = bytes({3 + payload.size(), type, device}) + payload;
    quint8 sum = 0;
    for (char byte : result)
        sum = static_cast<quint8>(sum + static_cast<quint8>(byte));
    result.append(static_cast<char>(sum));
    return result;
}

} // namespace FrameBytes
