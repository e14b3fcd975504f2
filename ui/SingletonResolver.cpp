/*
 * Keeps one process-wide registration behind a mutex, so the root and its parent are swapped
 * together.
 */
#include "ui/SingletonResolver.h"

namespace Kestrune::UI {

SingletonResolver& SingletonResolver::instance()
{
    static SingletonResolver resolver;
    return resolver;
}

void SingletonResolver::registerResolver(::DependencyResolver* resolver, QObject* parent)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_resolver = resolver;
    m_parent = parent;
    // Functions belong to one registration, so provide has to be called again after each
    // registerResolver.
    m_functions.clear();
}

::DependencyResolver* SingletonResolver::resolver() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_resolver;
}

QObject* SingletonResolver::parent() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_parent;
}

} // namespace Kestrune::UI
