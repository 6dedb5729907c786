/*
 * Checks how settings text turns into a Settings model and how a model is merged back into text
 * that already exists. Text enters through read, which collects a message for a refused line and
 * goes on; set then alters values, and write_over returns the given text with changed lines
 * rewritten and missing ones put in. A fresh Settings answers with the defaults, so a case gives
 * just the old text and the difference. settings_upgrade is apart from this path: it maps text to
 * text without a model. The round-trip tests join both directions by reading the written text into
 * a second model and comparing all values.
 */
#include <gtest/gtest.h>

#include <functional>
#include "runtime/host/settings/settings.h"
#include "runtime/host/settings/settings_keys.h"

namespace {

TEST(SettingsText, default_text_reads_without_problems_and_writes_back_unchanged) {
    std::string_view text = Settings::default_text();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.find('\r'), std::string_view::npos);
    EXPECT_NE(text.find("\nsave_state =\nload_state =\n"), std::string_view::npos) << "empty defaults have no blank";

    Settings model;
    std::vector<std::string> problems;
    model.read(text, problems);
    // front() on an empty vector would be undefined, but the streamed message is evaluated just
    // when the expectation fails, and then there is at least one problem.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(model.values, settings_defaults().values);
    EXPECT_EQ(model.order, settings_defaults().order);
    // With no value changed, write_over must give back its input byte for byte. The upgrade must
    // do the same, which also means that the default text does not contain the old block that
    // settings_upgrade replaces.
    EXPECT_EQ(model.write_over(text), text);
    EXPECT_EQ(settings_upgrade(text), text);
}

TEST(SettingsText, defaults_hold_every_section_in_file_order) {
    const Settings& d = settings_defaults();
    std::vector<std::string> sections;
    for (const auto& [name, keys] : d.values) sections.push_back(name);
    // The section names come out in alphabetical order, as values is walked. The keys below follow
    // the model's own key order instead: arcade_coin stands before a.
    EXPECT_EQ(sections, (std::vector<std::string>{"audio", "display", "game", "gamepad", "keyboard", "launcher",
                                                  "online", "touch"}));
    std::vector<std::string> pad = d.keys("gamepad");
    // An ASSERT, because front(), back() and pad[5] below need a filled list.
    ASSERT_EQ(pad.size(), 21u);
    EXPECT_EQ(pad.front(), "arcade_coin");
    EXPECT_EQ(pad[5], "practise");
    EXPECT_EQ(pad.back(), "trigger");
    EXPECT_EQ(d.keys("keyboard").size(), 18u);
    EXPECT_EQ(d.get("display", "scale"), "3");
    EXPECT_EQ(d.get("gamepad", "save_state"), "");
    EXPECT_EQ(d.number("audio", "volume"), 100);
    EXPECT_TRUE(d.flag("display", "early_sprites"));
    EXPECT_FALSE(d.flag("display", "fullscreen"));
}

TEST(SettingsText, every_default_value_passes_its_own_rules) {
    for (const auto& [section, keys] : settings_defaults().values) {
        for (const auto& [key, value] : keys) {
            // Both lookups take the key without its section, so a key name used in two sections
            // has one rule. They give null for a key without a word list or a range, and such a
            // key is not checked here.
            if (const SettingChoice* c = settings_choice(key)) {
                bool listed = false;
                // The word list may hold null entries, and comparing a string with a null pointer
                // is undefined, so word is tested first.
                for (const char* word : c->words) listed = listed || (word && value == word);
                EXPECT_TRUE(listed) << key;
            }
            if (const SettingRange* r = settings_range(key)) {
                // std::stoi throws when the text does not start with a number, so an empty default
                // for a key with a range fails the test as well.
                int n = std::stoi(value);
                EXPECT_TRUE(n >= r->lowest && n <= r->highest) << key;
            }
        }
    }
}

// Follows one pad model section through its life: absent, it answers with the values and keys of
// [gamepad]; the first set creates it as a full copy; after that the two change separately.
TEST(SettingsText, a_pad_model_section_falls_back_to_gamepad_until_set) {
    Settings s;
    const std::string guid = "gamepad 03000000de280000ff11000001000000";
    EXPECT_EQ(Settings::kind_of(guid), "gamepad");
    // The kind is cut at the blank after "gamepad". Without that blank the name is a different
    // section and comes back whole.
    EXPECT_EQ(Settings::kind_of("gamepadx"), "gamepadx");
    EXPECT_FALSE(s.has_section(guid));
    EXPECT_EQ(s.get(guid, "a"), "x");
    EXPECT_EQ(s.keys(guid), s.keys("gamepad"));

    s.set(guid, "a", "y");
    EXPECT_TRUE(s.has_section(guid));
    EXPECT_EQ(s.get(guid, "a"), "y");
    EXPECT_EQ(s.get(guid, "b"), "a") << "copied from [gamepad] when created";
    EXPECT_EQ(s.get("gamepad", "a"), "x");
    // The copy was made when b was still a, so the new y in [gamepad] must not show through.
    s.set("gamepad", "b", "y");
    EXPECT_EQ(s.get(guid, "b"), "a") << "then changed on its own";

    s.set("display", "no_such_key", "1");
    EXPECT_EQ(s.keys("display"), settings_defaults().keys("display")) << "set never extends the key order";
    // An unknown section gives an empty string, just as a key with an empty value does, so get
    // alone cannot tell them apart.
    EXPECT_EQ(s.get("nowhere", "a"), "");
}

TEST(SettingsText, number_reads_leading_digits_as_atoi_does) {
    Settings s;
    struct Case {
        const char* value;
        int expected;
    };
    const Case cases[] = {{"42", 42}, {"7x", 7}, {"", 0}, {"x7", 0}, {"-3", -3}, {"99999999999", 2147483647}};
    for (const Case& c : cases) {
        // set does not apply the checks that read makes: "x7" and "-3" are refused for scale in a
        // file but are stored here. number must therefore cope with any text: no leading digits
        // give 0, and a number too large for int stops at the largest int instead of wrapping
        // round.
        s.set("display", "scale", c.value);
        EXPECT_EQ(s.number("display", "scale"), c.expected) << c.value;
    }
}

TEST(SettingsText, trim_removes_only_blanks_tabs_and_line_ends) {
    EXPECT_EQ(trim(" \t a b \r\n"), "a b");
    // isspace would count the vertical tab and the form feed as blanks too, so a trim built on it
    // would fail here.
    EXPECT_EQ(trim("\v a\f"), "\v a\f");
    EXPECT_EQ(trim(" \r\n\t"), "");
}

// One line of a file read into a fresh model: what it sets and what it refuses.
TEST(SettingsRead, lines_are_checked_in_order_and_refusals_keep_the_default) {
    // section and key name the setting looked up after the read. Where the text sets nothing
    // valid, this is a setting that must still have its default, such as display scale at 3 for
    // the [setup] case.
    struct Case {
        const char* name;
        const char* text;
        const char* section;
        const char* key;
        const char* expected;
        // Compared as a whole list, so the wording, the order and the number of messages all
        // count.
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {"no blanks around the equals sign", "[display]\nscale=4\n", "display", "scale", "4", {}},
        {"a value keeps its inner bytes", "[keyboard]\na =  Z,  Q \n", "keyboard", "a", "Z,  Q", {}},
        {"an empty value", "[gamepad]\npractise =\n", "gamepad", "practise", "", {}},
        {"header without its bracket", "[display\nscale = 5\n", "display", "scale", "5", {}},
        {"header text is trimmed", "[ display ]junk\nscale = 6\n", "display", "scale", "6", {}},
        {"crlf line ends", "[display]\r\nscale = 7\r\nvsync = on\r\n", "display", "vsync", "on", {}},
        {"the later of two lines", "[audio]\nvolume = 10\nvolume = 0\n", "audio", "volume", "0", {}},
        {"highest scale", "[display]\nscale = 8\n", "display", "scale", "8", {}},
        {"a word of the table", "[game]\nlanguage = english\n", "game", "language", "english", {}},
        {"a line starting with equals", "[display]\n= 4\n", "display", "scale", "3",
         {"settings line 2: not key = value"}},
        {"no equals sign", "[display]\nscale\n", "display", "scale", "3", {"settings line 2: not key = value"}},
        {"a boolean given another word", "[display]\nfullscreen = yes\n", "display", "fullscreen", "false",
         {"settings line 2: fullscreen is true or false"}},
        {"a boolean in capitals", "[display]\nfullscreen = True\n", "display", "fullscreen", "false",
         {"settings line 2: fullscreen is true or false"}},
        {"an unknown word", "[display]\nvsync = sometimes\n", "display", "vsync", "off",
         {"settings line 2: no vsync sometimes"}},
        {"words are case-sensitive", "[display]\nrank_hud = Both\n", "display", "rank_hud", "off",
         {"settings line 2: no rank_hud Both"}},
        {"scale 0", "[display]\nscale = 0\n", "display", "scale", "3",
         {"settings line 2: scale is a number from 1 to 8"}},
        {"scale 3x", "[display]\nscale = 3x\n", "display", "scale", "3",
         {"settings line 2: scale is a number from 1 to 8"}},
        {"scale 9", "[display]\nscale = 9\n", "display", "scale", "3",
         {"settings line 2: scale is a number from 1 to 8"}},
        {"an empty number", "[display]\nscale =\n", "display", "scale", "3",
         {"settings line 2: scale is a number from 1 to 8"}},
        {"stick 4", "[gamepad]\nstick = 4\n", "gamepad", "stick", "50",
         {"settings line 2: stick is a number from 5 to 95"}},
        {"size held to its range in [touch]", "[touch]\nsize = 201\n", "touch", "size", "100",
         {"settings line 2: size is a number from 50 to 200"}},
        {"style held to its words in [touch]", "[touch]\nstyle = eastern\n", "touch", "style", "western",
         {"settings line 2: no style eastern"}},
        {"a capitalised section", "[Display]\nscale = 4\nvsync = on\n", "display", "scale", "3",
         {"settings line 2: no section [Display]", "settings line 3: no section [Display]"}},
        {"a key before any section", "scale = 4\n", "display", "scale", "3", {"settings line 1: no section []"}},
        {"an unknown key", "[display]\nzoom = 2\n", "display", "scale", "3",
         {"settings line 2: no setting zoom in [display]"}},
        {"the setup program's own section", "[setup]\nsource = x\n", "display", "scale", "3",
         {"settings line 2: no section [setup]"}},
        {"line numbers count blank and comment lines", "; c\n\n# c\n[audio]\r\n\r\nvolume = 101\n", "audio",
         "volume", "100", {"settings line 6: volume is a number from 0 to 100"}},
        {"volume 0 and volume 100", "[audio]\nvolume = 0\n[audio]\nvolume = 100\n", "audio", "volume", "100", {}},
        // A binding may be any word, "false" too; it does not make the key a flag.
        {"a binding set to false and then to a button", "[gamepad]\nb = false\n[gamepad]\nb = x\n", "gamepad", "b",
         "x", {}},
    };
    for (const Case& c : cases) {
        // A new model for each case, since a value left by an earlier one could pass for a kept
        // default.
        Settings s;
        std::vector<std::string> problems;
        s.read(c.text, problems);
        EXPECT_EQ(s.get(c.section, c.key), c.expected) << c.name;
        EXPECT_EQ(problems, c.problems) << c.name;
        EXPECT_EQ(s.order, settings_defaults().order) << c.name << ": read never changes the key order";
    }
}

// The order of the sections matters here: a = y is read before [gamepad abc], so the copy holds y
// and not the default x. The rules of [gamepad] then apply to the pad model's lines, while the
// messages give the full section name.
TEST(SettingsRead, a_pad_model_section_is_created_from_gamepad_and_checked_as_one) {
    Settings s;
    std::vector<std::string> problems;
    s.read("[gamepad]\na = y\n[gamepad abc]\nstick = 40\ntrigger = 2\nhat = 1\n", problems);
    EXPECT_TRUE(s.has_section("gamepad abc"));
    EXPECT_EQ(s.get("gamepad abc", "stick"), "40");
    // 2 is below the lowest value of 5, so the line is refused and the copy keeps the 50 it took
    // from [gamepad].
    EXPECT_EQ(s.get("gamepad abc", "trigger"), "50");
    EXPECT_EQ(s.get("gamepad abc", "a"), "y") << "a copy of [gamepad] as read so far";
    EXPECT_EQ(s.keys("gamepad abc"), s.keys("gamepad"));
    EXPECT_EQ(problems, (std::vector<std::string>{"settings line 5: trigger is a number from 5 to 95",
                                                  "settings line 6: no setting hat in [gamepad abc]"}));
}

// A file read into a model, the model changed, and the file text written over.
TEST(SettingsWrite, only_changed_and_missing_lines_are_written) {
    using Change = std::function<void(Settings&)>;
    // old_text is used twice: it is read into the model before change runs, and then handed to
    // write_over as the text to merge into. expected is the complete result, so untouched bytes
    // are checked too.
    struct Case {
        const char* name;
        std::string old_text;
        Change change;
        std::string expected;
    };
    // Must match the header spelled out in the expected text below.
    const std::string guid = "gamepad 0300abcd";
    // A line is rewritten when its value differs from the model's, not when its spacing does: "
    // scale=4 " stays while the model holds 4, and becomes "scale = 5" once it holds 5. A setting
    // without a line is added when it differs from its default, or, for a pad model, from
    // [gamepad]. Emptying an existing line gives "save_state =", but an added empty setting is
    // written with a blank after the equals sign.
    const Case cases[] = {
        {"unchanged lines are kept byte for byte", "[display]\n  scale=4 \t\n", [](Settings&) {},
         "[display]\n  scale=4 \t\n"},
        {"a changed line is rewritten with blanks", "[display]\nscale=4\n",
         [](Settings& s) { s.set("display", "scale", "5"); }, "[display]\nscale = 5\n"},
        {"an emptied value leaves no blank", "[gamepad]\nsave_state = back\n",
         [](Settings& s) { s.set("gamepad", "save_state", ""); }, "[gamepad]\nsave_state =\n"},
        {"a default without a line is not added", "[display]\nvsync = off\n", [](Settings&) {},
         "[display]\nvsync = off\n"},
        {"a change goes after the section's last key line", "[display]\nvsync = off\n\n; audio\n[audio]\n",
         [](Settings& s) { s.set("display", "scale", "2"); },
         "[display]\nvsync = off\nscale = 2\n\n; audio\n[audio]\n"},
        {"additions follow the key order", "[display]\n",
         [](Settings& s) {
             // scale is set first, yet vsync is written first: additions follow the model's key
             // order, not the order of the calls.
             s.set("display", "scale", "2");
             s.set("display", "vsync", "on");
         },
         "[display]\nvsync = on\nscale = 2\n"},
        {"an empty addition keeps its blank", "[gamepad]\nstick = 50\n",
         [](Settings& s) { s.set("gamepad", "practise", ""); }, "[gamepad]\nstick = 50\npractise = \n"},
        {"a section missing from the file goes to the end", "; mine\n[audio]\nvolume = 100",
         [](Settings& s) {
             // Missing sections are appended in the order of their names, so [display] comes
             // before [touch] although touch was set first. The old text has no final newline; one
             // is supplied before the blank line that separates the new section.
             s.set("touch", "size", "150");
             s.set("display", "scale", "4");
         },
         "; mine\n[audio]\nvolume = 100\n\n[display]\nscale = 4\n\n[touch]\nsize = 150\n"},
        {"a pad model equal to [gamepad] is not written", "[gamepad]\n",
         [guid](Settings& s) { s.set(guid, "a", "x"); }, "[gamepad]\n"},
        {"a pad model lists only what differs from [gamepad]", "[gamepad]\na = y\n",
         [guid](Settings& s) {
             // a equals the y that was read for [gamepad] and gets no line. stick differs from the
             // 50 there and does. Leaving a out loses nothing, because [gamepad] comes first in
             // the file and a later read copies its y.
             s.set(guid, "a", "y");
             s.set(guid, "stick", "30");
         },
         "[gamepad]\na = y\n\n[gamepad 0300abcd]\nstick = 30\n"},
        {"crlf stays on untouched lines only", "[display]\r\nvsync = off\r\nscale = 3\r\n",
         [](Settings& s) { s.set("display", "scale", "6"); }, "[display]\r\nvsync = off\r\nscale = 6\n"},
        {"unknown sections, keys and comments are kept", "[setup]\nsource = disc\n[display]\n# mine\nzoom = 2\n",
         [](Settings& s) { s.set("display", "scale", "2"); },
         "[setup]\nsource = disc\n[display]\n# mine\nzoom = 2\nscale = 2\n"},
        {"a header without its bracket", "[display\nscale = 3\n", [](Settings& s) { s.set("display", "scale", "1"); },
         "[display\nscale = 1\n"},
        {"a capitalised section is not the section", "[Display]\nscale = 4\n",
         [](Settings& s) { s.set("display", "scale", "5"); }, "[Display]\nscale = 4\n\n[display]\nscale = 5\n"},
        {"a key line without equals counts as the section's last line", "[display]\nbogus\n; next\n",
         [](Settings& s) { s.set("display", "scale", "2"); }, "[display]\nbogus\nscale = 2\n; next\n"},
        {"a section given twice takes additions after its last part", "[audio]\n[display]\nvsync = off\n[audio]\n;c\n",
         [](Settings& s) { s.set("audio", "volume", "5"); }, "[audio]\n[display]\nvsync = off\n[audio]\nvolume = 5\n;c\n"},
    };
    for (const Case& c : cases) {
        Settings s;
        std::vector<std::string> problems;
        // Some old texts hold lines that read refuses, such as zoom = 2 or a key under [Display].
        // The messages are not compared here; what counts is that write_over keeps those lines.
        s.read(c.old_text, problems);
        c.change(s);
        EXPECT_EQ(s.write_over(c.old_text), c.expected) << c.name;
    }
}

TEST(SettingsWrite, writing_over_the_result_changes_nothing_more) {
    Settings s;
    s.set("display", "scale", "5");
    // Creates a whole section in the model, of which just stick differs from [gamepad] and needs a
    // line.
    s.set("gamepad 01", "stick", "20");
    std::string once = s.write_over(Settings::default_text());
    EXPECT_EQ(s.write_over(once), once);
    Settings back;
    std::vector<std::string> problems;
    back.read(once, problems);
    EXPECT_TRUE(problems.empty());
    // Holds although the text lists just stick for [gamepad 01]: reading it back fills the other
    // keys from [gamepad], which stands earlier in the text.
    EXPECT_EQ(back.values, s.values);
}

TEST(SettingsUpgrade, only_the_first_old_gamepad_block_is_replaced) {
    const std::string old_block =
        "[gamepad]\nup = dpup\ndown = dpdown\nleft = dpleft\nright = dpright\nstart = start\na = a\nb = b\n"
        "c = rightshoulder\nx = x\ny = y\nz = leftshoulder\nl = lefttrigger\nr = righttrigger\n";
    const std::string new_block =
        "[gamepad]\nup = dpup\ndown = dpdown\nleft = dpleft\nright = dpright\nstart = start\na = x\nb = a\n"
        "c = b\nx = y\ny = lefttrigger\nz = righttrigger\nl = leftshoulder\nr = rightshoulder\n";
    // Both blocks have the same length, so a replacement does not shift the text after it. The
    // checks also catch a slip in the long literals above.
    ASSERT_EQ(old_block.size(), 170u);
    ASSERT_EQ(new_block.size(), 170u);
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    // One blank before the last newline is enough to stop the match, as the block is compared byte
    // for byte. A block the player has touched is left as it is.
    const std::string edited = old_block.substr(0, old_block.size() - 1) + " \n";
    const Case cases[] = {
        {"once", "; top\n" + old_block + "stick = 40\n", "; top\n" + new_block + "stick = 40\n"},
        {"twice", old_block + old_block, new_block + old_block},
        {"absent", "[gamepad]\na = b\n", "[gamepad]\na = b\n"},
        {"edited by hand", edited, edited},
    };
    for (const Case& c : cases) EXPECT_EQ(settings_upgrade(c.text), c.expected) << c.name;
}

}  // namespace

// A pad model's section may stand before [gamepad] (the player deleted [gamepad]
// and the program appended it at the end): a read of the written text must still
// give the pad model every value it had.
TEST(SettingsWrite, a_pad_model_before_gamepad_keeps_every_value_through_a_round_trip) {
    using Change = std::function<void(Settings&)>;
    struct Case {
        const char* name;
        std::string old_text;
        Change change;
    };
    const std::string guid = "gamepad 0300abcd";
    const Case cases[] = {
        {"a binding equal to the new [gamepad] one", "[gamepad 0300abcd]\nstick = 20\n",
         [guid](Settings& s) {
             // The written file has the pad model first and [gamepad] appended after it. On
             // reading, the pad model is copied while a is still the default x, and the later a =
             // y does not reach it. write_over must therefore write a = y for the pad model too,
             // even though it equals the [gamepad] value.
             s.set("gamepad", "a", "y");
             s.set(guid, "a", "y");
         }},
        {"a binding left at the default while [gamepad] moves", "[gamepad 0300abcd]\nstick = 20\n",
         [](Settings& s) { s.set("gamepad", "b", "x"); }},
        {"both sections in the file, the pad model first",
         "[gamepad 0300abcd]\nstick = 20\n[gamepad]\nc = a\n",
         [guid](Settings& s) {
             s.set("gamepad", "z", "y");
             s.set(guid, "z", "y");
             s.set(guid, "c", "b");
         }},        {"a pad model's binding read before [gamepad] sets the same key to false",
         "[gamepad 0300abcd]\nb = y\n[gamepad]\nb = false\n", [](Settings&) {}},
    };
    for (const Case& c : cases) {
        Settings s;
        std::vector<std::string> problems;
        // The same list also takes the messages of the second read, so the check below covers both
        // the old text and the written one.
        s.read(c.old_text, problems);
        c.change(s);
        std::string text = s.write_over(c.old_text);
        Settings back;
        back.read(text, problems);
        EXPECT_TRUE(problems.empty()) << c.name;
        EXPECT_EQ(back.values, s.values) << c.name << "\n" << text;
    }
}
