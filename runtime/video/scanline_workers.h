// A small pool of threads that runs a row function over the rows of a picture,
// with the calling thread working along.
//
//     ScanlineWorkers pool(4);
//     pool.render(height, [&](int first, int end) { draw_rows(first, end); });
//
// One thread posts at a time. Chunks may share work (the first to need it makes
// it), but a chunk may wait only for work another running chunk has already
// started. An exit from inside a chunk assumes no other chunk waits on that one.
#pragma once
#include "runtime/core/types.h"
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// How long a wait spins before it sleeps, learnt from the waits before it:
// a spin that saw no change halves the next, one that did doubles it, as does
// a sleep that ended sooner than a full spin would have (the spin would have
// paid). With none left the wait sleeps at once, and a short sleep brings the
// spinning back. All in nanoseconds, from 0 to kFull.
class SpinBudget {
  public:
    static constexpr i64 kFull = 50'000;
    static constexpr i64 kLeast = 1'000; // below this a spin is not worth starting

    i64 ns() const { return budget.load(std::memory_order_relaxed); }
    void spun(bool paid) { set(paid ? std::max(2 * ns(), kLeast) : ns() / 2); }
    void slept(i64 slept_ns) {
        if (slept_ns < kFull) set(std::max(2 * ns(), kLeast));
    }

  private:
    void set(i64 v) { budget.store(v < kLeast ? 0 : std::min(v, kFull), std::memory_order_relaxed); }
    std::atomic<i64> budget{kFull};
};

// Whether a pool of participants threads should not spin: the rest of the
// machine keeps busy so many of the hardware threads that fewer are free than
// the pool has, and a spinning thread would hold a core that a descheduled
// thread of the same job needs.
inline bool pool_crowded(int participants, double others_busy, unsigned hardware_threads) {
    return double(participants) > double(hardware_threads) - others_busy;
}

// The hardware threads that the rest of the machine (every process but this
// one) kept busy, averaged since the last call more than interval ago; the
// last figure in between, and 0 where the system does not tell.
class MachineLoad {
  public:
    double others_busy(i64 now_ns);

  private:
    static constexpr i64 kInterval = 100'000'000;
    i64 sampled_at = 0;
    u64 busy_ticks = 0; // all processes, in clock ticks
    i64 own_ns = 0;     // this process's CPU time
    double figure = 0;
};

// The most threads a pool made from now on takes part with, the caller
// included (0: as many as it asks for and the hardware has): only ever set by
// the benchmarks, which count instructions with every pool on its caller
// alone.
inline unsigned g_pool_limit = 0;

class ScanlineWorkers {
  public:
    // Starts min(requested, hardware threads, g_pool_limit where set) - 1
    // workers (none on a machine reporting 0 or 1 hardware threads).
    explicit ScanlineWorkers(unsigned requested);
    ScanlineWorkers(unsigned requested, unsigned hardware_threads);
    ~ScanlineWorkers();
    ScanlineWorkers(const ScanlineWorkers&) = delete;
    ScanlineWorkers& operator=(const ScanlineWorkers&) = delete;

    // Worker threads, not counting the caller.
    int worker_threads() const { return static_cast<int>(threads.size()); }

    // Runs f(first, end) over [0, n) in chunks; returns when every chunk is done.
    template <class F> void render(int n, const F& f) {
        post(n, &f,
             [](const void* context, int first, int end) { (*static_cast<const F*>(context))(first, end); });
    }

  private:
    using Function = void (*)(const void* context, int first, int end);

    void post(int n, const void* job_context, Function job_function);
    // Whether the job posted last has chunks left to take; under the mutex.
    bool available() const;
    // Draws chunks of the job posted last until none is left, taking the
    // first under the mutex (held again on return) and the rest without it.
    void draw_available(std::unique_lock<std::mutex>& held);
    void worker();
    // Waits without the lock (held again on return) for value to change
    // from seen, spinning while that pays; false when it did not change.
    bool spin(std::unique_lock<std::mutex>& held, const std::atomic<u32>& value, u32 seen,
              SpinBudget& budget);
    // Sleeps on a condition until ready, teaching budget what the sleep took.
    template <class Ready>
    void rest(std::unique_lock<std::mutex>& held, std::condition_variable& on, SpinBudget& budget,
              Ready ready);

    std::vector<std::thread> threads;
    std::mutex mutex;
    std::condition_variable work;
    std::condition_variable done;
    // The job posted last, set under the mutex: its number, size and function.
    u32 job = 0;
    i32 rows = 0;
    i32 chunk = 0;
    const void* context = nullptr;
    Function function = nullptr;
    // Chunks are taken and counted without the mutex. The cursor holds the
    // job's number in its upper half and its next row in the lower, so that a
    // thread still drawing the job before takes nothing from a new one.
    std::atomic<u64> cursor{0};
    std::atomic<i32> remaining{0}; // rows not yet drawn
    std::atomic<i32> drawing{0};   // chunks being drawn, or about to be taken
    // Read without the mutex by threads that look for a change a short while
    // before they sleep on a condition. Posts are counted under the mutex;
    // ends by the thread that draws a job's last chunk, before it notifies.
    std::atomic<u32> posts{0}; // jobs posted, and the destructor's stop
    std::atomic<u32> ends{0};  // jobs whose last chunk is done
    bool stop = false;
    // The destructor waits for a job in flight, so that the mutex outlives it.
    bool posting = false;
    std::thread::id poster;
    // Set when the process exits from inside a chunk on a worker: that chunk
    // never finishes, so the poster must not wait for it.
    std::atomic<bool> abandoned{false};
    // The workers' wait for a job and the poster's for its end learn apart:
    // the one is as long as the caller's work between jobs, the other as a job's
    // last chunk.
    SpinBudget job_wait, end_wait;
    MachineLoad load;
    unsigned hardware;                // hardware threads
    std::atomic<bool> crowded{false}; // set by the poster from load
};
