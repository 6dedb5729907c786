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
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

class ScanlineWorkers {
  public:
    // Starts min(requested, hardware threads) - 1 workers (none on a machine
    // reporting 0 or 1 hardware threads).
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
    void draw_available(std::unique_lock<std::mutex>& held);
    void worker();

    std::vector<std::thread> threads;
    std::mutex mutex;
    std::condition_variable work;
    std::condition_variable done;
    i32 rows = 0;
    i32 next = 0;
    i32 remaining = 0;
    i32 chunk = 0;
    // Counted under the mutex, read without it by threads that look for a
    // change a short while before they sleep on a condition.
    std::atomic<u32> posts{0}; // jobs posted, and the destructor's stop
    std::atomic<u32> ends{0};  // jobs whose last chunk is done
    bool stop = false;
    const void* context = nullptr;
    Function function = nullptr;
    // The destructor waits for a job in flight, so that the mutex outlives it.
    bool posting = false;
    std::thread::id poster;
    // Set when the process exits from inside a chunk on a worker: that chunk
    // never finishes, so the poster must not wait for it.
    bool abandoned = false;
};
