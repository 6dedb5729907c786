// A suspended function with a stack of its own, on Boost.Context fibers. The
// stack has a guard page below it, so an overflow faults instead of corrupting
// memory.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>

class Coroutine {
  public:
    static constexpr size_t kStackSize = 0x400000;  // 4 MiB

    // Created suspended; the body runs on the first resume. The body must not
    // let exceptions escape (store them and return instead).
    explicit Coroutine(std::function<void()> body, size_t stack_size = kStackSize);
    ~Coroutine();
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;

    // From outside: run until the body yields or returns.
    void resume();
    // From inside the body: back to whoever resumed.
    void yield();

    bool running() const;
    bool finished() const;
    bool suspended() const { return !running() && !finished(); }

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Stack unwinding that destroys a suspended coroutine passes through its frames
// as an exception: a catch-all on a coroutine's stack must let it through.
bool coroutine_unwinding(const std::exception_ptr& e);
