#pragma once
// What every pool offers: hand an object out, take it back, look at the
// idle ones.
#include <cstddef>
#include <vector>

template <class T>
class IPool {
public:
    virtual ~IPool() = default;
    virtual T Get() = 0;
    virtual void Return(T object) = 0;
    // Appends the idle objects to out.
    virtual void CopyTo(std::vector<T>& out) const = 0;
    // Number of idle objects.
    virtual size_t Count() const = 0;
};
