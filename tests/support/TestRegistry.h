#pragma once

#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <string>

/// Test classes register themselves; the folder's one test program runs them all, or the
/// one named as its first argument (each is its own CTest case).
class TestRegistry
{
public:
    using Factory = std::function<std::unique_ptr<QObject>()>;
    static std::map<std::string, Factory> &classes()
    {
        static std::map<std::string, Factory> all;
        return all;
    }
    struct Registrar
    {
        Registrar(const char *name, Factory factory) { classes().emplace(name, std::move(factory)); }
    };
};

#define PARV_TEST(Class)                                                                                     \
    static TestRegistry::Registrar parvTestRegistrar_##Class(#Class, [] { return std::make_unique<Class>(); });
