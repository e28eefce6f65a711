#pragma once
// A pool of reusable objects. New objects are cloned from a template or made
// by a factory; every object passes through the disabler when it is made and
// when it comes back, so idle objects are always in their resting state.
//
// The idle objects form a set (an object returned twice is held once). It is
// kept as a flat array so that handing out and taking back never allocates
// once the pool has reached its working size. T is a handle (a pointer or
// something like one) whose empty value means "nothing".
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "gameplay/pools/IPool.h"

template <class T>
class GenericPool : public IPool<T> {
public:
    using Factory = std::function<T()>;
    using Action = std::function<void(T)>;

    // Clones the template for every new object.
    GenericPool(T original, int initialSize, Action recycler = {}, Action disabler = {}, Action activator = {})
        : original(std::move(original)), Recycler(std::move(recycler)), Disabler(std::move(disabler)),
          Activator(std::move(activator)) {
        Fill(initialSize);
    }

    // Calls the factory for every new object.
    GenericPool(Factory constructor, int initialSize, Action recycler = {}, Action disabler = {},
                Action activator = {})
        : Constructor(std::move(constructor)), Recycler(std::move(recycler)), Disabler(std::move(disabler)),
          Activator(std::move(activator)) {
        Fill(initialSize);
    }

    T Get() override {
        T object{};
        if (!pool.empty()) {
            object = std::move(pool.back());
            pool.pop_back();
        } else {
            object = MakeNew();
        }
        if (object && Activator) Activator(object);
        return object;
    }

    void Return(T object) override {
        if (!object) return;
        if (Recycler) Recycler(object);
        if (Disabler) Disabler(object);
        if (std::find(pool.begin(), pool.end(), object) == pool.end()) pool.push_back(std::move(object));
    }

    void CopyTo(std::vector<T>& out) const override { out.insert(out.end(), pool.begin(), pool.end()); }
    size_t Count() const override { return pool.size(); }

protected:
    // Hook for a derived pool so that its own disabler can be set before the
    // first objects are made.
    GenericPool(Action recycler, Action disabler, Action activator)
        : Recycler(std::move(recycler)), Disabler(std::move(disabler)), Activator(std::move(activator)) {}

    void Fill(int count) {
        pool.reserve(pool.size() + static_cast<size_t>(std::max(count, 0)));
        for (int i = 0; i < count; ++i) {
            T object = MakeNew();
            if (object) pool.push_back(std::move(object));
        }
    }

    // A clone of the template, else the factory's product, else nothing.
    virtual T MakeNew() {
        T object{};
        if (original)
            object = Clone(*original);
        else if (Constructor)
            object = Constructor();
        else
            return object;
        if (Disabler) Disabler(object);
        return object;
    }

    // Plain values clone by copy; pools of handles override this.
    virtual T Clone(const T& from) { return from; }

    std::vector<T> pool;
    std::optional<T> original;

public:
    Factory Constructor;
    Action Recycler;
    Action Disabler;
    Action Activator;
};
