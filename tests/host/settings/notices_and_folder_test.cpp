/*
 * Checks the queue of on-screen notices and the choice of the user's data folder. Notices take
 * their time from the value passed to notice_shown, so the tests step through made-up nanosecond
 * times without waiting. The queue outlives a test, so each notice test drains it first and counts
 * from the time that returns. The folder test changes the process environment and puts it back at
 * the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include "runtime/host/notices.h"
#include "runtime/core/data_dir.h"

namespace {

// Leaves the queue empty; returns a time after the last notice ended.
u64 drain(u64 now) {
    while (notice_shown(now)) now += kNoticeNs;
    return now;
}

TEST(Notices, notices_queued_together_follow_each_other_four_seconds_apart) {
    u64 t = drain(1'000'000'000);
    host_notify("One", "first");
    host_notify("Two", "second\nline");
    host_notify("Three", "third");
    struct Step {
        u64 at;
        const char* title;  // null: nothing shown
    };
    // A notice's time starts when it is first asked for, and its end is exclusive. Three is first
    // seen 5 ns late, at t + 2 * kNoticeNs + 5, so it lasts until t + 3 * kNoticeNs + 5.
    const Step steps[] = {
        {t, "One"},
        {t + kNoticeNs - 1, "One"},
        {t + kNoticeNs, "Two"},
        {t + 2 * kNoticeNs - 1, "Two"},
        {t + 2 * kNoticeNs + 5, "Three"},
        {t + 3 * kNoticeNs + 4, "Three"},
        {t + 3 * kNoticeNs + 5, nullptr},
    };
    for (const Step& s : steps) {
        const Notice* n = notice_shown(s.at);
        if (!s.title) {
            EXPECT_EQ(n, nullptr) << s.at - t;
            continue;
        }
        ASSERT_NE(n, nullptr) << s.at - t;
        EXPECT_EQ(n->title, s.title) << s.at - t;
    }
}

TEST(Notices, a_notice_queued_while_nothing_is_drawn_gets_its_full_time) {
    u64 t = drain(50'000'000'000);
    std::string text = "Check write access to the settings file.";
    host_notify("Window mode could not be saved", text.c_str());
    // The notice must hold its own copy, since the caller's string changes before the first look.
    text.assign("changed after queueing");
    // A hundred notice lengths pass without a look, and none of them counts against the notice.
    u64 resumed = t + 100 * kNoticeNs;
    const Notice* n = notice_shown(resumed);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->text, "Check write access to the settings file.");
    EXPECT_NE(notice_shown(resumed + kNoticeNs - 1), nullptr);
    EXPECT_EQ(notice_shown(resumed + kNoticeNs), nullptr);
}

TEST(UserDataFolder, follows_the_platform_convention) {
    auto get = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    // Unset and empty are separate cases, so a missing value removes the variable instead of
    // storing an empty one.
    auto put = [](const char* name, const std::optional<std::string>& v) {
        if (v)
            setenv(name, v->c_str(), 1);
        else
            unsetenv(name);
    };
    const std::optional<std::string> home = get("HOME"), xdg = get("XDG_DATA_HOME");
    struct Case {
        std::optional<std::string> home, xdg;
        const char* expected;
    };
#if defined(__APPLE__)
    const Case cases[] = {
        {"/Users/p", std::nullopt, "/Users/p/Library/Application Support"},
        {"/Users/p", "/x/data", "/Users/p/Library/Application Support"},
        {std::nullopt, std::nullopt, ""},
        {"", std::nullopt, ""},
    };
#else
    // XDG_DATA_HOME counts only as an absolute path. An empty or relative one falls back to HOME,
    // and with no usable HOME either the result is empty.
    const Case cases[] = {
        {"/home/p", std::nullopt, "/home/p/.local/share"},
        {"/home/p", "/x/data", "/x/data"},
        {"/home/p", "", "/home/p/.local/share"},
        {"/home/p", "relative/data", "/home/p/.local/share"},
        {std::nullopt, "/x/data", "/x/data"},
        {std::nullopt, std::nullopt, ""},
        {"", std::nullopt, ""},
    };
#endif
    for (const Case& c : cases) {
        put("HOME", c.home);
        put("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(sat_data_dir(), c.expected) << c.home.value_or("(unset)") << " " << c.xdg.value_or("(unset)");
    }
    put("HOME", home);
    put("XDG_DATA_HOME", xdg);
}

}  // namespace
