#include "runtime/video/scanline_workers.h"

#include "runtime/core/cpu_relax.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <unistd.h>

#include <cstdio>
#include <ctime>

namespace {

i64 steady_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Waits up to limit_ns, without the lock, for value to change from seen.
// A frame posts its passes back to back, and waking a sleeping thread costs
// tens of microseconds, more than a short pass's share.
bool spin_for_change(const std::atomic<u32>& value, u32 seen, i64 limit_ns) {
    const i64 until = steady_ns() + limit_ns;
    for (;;) {
        for (int i = 0; i < 32; ++i) {
            if (value.load(std::memory_order_relaxed) != seen) return true;
            cpu_relax();
        }
        if (steady_ns() >= until) return false;
    }
}

#if defined(__linux__)
// Busy clock ticks of all processors since boot (/proc/stat's first line), or
// false when it cannot be read.
bool busy_ticks_now(u64& ticks) {
    std::FILE* f = std::fopen("/proc/stat", "r");
    if (!f) return false;
    unsigned long long user = 0, nice = 0, system = 0, idle = 0, iowait = 0, irq = 0, softirq = 0, steal = 0;
    const int got = std::fscanf(f, "cpu %llu %llu %llu %llu %llu %llu %llu %llu", &user, &nice, &system,
                                &idle, &iowait, &irq, &softirq, &steal);
    std::fclose(f);
    if (got < 4) return false;
    ticks = user + nice + system + irq + softirq + steal;
    return true;
}
#endif

// Whether a cursor value at, of job tag with n rows, has rows left to take.
bool rows_left(u64 at, u32 tag, i32 n) {
    return u32(at >> 32) == tag && i32(u32(at)) < n;
}

} // namespace

double MachineLoad::others_busy(i64 now_ns) {
#if defined(__linux__)
    if (now_ns - sampled_at < kInterval) return figure;
    u64 ticks;
    timespec own;
    if (!busy_ticks_now(ticks) || clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &own) != 0) return figure = 0;
    const i64 own_now = i64(own.tv_sec) * 1'000'000'000 + own.tv_nsec;
    if (sampled_at != 0) {
        const double tick_ns = 1e9 / double(sysconf(_SC_CLK_TCK));
        const double others_ns = double(ticks - busy_ticks) * tick_ns - double(own_now - own_ns);
        figure = std::max(0.0, others_ns / double(now_ns - sampled_at));
    }
    sampled_at = now_ns;
    busy_ticks = ticks;
    own_ns = own_now;
    return figure;
#else
    (void)now_ns;
    return 0;
#endif
}

bool ScanlineWorkers::spin(std::unique_lock<std::mutex>& held, const std::atomic<u32>& value, u32 seen,
                           SpinBudget& budget) {
    const i64 limit = crowded.load(std::memory_order_relaxed) ? 0 : budget.ns();
    if (limit == 0) return value.load(std::memory_order_relaxed) != seen;
    held.unlock();
    const bool changed = spin_for_change(value, seen, limit);
    held.lock();
    budget.spun(changed);
    return changed;
}

template <class Ready>
void ScanlineWorkers::rest(std::unique_lock<std::mutex>& held, std::condition_variable& on,
                           SpinBudget& budget, Ready ready) {
    if (ready()) return;
    const i64 from = steady_ns();
    on.wait(held, ready);
    if (!crowded.load(std::memory_order_relaxed)) budget.slept(steady_ns() - from);
}

ScanlineWorkers::ScanlineWorkers(unsigned requested)
    : ScanlineWorkers(requested, std::thread::hardware_concurrency()) {}

ScanlineWorkers::ScanlineWorkers(unsigned requested, unsigned hardware_threads) : hardware(hardware_threads) {
    unsigned participants = hardware_threads == 0 ? 1 : std::min(std::max(requested, 1u), hardware_threads);
    if (g_pool_limit > 0) participants = std::min(participants, g_pool_limit);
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
            abandoned.store(true);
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
    const int participants = worker_threads() + 1;
    // Without workers the poster draws every chunk itself and never waits.
    if (participants > 1)
        crowded.store(pool_crowded(participants, load.others_busy(steady_ns()), hardware),
                      std::memory_order_relaxed);
    std::unique_lock<std::mutex> lock(mutex);
    job++;
    rows = n;
    chunk = (n + 4 * participants - 1) / (4 * participants);
    context = job_context;
    function = job_function;
    remaining.store(n, std::memory_order_relaxed);
    cursor.store(u64(job) << 32, std::memory_order_release);
    posting = true;
    poster = std::this_thread::get_id();
    const u32 end_seen = ends.load(std::memory_order_relaxed);
    posts.fetch_add(1, std::memory_order_relaxed);
    work.notify_all();
    draw_available(lock);
    // After an exit from inside a chunk, the job ends once every other chunk
    // in flight has: they still read the caller's function.
    const auto finished = [this] {
        return remaining.load(std::memory_order_acquire) == 0 ||
               (abandoned.load() && drawing.load() <= 1);
    };
    if (!finished()) spin(lock, ends, end_seen, end_wait);
    rest(lock, done, end_wait, finished);
    posting = false;
    function = nullptr;
    context = nullptr;
    if (stop) done.notify_all(); // the destructor may be waiting for this job
}

bool ScanlineWorkers::available() const {
    return rows_left(cursor.load(std::memory_order_relaxed), job, rows);
}

void ScanlineWorkers::draw_available(std::unique_lock<std::mutex>& held) {
    const u32 tag = job;
    const i32 n = rows, size = chunk;
    const Function f = function;
    const void* c = context;
    for (bool first_chunk = true;; first_chunk = false) {
        // Counted as drawing before it looks: once a chunk has exited the
        // process, the poster returns as soon as the chunks already taken are
        // done, and none starts after it has seen abandoned.
        drawing.fetch_add(1);
        u64 at = cursor.load(std::memory_order_relaxed);
        i32 first = 0, end = 0;
        while (!abandoned.load() && rows_left(at, tag, n)) {
            first = i32(u32(at));
            end = std::min(first + size, n);
            if (cursor.compare_exchange_weak(at, (at & ~u64(0xFFFF'FFFF)) | u32(end),
                                             std::memory_order_acquire, std::memory_order_relaxed))
                break;
            end = 0;
        }
        if (first_chunk) held.unlock();
        if (end == 0) {
            drawing.fetch_sub(1);
            if (abandoned.load()) {
                std::lock_guard<std::mutex> lock(mutex);
                done.notify_all();
            }
            break;
        }
        f(c, first, end);
        const bool last = remaining.fetch_sub(end - first, std::memory_order_acq_rel) == end - first;
        drawing.fetch_sub(1);
        // notify_all: besides the poster, a destructor may be waiting on done.
        if (last) ends.fetch_add(1, std::memory_order_relaxed);
        if (last || abandoned.load()) {
            std::lock_guard<std::mutex> lock(mutex);
            done.notify_all();
        }
    }
    held.lock();
}

void ScanlineWorkers::worker() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        if (stop) return;
        if (available()) {
            draw_available(lock);
            continue;
        }
        const u32 seen = posts.load(std::memory_order_relaxed);
        if (spin(lock, posts, seen, job_wait) || stop || available()) continue;
        rest(lock, work, job_wait, [&] { return posts.load(std::memory_order_relaxed) != seen; });
    }
}
