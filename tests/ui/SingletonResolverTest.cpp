#include "ui/SingletonResolver.h"

#include <QObject>

#include <gtest/gtest.h>

using Kestrune::UI::SingletonResolver;

namespace {

// Stands in for the program's root: only its address is stored.
DependencyResolver* fakeRoot()
{
    static int storage = 0;
    return reinterpret_cast<DependencyResolver*>(&storage);
}

struct Service
{
    QObject* createdWith = nullptr;
};

class SingletonResolverTest : public ::testing::Test
{
protected:
    void TearDown() override { SingletonResolver::instance().registerResolver(nullptr, nullptr); }
};

TEST_F(SingletonResolverTest, ResolvesThroughTheRootsFunctionWithTheRegisteredParent)
{
    QObject application;
    Service service;
    auto& resolver = SingletonResolver::instance();
    resolver.registerResolver(fakeRoot(), &application);
    resolver.provide<Service>([&service](QObject* parent) {
        service.createdWith = parent;
        return &service;
    });

    EXPECT_EQ(&resolver, &SingletonResolver::instance());
    EXPECT_EQ(resolver.resolver(), fakeRoot());
    EXPECT_EQ(resolver.parent(), &application);
    EXPECT_EQ(resolver.resolve<Service>(), &service);
    EXPECT_EQ(service.createdWith, &application);
    // A service the root offers no function for.
    EXPECT_EQ(resolver.resolve<QObject>(), nullptr);
}

TEST_F(SingletonResolverTest, WithoutARootNothingIsResolved)
{
    Service service;
    auto& resolver = SingletonResolver::instance();
    EXPECT_EQ(resolver.resolver(), nullptr);
    EXPECT_EQ(resolver.resolve<Service>(), nullptr);

    // A root that withdraws takes its functions along: an object outliving it finds nothing.
    QObject application;
    resolver.registerResolver(fakeRoot(), &application);
    resolver.provide<Service>([&service](QObject*) { return &service; });
    resolver.registerResolver(nullptr, nullptr);
    EXPECT_EQ(resolver.parent(), nullptr);
    EXPECT_EQ(resolver.resolve<Service>(), nullptr);

    // A new registration replaces the earlier one and starts without functions.
    resolver.registerResolver(fakeRoot(), &application);
    EXPECT_EQ(resolver.resolve<Service>(), nullptr);
}

} // namespace
