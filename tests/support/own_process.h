// For a test of something a process does only once (a driver SDL keeps, hooks
// attached for good): the body runs in a fresh copy of the test program, a
// death test's, so the test passes run again, after any other, or shuffled.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

// The copy ends at once after the body, its verdict in its exit status: what
// the program keeps for its whole run (SDL's, a dialog's thread) is not torn
// down, nor reported as leaked, in a copy that ran one test.
template <class Body> void in_own_process(Body body) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            body();
            std::fflush(stdout);
            std::fflush(stderr);
            std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}
