#include "runtime/video/scanline_workers.h"

#include "runtime/core/cpu_relax.h"

#include <algorithm>
#include <chrono>
#include <system_error>

namespace {

// How long a thread looks for the next job, or for the end of its own, before
// it sleeps: a frame posts its passes back to back, and waking a sleeping
// thread costs tens of microseconds, more than a short pass's share.
constexpr auto kSpin = std::chrono::microseconds(50);

// Waits up to kSpin, without the lock, for value to change from seen.
bool spin_for_change(const std::atomic<u32>& value, u32 seen) {
    const auto until = std::chrono::steady_clock::now() + kSpin;
    for (;;) {
        for (int i = 0; i < 32; ++i) {
            if (value.load(std::memory_order_relaxed) != seen) return true;
            cpu_relax();
        }
        if (std::chrono::steady_clock::now() >= until) return false;
    }
}

} // namespace

ScanlineWorkers::ScanlineWorkers(unsigned requested)
    : ScanlineWorkers(requested, std::thread::hardware_concurrency()) {}

ScanlineWorkers::ScanlineWorkers(unsigned requested, unsigned hardware_threads) {
    const unsigned participants =
        hardware_threads == 0 ? 1 : std::min(std::max(requested, 1u), hardware_threads);
    threads.reserve(participants - 1);
    for (unsigned i = 1; i < participants; ++i) {
        try {
            threads.emplace_back([this] { worker(); });
        } catch (const std::system_error&) {
            break; // a smaller pool still does the whole job
        }
    }
}

ScanlineWorkers::~ScanlineWorkers() {
    const std::thread::id self = std::this_thread::get_id();
    bool on_worker = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        stop = true;
        posts.fetch_add(1, std::memory_order_relaxed);
        for (const std::thread& t : threads)
            on_worker = on_worker || t.get_id() == self;
        if (on_worker) {
            // The process is exiting from inside one of our chunks.
            abandoned = true;
            done.notify_all();
        }
    }
    work.notify_all();
    for (std::thread& t : threads) {
        if (t.get_id() == self) {
            t.detach();
        } else {
            t.join();
        }
    }
    // A job still being drawn by its poster would lock the mutex after we destroy
    // it; wait for it to leave, unless the exit came from inside that very job.
    std::unique_lock<std::mutex> lock(mutex);
    done.wait(lock, [&] { return !posting || poster == self; });
}

void ScanlineWorkers::post(int n, const void* job_context, Function job_function) {
    if (n <= 0) return;
    std::unique_lock<std::mutex> lock(mutex);
    const int participants = worker_threads() + 1;
    rows = n;
    next = 0;
    remaining = n;
    chunk = (n + 4 * participants - 1) / (4 * participants);
    context = job_context;
    function = job_function;
    posting = true;
    poster = std::this_thread::get_id();
    const u32 end_seen = ends.load(std::memory_order_relaxed);
    posts.fetch_add(1, std::memory_order_relaxed);
    work.notify_all();
    draw_available(lock);
    if (remaining != 0 && !abandoned) {
        lock.unlock();
        spin_for_change(ends, end_seen);
        lock.lock();
    }
    done.wait(lock, [this] { return remaining == 0 || abandoned; });
    posting = false;
    function = nullptr;
    context = nullptr;
    if (stop) done.notify_all(); // the destructor may be waiting for this job
}

void ScanlineWorkers::draw_available(std::unique_lock<std::mutex>& held) {
    while (next < rows) {
        const int first = next;
        const int end = std::min(next + chunk, rows);
        next = end;
        const Function f = function;
        const void* c = context;
        held.unlock();
        f(c, first, end);
        held.lock();
        remaining -= end - first;
        // notify_all: besides the poster, a destructor may be waiting on done.
        if (remaining == 0) {
            ends.fetch_add(1, std::memory_order_relaxed);
            done.notify_all();
        }
    }
}

void ScanlineWorkers::worker() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        if (stop) return;
        if (next < rows) {
            draw_available(lock);
            continue;
        }
        const u32 seen = posts.load(std::memory_order_relaxed);
        lock.unlock();
        const bool changed = spin_for_change(posts, seen);
        lock.lock();
        if (changed || stop || next < rows) continue;
        work.wait(lock);
    }
}
