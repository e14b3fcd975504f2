/*
 * Stores bytes in one owned array whose capacity may exceed the size in use. Constructors and
 * appends all reserve through increase_capacity before they copy, and reads check against the
 * size, not the capacity, so reserved bytes are never returned as content.
 */
#include "worksurface/serial/ByteBuffer.h"

#include <algorithm>
#include <stdexcept>

namespace Kestrune::Worksurface {

ByteBuffer::ByteBuffer(std::size_t capacity)
{
    increase_capacity(capacity);
}

ByteBuffer::ByteBuffer(std::initializer_list<quint8> bytes)
{
    append(bytes.begin(), bytes.size());
}

ByteBuffer::ByteBuffer(const ByteBuffer& other)
{
    // Reserves for the other buffer's size only; its spare capacity is not copied.
    append(other);
}

ByteBuffer::ByteBuffer(ByteBuffer&& other) noexcept
    : m_size(other.m_size)
    , m_capacity(other.m_capacity)
    , m_bytes(std::move(other.m_bytes))
{
    // The array has moved away, so the counts must drop to zero or the source would claim storage
    // it no longer has.
    other.m_size = 0;
    other.m_capacity = 0;
}

ByteBuffer& ByteBuffer::operator=(const ByteBuffer& other)
{
    if (this != &other) {
        // Copying into a temporary first leaves this buffer unchanged if the allocation throws.
        ByteBuffer copy(other);
        *this = std::move(copy);
    }
    return *this;
}

ByteBuffer& ByteBuffer::operator=(ByteBuffer&& other) noexcept
{
    if (this != &other) {
        m_size = other.m_size;
        m_capacity = other.m_capacity;
        m_bytes = std::move(other.m_bytes);
        other.m_size = 0;
        other.m_capacity = 0;
    }
    return *this;
}

ByteBuffer::~ByteBuffer() = default;

void ByteBuffer::append(const quint8* bytes, std::size_t count)
{
    if (count == 0)
        return;
    // Growing frees the old array, so bytes must not point into this buffer.
    increase_capacity(m_size + count);
    std::copy(bytes, bytes + count, m_bytes.get() + m_size);
    m_size += count;
}

void ByteBuffer::append(const ByteBuffer& other)
{
    // Appending a buffer to itself reallocates the source: copy it first.
    if (&other == this) {
        const ByteBuffer copy(other);
        append(copy.data(), copy.size());
        return;
    }
    append(other.data(), other.size());
}

void ByteBuffer::increase_capacity(std::size_t capacity)
{
    if (capacity <= m_capacity)
        return;
    // With a capacity of 8, asking for 9 gives 16 and asking for 100 gives 100.
    const std::size_t grown = std::max(m_capacity * 2, capacity);
    std::unique_ptr<quint8[]> bytes(new quint8[grown]());
    if (m_size > 0)
        std::copy(m_bytes.get(), m_bytes.get() + m_size, bytes.get());
    m_bytes = std::move(bytes);
    m_capacity = grown;
}

quint8 ByteBuffer::at(std::size_t index) const
{
    if (index >= m_size)
        throw std::out_of_range("index out of range");
    return m_bytes[index];
}

void ByteBuffer::clear()
{
    m_bytes.reset();
    m_size = 0;
    m_capacity = 0;
}

template <>
bool ByteBuffer::get_or_default<bool>(std::size_t offset, bool defaultValue) const
{
    return offset < m_size ? m_bytes[offset] != 0 : defaultValue;
}

template <>
qint8 ByteBuffer::get_or_default<qint8>(std::size_t offset, qint8 defaultValue) const
{
    // The byte is read as two's complement: 0xFF gives -1.
    return offset < m_size ? static_cast<qint8>(m_bytes[offset]) : defaultValue;
}

template <>
quint16 ByteBuffer::get_or_default<quint16>(std::size_t offset, quint16 defaultValue) const
{
    // Both bytes must lie within the size. The second test catches the largest offset, where
    // adding 1 wraps to 0.
    if (offset + 1 >= m_size || offset + 1 < offset)
        return defaultValue;
    // The bytes 0x12 0x34 give 0x1234.
    return static_cast<quint16>((m_bytes[offset] << 8) | m_bytes[offset + 1]);
}

} // namespace Kestrune::Worksurface
