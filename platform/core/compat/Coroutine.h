#pragma once
// The coroutine types under one name. Standard libraries that predate
// C++20's <coroutine> (the browser build's libc++ 13) keep the same types
// in <experimental/coroutine>, which the compiler looks up just as well.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
