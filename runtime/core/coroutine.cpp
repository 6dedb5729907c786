/*
 * Runs a function on its own stack by swapping two Boost.Context continuations. resume() enters
 * self and yield() enters caller, and each stores the continuation it gets back, because resuming
 * a fiber uses it up. When the body returns, finished is set and control goes back to the last
 * resumer.
 */
#include "runtime/core/coroutine.h"

#include <boost/context/fiber.hpp>
#include <boost/context/protected_fixedsize_stack.hpp>

namespace ctx = boost::context;

struct Coroutine::Impl {
    std::function<void()> body;
    ctx::fiber self;    // the body's continuation while it is suspended
    ctx::fiber caller;  // the resumer's continuation while the body runs
    bool running = false;
    bool finished = false;
};

Coroutine::Coroutine(std::function<void()> body, size_t stack_size) : impl_(std::make_unique<Impl>()) {
    impl_->body = std::move(body);
    // The fiber keeps the plain pointer, which stays valid because Impl lives on the heap as long
    // as the Coroutine does.
    Impl* impl = impl_.get();
    impl_->self = ctx::fiber(std::allocator_arg, ctx::protected_fixedsize_stack(stack_size),
                             [impl](ctx::fiber&& caller) {
                                 impl->caller = std::move(caller);
                                 impl->body();
                                 impl->finished = true;
                                 return std::move(impl->caller);
                             });
}

// Destroying a fiber that has started but not finished unwinds its stack.
Coroutine::~Coroutine() = default;

void Coroutine::resume() {
    impl_->running = true;
    impl_->self = std::move(impl_->self).resume();
    impl_->running = false;
}

void Coroutine::yield() { impl_->caller = std::move(impl_->caller).resume(); }

bool Coroutine::running() const { return impl_->running; }
bool Coroutine::finished() const { return impl_->finished; }

// Rethrowing is how the type inside an exception_ptr is found; the exception is caught again here
// and goes no further.
bool coroutine_unwinding(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const ctx::detail::forced_unwind&) {
        return true;
    } catch (...) {
        return false;
    }
}
