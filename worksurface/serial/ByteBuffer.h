#pragma once

#include <QtGlobal>

#include <cstddef>
#include <initializer_list>
#include <memory>

namespace Kestrune::Worksurface {

// The payload bytes of a work-surface message. Grows by at least doubling; storage it has
// not written yet reads as zero.
class ByteBuffer
{
public:
    explicit ByteBuffer(std::size_t capacity = 0);
    ByteBuffer(std::initializer_list<quint8> bytes);
    ByteBuffer(const ByteBuffer& other);
    ByteBuffer(ByteBuffer&& other) noexcept;
    ByteBuffer& operator=(const ByteBuffer& other);
    ByteBuffer& operator=(ByteBuffer&& other) noexcept;
    ~ByteBuffer();

    void append(const quint8* bytes, std::size_t count);
    void append(const ByteBuffer& other);
    // Grows to the larger of twice the capacity and the one asked for; never shrinks.
    void increase_capacity(std::size_t capacity);
    // Throws std::out_of_range for an index not below the size.
    quint8 at(std::size_t index) const;
    // Frees the storage.
    void clear();

    std::size_t size() const { return m_size; }
    std::size_t capacity() const { return m_capacity; }
    const quint8* data() const { return m_bytes.get(); }

    // The value at the offset, or defaultValue when the buffer is too short. Defined for
    // bool (a byte other than 0), qint8 and quint16 (most significant byte first).
    template <typename T>
    T get_or_default(std::size_t offset, T defaultValue) const;

private:
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
    std::unique_ptr<quint8[]> m_bytes;
};

template <>
bool ByteBuffer::get_or_default<bool>(std::size_t offset, bool defaultValue) const;
template <>
qint8 ByteBuffer::get_or_default<qint8>(std::size_t offset, qint8 defaultValue) const;
template <>
quint16 ByteBuffer::get_or_default<quint16>(std::size_t offset, quint16 defaultValue) const;

} // namespace Kestrune::Worksurface
