/*
 * Checks how settings text becomes key and gamepad bindings, and when low-lag input applies. The
 * names tests read one setting at a time and look at both the codes and the logged notes. The
 * binding tests build whole maps from a Settings object and find Saturn buttons by position or by
 * mask, such as 0x0400 for the setting "a". Keyboard bindings live in host state that
 * bind_keyboard and host_rebind rebuild, while bind_gamepad returns a separate map for each pad
 * model.
 */
#include <gtest/gtest.h>

#include <SDL3/SDL_gamepad.h>
#include <SDL3/SDL_scancode.h>
#include "runtime/host/bindings.h"
#include "runtime/host/settings_host.h"

namespace {

using Codes = std::vector<i32>;

// The codes a setting gives, and the notes logged while reading it.
template <class Parse>
std::pair<Codes, std::string> listed(const Settings& s, const std::string& section, const char* key, Parse parse) {
    // Capturing has to start before names runs, as the notes go to stderr while it reads the
    // setting.
    testing::internal::CaptureStderr();
    Codes codes = names(s, section, key, parse);
    return {codes, testing::internal::GetCapturedStderr()};
}

TEST(BindingNames, keyboard_names_and_the_fallback_to_the_default) {
    struct Case {
        const char* value;
        Codes expected;
        const char* note;  // null: none
    };
    // Empty entries and spaces around a name are skipped, but a tab counts as part of the name.
    // One unknown name discards the whole list: "Q, Zed" gives the default Z, not Q. An empty
    // value is a valid choice that binds nothing and logs nothing.
    const Case cases[] = {
        {"Z, Q", {SDL_SCANCODE_Z, SDL_SCANCODE_Q}, nullptr},
        {"Comma", {SDL_SCANCODE_COMMA}, nullptr},
        {" Z ,, Q ,", {SDL_SCANCODE_Z, SDL_SCANCODE_Q}, nullptr},
        {"Return, F5, Up", {SDL_SCANCODE_RETURN, SDL_SCANCODE_F5, SDL_SCANCODE_UP}, nullptr},
        {"", {}, nullptr},
        {"Zed", {SDL_SCANCODE_Z}, "settings: [keyboard] a: no Zed, so its default"},
        {"Q, Zed", {SDL_SCANCODE_Z}, "settings: [keyboard] a: no Zed, so its default"},
        {"Z,\tQ", {SDL_SCANCODE_Z}, "settings: [keyboard] a: no \tQ, so its default"},
    };
    for (const Case& c : cases) {
        Settings s;
        s.set("keyboard", "a", c.value);
        auto [codes, notes] = listed(s, "keyboard", "a", keyboard_code);
        EXPECT_EQ(codes, c.expected) << c.value;
        if (c.note) {
            // The note is searched for within the output, while a good value must log nothing at
            // all.
            EXPECT_NE(notes.find(c.note), std::string::npos) << c.value << ": " << notes;
        } else {
            EXPECT_EQ(notes, "") << c.value;
        }
    }
}

TEST(BindingNames, gamepad_names_with_triggers_and_a_models_fallback_to_the_built_in_default) {
    struct Case {
        const char* section;
        const char* value;
        Codes expected;
        const char* note;
    };
    // Triggers are axes in SDL, so they get codes of their own beside the button codes. "Comma" is
    // a key name and means nothing on a pad.
    const Case cases[] = {
        {"gamepad", "a, dpup", {SDL_GAMEPAD_BUTTON_SOUTH, SDL_GAMEPAD_BUTTON_DPAD_UP}, nullptr},
        {"gamepad", "lefttrigger, righttrigger", {kLeftTriggerCode, kRightTriggerCode}, nullptr},
        {"gamepad", "Comma", {SDL_GAMEPAD_BUTTON_WEST}, "settings: [gamepad] a: no Comma, so its default"},
        {"gamepad 0300ab", "trigger", {SDL_GAMEPAD_BUTTON_WEST}, "settings: [gamepad 0300ab] a: no trigger, so its default"},
    };
    for (const Case& c : cases) {
        Settings s;
        s.set("gamepad", "a", "y");  // the built-in default wins over this in a fallback
        // In the plain [gamepad] rows this replaces the "y" above. Only the model's row keeps
        // both, and its fallback gives the west button rather than the "y" of [gamepad].
        s.set(c.section, "a", c.value);
        auto [codes, notes] = listed(s, c.section, "a", gamepad_code);
        EXPECT_EQ(codes, c.expected) << c.value;
        if (c.note) {
            EXPECT_NE(notes.find(c.note), std::string::npos) << c.value << ": " << notes;
        } else {
            EXPECT_EQ(notes, "") << c.value;
        }
    }
}

TEST(KeyboardBindings, defaults_follow_the_saturn_order_with_the_five_shortcuts) {
    bind_keyboard(Settings());
    const auto& map = host_keyboard_map();
    // One entry per bound key, in a fixed order the indexes below rely on.
    ASSERT_EQ(map.size(), 13u);
    EXPECT_EQ(map[0].scancode, u32(SDL_SCANCODE_UP));
    EXPECT_EQ(map[0].mask, 0x1000);
    EXPECT_EQ(map[4].scancode, u32(SDL_SCANCODE_RETURN));
    EXPECT_EQ(map[5].scancode, u32(SDL_SCANCODE_Z));
    EXPECT_EQ(map[5].mask, 0x0400);
    // The lists are in shortcut order; the tests below use 0 for save_state, 1 for load_state and
    // 4 for practise.
    EXPECT_EQ(host_keyboard_shortcuts(), (ShortcutLists{Codes{SDL_SCANCODE_F5}, Codes{SDL_SCANCODE_F8},
                                                        Codes{SDL_SCANCODE_F6}, Codes{SDL_SCANCODE_F7},
                                                        Codes{SDL_SCANCODE_F2}}));
}

TEST(KeyboardBindings, several_keys_press_one_button_and_a_button_key_fires_no_shortcut) {
    Settings s;
    s.set("keyboard", "a", "Z, Q");
    s.set("keyboard", "l", "L");
    // Z already presses a Saturn button, so it is struck from the shortcut and only F9 is left.
    s.set("keyboard", "save_state", "Z, F9");
    bind_keyboard(s);
    int a_keys = 0;
    for (const KeyBinding& b : host_keyboard_map())
        if (b.mask == 0x0400) a_keys++;
    EXPECT_EQ(a_keys, 2);
    EXPECT_EQ(host_keyboard_shortcuts()[0], Codes{SDL_SCANCODE_F9});
}

TEST(GamepadBindings, defaults_bind_triggers_as_axes_and_thresholds_in_axis_units) {
    PadMap map = bind_gamepad(Settings(), "0300ab");
    ASSERT_EQ(map.bindings.size(), 13u);
    EXPECT_EQ(map.bindings[5].button, SDL_GAMEPAD_BUTTON_WEST);
    EXPECT_EQ(map.bindings[5].mask, 0x0400);
    // A trigger binding holds -1 as its button and names its axis instead.
    EXPECT_EQ(map.bindings[9].button, -1);
    EXPECT_EQ(map.bindings[9].axis, SDL_GAMEPAD_AXIS_LEFT_TRIGGER);
    EXPECT_EQ(map.bindings[9].mask, 0x0020);
    EXPECT_EQ(map.bindings[10].axis, SDL_GAMEPAD_AXIS_RIGHT_TRIGGER);
    EXPECT_EQ(map.shortcuts, (ShortcutLists{Codes{}, Codes{}, Codes{}, Codes{}, Codes{SDL_GAMEPAD_BUTTON_RIGHT_STICK}}));
    // Thresholds are percentages of 32767 with the fraction cut off; 50 percent gives 16383.
    EXPECT_EQ(map.stick_threshold, 16383);
    EXPECT_EQ(map.trigger_threshold, 16383);
}

TEST(GamepadBindings, a_shortcut_never_takes_a_button_or_trigger_that_presses_a_saturn_button) {
    Settings s;
    s.set("gamepad", "practise", "a");
    // The left trigger is bound by default, so just the back button survives. The right trigger in
    // the next line would be struck too, had "z" not moved to guide.
    s.set("gamepad", "save_state", "lefttrigger, back");
    s.set("gamepad", "load_state", "righttrigger");
    s.set("gamepad", "z", "guide");
    s.set("gamepad", "stick", "95");
    s.set("gamepad", "trigger", "0");
    PadMap map = bind_gamepad(s, "0300ab");
    EXPECT_EQ(map.shortcuts[4], Codes{}) << "the A button presses the Saturn B only";
    EXPECT_EQ(map.shortcuts[0], Codes{SDL_GAMEPAD_BUTTON_BACK});
    EXPECT_EQ(map.shortcuts[1], Codes{kRightTriggerCode}) << "the right trigger is free once z moved";
    // 95 * 32767 / 100 = 31128.65, cut to 31128.
    EXPECT_EQ(map.stick_threshold, 31128);
    EXPECT_EQ(map.trigger_threshold, 0);
}

TEST(GamepadBindings, a_model_with_its_own_section_uses_it_and_others_use_gamepad) {
    Settings s;
    s.set("gamepad 0300ab", "a", "b");
    s.set("gamepad 0300ab", "stick", "20");
    // A model's section starts as a copy of [gamepad] when it is first set. Emptying "up"
    // afterwards therefore reaches the other model only: 12 bindings there, still 13 here.
    s.set("gamepad", "up", "");
    PadMap own = bind_gamepad(s, "0300ab");
    PadMap other = bind_gamepad(s, "0500cd");
    auto a_button = [](const PadMap& m) {
        for (const PadBinding& b : m.bindings)
            if (b.mask == 0x0400) return b.button;
        // -2 for no such binding, because -1 already marks a trigger.
        return -2;
    };
    EXPECT_EQ(a_button(own), SDL_GAMEPAD_BUTTON_EAST);
    EXPECT_EQ(a_button(other), SDL_GAMEPAD_BUTTON_WEST);
    EXPECT_EQ(own.stick_threshold, 20 * 32767 / 100);
    EXPECT_EQ(other.stick_threshold, 16383);
    EXPECT_EQ(own.bindings.size(), 13u) << "created before [gamepad] up was emptied";
    EXPECT_EQ(other.bindings.size(), 12u) << "an empty value binds nothing";
}

TEST(GamepadBindings, host_rebind_rebuilds_the_keyboard_and_reaches_the_open_pads) {
    // Static so that the lambda can count without a capture; it is zeroed by hand because it
    // outlives a single run of the test.
    static int pads_rebound;
    pads_rebound = 0;
    host_set_pad_rebind([] { pads_rebound++; });
    host_settings_start("-");
    host_settings().set("keyboard", "up", "I");
    host_rebind();
    EXPECT_EQ(pads_rebound, 1);
    EXPECT_EQ(host_keyboard_map().front().scancode, u32(SDL_SCANCODE_I));
    // The hook is global, so it is taken out again before other tests call host_rebind.
    host_set_pad_rebind(nullptr);
}

TEST(LowLag, combat_input_only_offline_without_multitaps_and_in_combat) {
    struct Case {
        bool early_sprites;
        i32 sync, multitap;
        u8 sub_mode;
        bool expected;
    };
    // The first row is the only one that passes, and each other row changes a single input of it.
    // A sync of 0 already counts as online; offline is -1.
    const Case cases[] = {
        {true, -1, 0, 2, true},  {false, -1, 0, 2, false}, {true, 0, 0, 2, false},
        {true, -1, 1, 2, false}, {true, -1, 2, 2, false},  {true, -1, 0, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(low_lag_combat(c.early_sprites, c.sync, c.multitap, c.sub_mode), c.expected)
            << c.early_sprites << " " << c.sync << " " << c.multitap << " " << int(c.sub_mode);
}

}  // namespace
