#pragma once

#include <QObject>

#include <atomic>

namespace Kestrune {

// A resolver of objects that must be made in the thread the resolver lives in. The owner
// moves it into that thread and connects the thread's started signal to start and its
// finished signal to shutdown; other threads wait for created() before they ask for objects.
class DependencyResolver : public QObject
{
    Q_OBJECT

public:
    DependencyResolver();
    ~DependencyResolver() override;

    // True once start has made the objects; published with release, read with acquire.
    bool created() const;

public slots:
    // Makes the objects in the calling thread, then sets the created flag.
    void start();
    void shutdown();

protected:
    virtual void createObjectsToResolve() = 0;
    virtual void shutdownResolvedObjects() = 0;

private:
    std::atomic<bool> m_created{false};
};

} // namespace Kestrune
