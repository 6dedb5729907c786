#include "runtime/video/scanline_workers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Rows each thread of a job ran, for checking coverage and chunking.
struct Record {
    std::mutex mutex;
    std::vector<std::pair<int, int>> ranges;
    std::vector<std::thread::id> threads;

    void add(int first, int end) {
        std::lock_guard<std::mutex> lock(mutex);
        ranges.emplace_back(first, end);
        threads.push_back(std::this_thread::get_id());
    }
};

// A one-shot gate that a row function can wait on.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;

    void release() {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        changed.notify_all();
    }
    bool wait_for(std::chrono::milliseconds limit) {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, limit, [&] { return open; });
    }
};

TEST(ScanlineWorkers, worker_count_follows_request_hardware_threads_and_limit) {
    struct Case {
        unsigned requested, hardware, limit;
        int workers;
    };
    const Case cases[] = {
        {4, 8, 0, 3}, {12, 8, 0, 7}, {12, 15, 0, 11}, {4, 2, 0, 1},   {4, 1, 0, 0},
        {4, 0, 0, 0}, {1, 8, 0, 0},  {0, 8, 0, 0},    {12, 15, 1, 0}, {12, 15, 4, 3},
        {4, 8, 6, 3}, {4, 2, 3, 1},  {12, 0, 4, 0},
    };
    struct Restore {
        ~Restore() { g_pool_limit = 0; }
    } restore;
    for (const Case& c : cases) {
        g_pool_limit = c.limit;
        ScanlineWorkers pool(c.requested, c.hardware);
        EXPECT_EQ(pool.worker_threads(), c.workers)
            << "request " << c.requested << " on " << c.hardware << ", limit " << c.limit;
    }
}

TEST(ScanlineWorkers, every_row_runs_exactly_once) {
    ScanlineWorkers pool(12, 12);
    for (const int n : {1, 2, 3, 17, 100, 1000, 4097}) {
        std::vector<std::atomic<int>> hits(n);
        pool.render(n, [&](int first, int end) {
            for (int y = first; y < end; ++y)
                hits[y].fetch_add(1);
        });
        for (int y = 0; y < n; ++y)
            ASSERT_EQ(hits[y].load(), 1) << "row " << y << " of " << n;
    }
}

// A thread still leaving one job must take nothing from the next: a big job
// followed at once by a small one is where it would draw rows past the end.
TEST(ScanlineWorkers, back_to_back_jobs_draw_only_their_own_rows) {
    ScanlineWorkers pool(12, 12);
    static constexpr int kSizes[] = {4097, 3, 1000, 2, 250, 1, 48, 47};
    for (int round = 0; round < 200; ++round) {
        for (const int n : kSizes) {
            std::vector<std::atomic<int>> hits(n);
            std::atomic<int> outside{0};
            pool.render(n, [&](int first, int end) {
                if (first < 0 || end > n || first >= end) {
                    outside.fetch_add(1);
                    return;
                }
                for (int y = first; y < end; ++y)
                    hits[y].fetch_add(1);
            });
            ASSERT_EQ(outside.load(), 0) << "a chunk outside a job of " << n << " rows";
            for (int y = 0; y < n; ++y)
                ASSERT_EQ(hits[y].load(), 1) << "row " << y << " of " << n << " in round " << round;
        }
    }
}

TEST(ScanlineWorkers, hundred_rows_on_four_participants_go_in_chunks_of_seven) {
    ScanlineWorkers pool(4, 4);
    ASSERT_EQ(pool.worker_threads(), 3);
    Record record;
    pool.render(100, [&](int first, int end) { record.add(first, end); });
    std::sort(record.ranges.begin(), record.ranges.end());
    ASSERT_EQ(record.ranges.size(), 15u);
    for (size_t i = 0; i + 1 < record.ranges.size(); ++i) {
        EXPECT_EQ(record.ranges[i], std::make_pair(static_cast<int>(7 * i), static_cast<int>(7 * i + 7)));
    }
    EXPECT_EQ(record.ranges.back(), std::make_pair(98, 100));
}

TEST(ScanlineWorkers, without_workers_the_caller_runs_the_whole_job) {
    ScanlineWorkers pool(4, 1);
    ASSERT_EQ(pool.worker_threads(), 0);
    Record record;
    pool.render(10, [&](int first, int end) { record.add(first, end); });
    int rows = 0;
    for (const auto& [first, end] : record.ranges)
        rows += end - first;
    EXPECT_EQ(rows, 10);
    for (const std::thread::id id : record.threads)
        EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(ScanlineWorkers, workers_draw_chunks_alongside_the_caller) {
    // Every participant's first chunk waits until all four are inside at once,
    // which only a pool whose workers really take chunks can reach.
    ScanlineWorkers pool(4, 4);
    std::mutex mutex;
    std::condition_variable all_in;
    int inside = 0;
    bool met = true;
    pool.render(16, [&](int, int) {
        std::unique_lock<std::mutex> lock(mutex);
        if (++inside == 4) all_in.notify_all();
        if (!all_in.wait_for(lock, 10s, [&] { return inside >= 4; })) met = false;
    });
    EXPECT_TRUE(met);
}

TEST(ScanlineWorkers, consecutive_jobs_of_any_size_all_complete) {
    ScanlineWorkers pool(12, 12);
    std::atomic<long> total{0};
    long expected = 0;
    for (int job = 0; job < 2000; ++job) {
        const int n = 1 + (job * 37) % 300;
        expected += n;
        pool.render(n, [&](int first, int end) { total.fetch_add(end - first); });
    }
    EXPECT_EQ(total.load(), expected);
}

TEST(ScanlineWorkers, idle_pools_shut_down_promptly) {
    // Shared with the thread, which a hung shutdown leaves running after the test.
    struct Run {
        Gate done;
        std::atomic<int> rows{0};
    };
    auto run = std::make_shared<Run>();
    std::thread([run] {
        for (int i = 0; i < 50; ++i) {
            ScanlineWorkers pool(12, 12);
            if (i % 2) pool.render(64, [&](int first, int end) { run->rows.fetch_add(end - first); });
        }
        run->done.release();
    }).detach();
    ASSERT_TRUE(run->done.wait_for(30s)) << "a pool, idle or after a job, never finished shutting down";
    EXPECT_EQ(run->rows.load(), 25 * 64);
}

TEST(ScanlineWorkers, destruction_waits_for_a_job_still_being_drawn) {
    auto pool = std::make_unique<ScanlineWorkers>(4, 4);
    Gate started, release;
    std::atomic<int> rows{0};
    std::thread poster([&] {
        pool->render(40, [&](int first, int end) {
            if (first == 0) { // the poster always takes the first chunk
                started.release();
                release.wait_for(30s);
            }
            rows.fetch_add(end - first);
        });
    });
    ASSERT_TRUE(started.wait_for(30s));
    std::atomic<bool> destroyed{false};
    std::thread destroyer([&] {
        pool.reset();
        destroyed = true;
    });
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(destroyed.load()) << "the pool went away under a band in flight";
    release.release();
    poster.join();
    destroyer.join();
    EXPECT_TRUE(destroyed.load());
    EXPECT_EQ(rows.load(), 40);
}

// Process exit from inside a row function runs the static pool's destructor on
// the very thread that is drawing; it must neither hang nor crash. The alarm
// turns a hang into a failure.
TEST(ScanlineWorkersDeathTest, exit_from_a_row_on_the_posting_thread_ends_cleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            alarm(300);
            static ScanlineWorkers pool(4, 4);
            pool.render(64, [](int first, int) {
                if (first == 0) std::exit(3);
            });
        },
        ::testing::ExitedWithCode(3), "");
}

TEST(ScanlineWorkersDeathTest, exit_from_a_row_on_a_worker_ends_cleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            alarm(300);
            static ScanlineWorkers pool(4, 4);
            static std::atomic<bool> exiting{false};
            const std::thread::id poster = std::this_thread::get_id();
            pool.render(64, [poster](int, int) {
                if (std::this_thread::get_id() != poster) {
                    if (!exiting.exchange(true)) std::exit(4);
                    return;
                }
                // Hold the poster back until a worker has taken a chunk.
                while (!exiting)
                    std::this_thread::sleep_for(1ms);
            });
            // The poster is let go; give the exit on the worker time to finish.
            std::this_thread::sleep_for(60s);
        },
        ::testing::ExitedWithCode(4), "");
}

} // namespace

namespace {

// The spin budget halves after spins that missed down to none, and comes
// back after spins that paid or sleeps shorter than a full spin.
TEST(SpinBudget, shrinks_after_misses_and_grows_back_after_short_waits) {
    SpinBudget b;
    EXPECT_EQ(b.ns(), SpinBudget::kFull);
    for (int i = 0; i < 5; i++)
        b.spun(false);
    EXPECT_EQ(b.ns(), SpinBudget::kFull >> 5);
    b.spun(false);
    EXPECT_EQ(b.ns(), 0) << "below the least worth spinning, none";
    b.slept(2 * SpinBudget::kFull);
    EXPECT_EQ(b.ns(), 0) << "a long sleep: spinning would not have paid";
    b.slept(SpinBudget::kFull / 4);
    EXPECT_EQ(b.ns(), SpinBudget::kLeast);
    for (int i = 0; i < 10; i++)
        b.spun(true);
    EXPECT_EQ(b.ns(), SpinBudget::kFull) << "never past a full spin";
}

TEST(SpinBudget, a_pool_is_crowded_when_fewer_threads_are_free_than_it_has) {
    struct Case {
        int participants;
        double others_busy;
        unsigned hardware;
        bool crowded;
    };
    const Case cases[] = {
        {8, 0.0, 15, false}, {8, 7.0, 15, false}, {8, 7.5, 15, true},
        {8, 15.0, 15, true}, {1, 0.0, 1, false},  {2, 0.0, 1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pool_crowded(c.participants, c.others_busy, c.hardware), c.crowded)
            << c.participants << " " << c.others_busy << " " << c.hardware;
}

// Other processes' busy threads are seen; this process's own are not.
TEST(SpinBudget, machine_load_counts_other_processes_only) {
    MachineLoad load;
    const auto now = [] {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    EXPECT_EQ(load.others_busy(now()), 0.0);
    // Busy here for a while: our own time, left out of the figure.
    const auto until = std::chrono::steady_clock::now() + 300ms;
    volatile u64 x = 0;
    while (std::chrono::steady_clock::now() < until)
        x = x + 1;
    const double figure = load.others_busy(now());
    EXPECT_GE(figure, 0.0);
    EXPECT_LE(figure, double(std::thread::hardware_concurrency()) + 0.5);
    EXPECT_EQ(load.others_busy(now()), figure) << "the figure holds for the interval";
}

// A pool that sleeps at once (every spin missed) still runs every row.
TEST(SpinBudget, a_pool_whose_waits_sleep_at_once_still_finishes_every_job) {
    ScanlineWorkers pool(4, 4);
    for (int job = 0; job < 200; job++) {
        std::atomic<int> rows{0};
        pool.render(64, [&](int first, int end) { rows += end - first; });
        ASSERT_EQ(rows.load(), 64);
        if (job % 10 == 0) std::this_thread::sleep_for(1ms); // waits that miss
    }
}

} // namespace
