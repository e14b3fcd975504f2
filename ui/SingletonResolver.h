#pragma once

#include <functional>
#include <mutex>
#include <typeindex>
#include <unordered_map>

class DependencyResolver;
class QObject;

namespace Kestrune::UI {

// The process-wide access point to the composition root, for objects the root does not build
// itself (objects the scene creates, such as the notifications list). The root registers itself
// together with the parent of the objects it resolves.
//
// The root lives in the program above this layer, so code here cannot call its resolve members
// directly. The root therefore also hands over one resolve function per service that this layer
// asks for (`provide`); `resolve<T>()` calls that function with the registered parent. While no
// root is registered, or the root offers no function for T, `resolve<T>()` answers null and the
// caller goes on without the service.
class SingletonResolver
{
public:
    template<typename T>
    using ResolveFunction = std::function<T*(QObject* parent)>;

    static SingletonResolver& instance();

    // Stores the root and the parent for later users, replacing an earlier registration and
    // the resolve functions that came with it. Registering (null, null) withdraws the root.
    void registerResolver(::DependencyResolver* resolver, QObject* parent);

    ::DependencyResolver* resolver() const;
    QObject* parent() const;

    template<typename T>
    void provide(ResolveFunction<T> function)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_functions[std::type_index(typeid(T))] = [function](QObject* parent) -> void* {
            return function(parent);
        };
    }

    template<typename T>
    T* resolve() const
    {
        std::function<void*(QObject*)> function;
        QObject* parent = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_resolver)
                return nullptr;
            auto found = m_functions.find(std::type_index(typeid(T)));
            if (found == m_functions.end())
                return nullptr;
            function = found->second;
            parent = m_parent;
        }
        return static_cast<T*>(function(parent));
    }

private:
    SingletonResolver() = default;

    mutable std::mutex m_mutex;
    ::DependencyResolver* m_resolver = nullptr;
    QObject* m_parent = nullptr;
    std::unordered_map<std::type_index, std::function<void*(QObject*)>> m_functions;
};

} // namespace Kestrune::UI
