#pragma once

#include <cstring>
#include <new>
#include <utility>

// Room for one object that a test ends while work it queued may still be waiting. Once the
// object has ended its bytes are zeroed, as reused memory would be, so that work which still
// reaches into the object finds nothing there (a null session, an empty list) instead of the
// values it had, and shows it by doing nothing.
template <typename T>
class EndedObjectStorage
{
public:
    EndedObjectStorage() = default;
    EndedObjectStorage(const EndedObjectStorage&) = delete;
    EndedObjectStorage& operator=(const EndedObjectStorage&) = delete;
    ~EndedObjectStorage()
    {
        if (m_object)
            m_object->~T();
    }

    template <typename... Args>
    T* make(Args&&... args)
    {
        m_object = new (m_bytes) T(std::forward<Args>(args)...);
        return m_object;
    }

    void end()
    {
        m_object->~T();
        m_object = nullptr;
        std::memset(static_cast<void*>(m_bytes), 0, sizeof(m_bytes));
    }

private:
    alignas(T) unsigned char m_bytes[sizeof(T)];
    T* m_object = nullptr;
};
