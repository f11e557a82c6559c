// The coroutine library types under one name: the standard <coroutine> where the standard
// library has it, the Coroutines TS header of the older libc++ that the browser toolchain ships
// (clang 14 accepts either) where it has not.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace platform::coro {
using std::coroutine_handle;
using std::suspend_always;
} // namespace platform::coro
#else
#include <experimental/coroutine>
namespace platform::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
} // namespace platform::coro
#endif
