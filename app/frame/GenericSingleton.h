#pragma once
// The base of every manager: one live instance per type, reached through
// Instance(), which finds the one in the loaded scenes or creates a fresh
// object named after the type. A second instance destroys itself at creation.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

template <class T>
class GenericSingleton : public engine::Component {
public:
    static T& Instance() {
        if (!instance) instance = engine::Engine::Get().Scenes().FindObjectOfType<T>(true);
        if (!instance) engine::SceneObject::Create(TypeName()).AddComponent<T>();
        // Awake stored it, unless the new object sits in a scene not yet live.
        return *instance;
    }
    static bool HasInstance() { return instance != nullptr; }

    // Set by the manager itself when it is ready for use.
    bool initialized = false;

    // The manager's own set-up, called once at creation.
    virtual void Init() {}

    static std::string TypeName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> name(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        return status == 0 && name ? std::string(name.get()) : typeid(T).name();
    }

protected:
    void Awake() override {
        if (instance && instance != this) {
            engine::SceneObject::Destroy(Object());
            return;
        }
        initialized = false;
        instance = static_cast<T*>(this);
        engine::SceneObject* root = &Object();
        while (root->Parent()) root = root->Parent();
        engine::Engine::Get().Scenes().DontDestroyOnLoad(*root);
        Init();
    }

    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    static inline T* instance = nullptr;
};
