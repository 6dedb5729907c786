/*
 * Checks the setup's settings model by putting an INI text in a temporary folder, reading it into
 * setup::Preferences, setting values, saving, and comparing the whole file byte for byte. The
 * model reads the file when it is built, while a save merges the pending changes into the text on
 * disk at that moment, so a test can change the file between the two. Failed saves arrive as
 * std::runtime_error and are told apart by their message. The last tests cover the whole-file
 * writer, the trimming and the strict reading of online switches on their own.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/core/files/files.h"
#include "runtime/host/settings/settings.h"
#include "setup/preferences/preferences.h"
#include "tests/support/held_temporary.h"

namespace fs = std::filesystem;

namespace {

// One call of Preferences::set. An empty section stands for the lines before the first header.
struct Edit {
    const char* section;
    const char* key;
    const char* value;
};

// GoogleTest builds a new fixture object for each test, so every test gets its own folder and
// starts without a settings file.
class PreferencesTest : public testing::Test {
  protected:
    fs::path dir;
    fs::path file;

    void SetUp() override {
        // mkdtemp overwrites the X characters in place, so this has to be a writable array and not
        // a pointer to a literal.
        char name[] = "/tmp/setup-preferences-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
        file = dir / "settings.ini";
    }
    void TearDown() override {
        // The overload taking an error code does not throw on a failed removal, so clean-up
        // trouble cannot fail a test that passed.
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes it, so
    // the text is on disk when put returns. Binary mode keeps "\r\n" and NUL bytes as given.
    void put(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    // A missing or empty file both give "", so a test that must tell them apart has to ask the
    // file system.
    std::string slurp() {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A model of the file as it stands takes the edits and saves them; the
    // file's new text.
    std::string save_edits(const std::vector<Edit>& edits) {
        setup::Preferences p(file);
        for (const Edit& e : edits)
            p.set(e.section, e.key, e.value);
        p.save();
        // A successful save uses up the pending changes, and the model goes on answering with the
        // new values. The loop below asks for each edit's own value, so a list that names one key
        // twice with different values could not pass.
        EXPECT_TRUE(p.changes.empty());
        for (const Edit& e : edits)
            EXPECT_EQ(p.get(e.section, e.key, "?"), e.value);
        return slurp();
    }
    // Gives the message of a failed save, or the marker "(saved)" when nothing was thrown. Another
    // type of exception passes through and fails the test.
    std::string save_error(setup::Preferences& p) {
        try {
            p.save();
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "(saved)";
    }
};


// Each case runs on a fresh model. An edited line is written anew as "key = value" with a plain
// line feed, whatever its old spacing: "vsync =  off \r\n" becomes "vsync = on\n", while the
// "\r\n" lines around it stay. A new section is written as an empty line, its header and its keys,
// so from no file at all the result starts with "\n[display]\n".
TEST_F(PreferencesTest, saving_merges_the_edits_into_the_file_as_it_stands) {
    struct Case {
        const char* what;
        std::optional<std::string> before; // none: no file
        std::vector<Edit> edits;
        std::string after;
    } cases[] = {
        {"no file: each new section after an empty line",
         std::nullopt,
         {{"display", "vsync", "on"}},
         "\n[display]\nvsync = on\n"},
        {"a changed key in place, a new key closes its section after the comment",
         "[display]\nvsync=off\n; note\n",
         {{"display", "vsync", "adaptive"}, {"display", "crt_filter", "royale"}},
         "[display]\nvsync = adaptive\n; note\ncrt_filter = royale\n"},
        {"a new key goes before the next header, after the blank lines closing its section",
         "[display]\nvsync = off\n\n[audio]\nvolume = 50\n",
         {{"display", "rank_hud", "graph"}},
         "[display]\nvsync = off\n\nrank_hud = graph\n[audio]\nvolume = 50\n"},
        {"new sections at the end in byte order of their names",
         "[game]\nlanguage = japanese\n",
         {{"online", "leaderboards", "true"}, {"audio", "volume", "70"}},
         "[game]\nlanguage = japanese\n\n[audio]\nvolume = 70\n\n[online]\nleaderboards = true\n"},
        {"untouched lines byte for byte, a last line without a line feed gets one",
         "; mine\r\n  [display]  \r\nvsync =  off \r\n\tcustom   =   x  \r\n# end",
         {{"display", "vsync", "on"}},
         "; mine\r\n  [display]  \r\nvsync = on\n\tcustom   =   x  \r\n# end\n"},
        {"keys before the first header belong to the unnamed section",
         "top = 1\n[game]\ntop = 2\n",
         {{"", "top", "9"}},
         "top = 9\n[game]\ntop = 2\n"},
        {"'[ a ]' is the section ' a ', not 'a'",
         "[ a ]\nx = 1\n",
         {{"a", "x", "2"}},
         "[ a ]\nx = 1\n\n[a]\nx = 2\n"},
        {"'[]' is no header: its keys stay in the section before",
         "[game]\n[]\nx = 1\n",
         {{"game", "x", "2"}},
         "[game]\n[]\nx = 2\n"},
        {"an empty file", "", {{"audio", "volume", "85"}}, "\n[audio]\nvolume = 85\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ignored;
        // The file of the previous case has to go, or a case without a before text would merge
        // into it instead of starting with no file.
        fs::remove(file, ignored);
        if (c.before) put(*c.before);
        EXPECT_EQ(save_edits(c.edits), c.after);
    }
}

// Both readers, the setup's and the game's, take a key's last line and merge a
// section given twice, so that is where an edit has to land.
TEST_F(PreferencesTest, an_edit_lands_where_both_readers_read_it) {
    // In the case with two [display] copies, vsync stands only in the first and is rewritten
    // there, while crt_filter is new and goes to the end of the second, after "; next" and before
    // [game]. One save can thus touch both copies.
    struct Case {
        const char* what;
        std::string before;
        std::vector<Edit> edits;
        std::string after;
    } cases[] = {
        {"a key given twice: its last line",
         "[display]\nvsync = on\nvsync = adaptive\n",
         {{"display", "vsync", "off"}},
         "[display]\nvsync = on\nvsync = off\n"},
        {"three times, the last with a carriage return",
         "[display]\nvsync = on\nvsync=off\n  vsync = adaptive \r\n",
         {{"display", "vsync", "on"}},
         "[display]\nvsync = on\nvsync=off\nvsync = on\n"},
        {"a section given twice: the key in the later copy",
         "[display]\nvsync = on\n[audio]\nvolume = 5\n[display]\nvsync = adaptive\n",
         {{"display", "vsync", "off"}},
         "[display]\nvsync = on\n[audio]\nvolume = 5\n[display]\nvsync = off\n"},
        {"a key only in the earlier copy is edited there",
         "[display]\nvsync = on\n[audio]\n[display]\nreflex = off\n",
         {{"display", "vsync", "adaptive"}},
         "[display]\nvsync = adaptive\n[audio]\n[display]\nreflex = off\n"},
        {"a new key closes the later copy",
         "[display]\nvsync = on\n[audio]\nvolume = 5\n[display]\nreflex = off\n\n; next\n[game]\n",
         {{"display", "crt_filter", "royale"}, {"display", "vsync", "off"}},
         "[display]\nvsync = off\n[audio]\nvolume = 5\n[display]\nreflex = off\n\n; next\n"
         "crt_filter = royale\n[game]\n"},
        {"a commented copy after the key is not read, so it is not the one written",
         "[display]\nvsync = on\n; vsync = adaptive\n",
         {{"display", "vsync", "off"}},
         "[display]\nvsync = off\n; vsync = adaptive\n"},
        {"each section's own last line for the same key",
         "[display]\nreflex = on\n[audio]\nreflex = 1\nreflex = 2\n[display]\nreflex = off\n",
         {{"display", "reflex", "boost"}, {"audio", "reflex", "3"}},
         "[display]\nreflex = on\n[audio]\nreflex = 1\nreflex = 3\n[display]\nreflex = boost\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(c.before);
        std::string text = save_edits(c.edits);
        EXPECT_EQ(text, c.after);
        // The saved text is read back twice from scratch, by a new setup model from disk and by
        // the game's Settings from the string. Comparing the text alone would not show that both
        // readers pick the edited line.
        setup::Preferences again(file);
        Settings game;
        std::vector<std::string> problems;
        game.read(text, problems);
        for (const Edit& e : c.edits) {
            EXPECT_EQ(again.get(e.section, e.key, "?"), e.value);
            // Settings is asked about display keys only. The one audio edit in the table, reflex =
            // 3, is checked through the setup's model.
            if (std::string(e.section) == "display") {
                EXPECT_EQ(game.get(e.section, e.key), e.value);
            }
        }
    }
}

// The pages set every field they show on each save; one the player left
// alone must not undo what a running game saved since the page was read.
TEST_F(PreferencesTest, setting_the_value_already_held_is_no_edit) {
    put("[display]\nvsync = off\n");
    setup::Preferences p(file);
    // The model read "off" before this write puts "on" in the file. Setting "off" equals the value
    // the model holds, so it leaves no pending change, and the later save of crt_filter keeps the
    // "on" it finds on disk.
    put("[display]\nvsync = on\n");
    p.set("display", "vsync", "off");
    EXPECT_TRUE(p.changes.empty());
    p.set("display", "crt_filter", "royale");
    p.save();
    EXPECT_EQ(slurp(), "[display]\nvsync = on\ncrt_filter = royale\n");
}

// A line is split at its first equals sign, so "a = b = c" gives the key a the value "b = c", and
// "=5" gives 5 to the empty key. Section names keep their inner spaces and their case. "[]" opens
// no section, so after = 2 lands in " a ", the last one opened.
TEST_F(PreferencesTest, reading_takes_trimmed_keys_and_values_and_skips_the_rest) {
    put("top = level\n"
        "[audio]\n"
        "  volume   =   85  \n"
        "=5\n"
        "# x = 1\n"
        "; y = 1\n"
        "no equals sign\n"
        "a = b = c\n"
        "empty =\n"
        "[ a ]\n"
        "inner = 1\n"
        "[]\n"
        "after = 2\n"
        "[Case]\n"
        "Key = upper\n");
    setup::Preferences p(file);
    struct Case {
        const char* section;
        const char* key;
        const char* expected; // with the fallback "fallback"
    } cases[] = {
        {"", "top", "level"},        {"audio", "volume", "85"},    {"audio", "", "5"},
        {"audio", "x", "fallback"},  {"audio", "# x", "fallback"}, {"audio", "y", "fallback"},
        {"audio", "a", "b = c"},     {"audio", "empty", ""},       {" a ", "inner", "1"},
        {"a", "inner", "fallback"},  {" a ", "after", "2"},        {"Case", "Key", "upper"},
        {"case", "Key", "fallback"}, {"Case", "key", "fallback"},  {"missing", "x", "fallback"},
    };
    // The fallback differs from each value in the text, so "empty =" giving "" is told apart from
    // a key that is absent.
    for (const Case& c : cases)
        EXPECT_EQ(p.get(c.section, c.key, "fallback"), c.expected) << "[" << c.section << "] " << c.key;
    // The line "[]" must not leave an entry under its own text either.
    EXPECT_EQ(p.values.count("[]"), 0u);
}

TEST_F(PreferencesTest, a_file_that_exists_but_cannot_be_read_is_never_replaced) {
    // The length is given because a string built from the bare literal would end at the first NUL,
    // after 21 characters. The 24 are 10 for the header line, 11 for the vsync line and 3 NUL
    // bytes.
    const std::string damaged("[display]\nvsync = on\n\0\0\0", 24);
    put(damaged);
    setup::Preferences p(file);
    EXPECT_EQ(p.get("display", "vsync", "fallback"), "fallback") << "an unreadable file gives an empty model";
    // The model is empty here, so saving it over the file would lose the player's other settings.
    // The save has to refuse instead, and the edit stays pending.
    p.set("audio", "volume", "40");
    EXPECT_EQ(save_error(p),
              "Could not read your settings file, so it was left as it is. Check that settings.ini "
              "can be opened and try again.");
    EXPECT_EQ(slurp(), damaged);
    EXPECT_FALSE(p.changes.empty());

    // A folder under the file's name also exists without being readable as text. Here any error
    // will do, as long as the folder is still there afterwards.
    fs::remove(file);
    fs::create_directory(file);
    setup::Preferences folder(file);
    folder.set("audio", "volume", "40");
    EXPECT_NE(save_error(folder), "(saved)");
    EXPECT_TRUE(fs::is_directory(file));
}

TEST_F(PreferencesTest, a_failed_save_keeps_its_edits_for_the_next_one) {
    put("[audio]\nvolume = 10\n");
    setup::Preferences p(file);
    p.set("audio", "volume", "20");
    // Another program saving at this moment holds the temporary file.
    HeldTemporary busy(file_temporary(file.string()));
    // The save cannot get its temporary file, so the settings file keeps its old text while the
    // model still answers 20.
    EXPECT_EQ(save_error(p),
              "Could not update your settings. Close any other copy of the game and try again.");
    EXPECT_EQ(slurp(), "[audio]\nvolume = 10\n");
    EXPECT_EQ(p.get("audio", "volume", ""), "20");
    busy.let_go();
    // No set call comes between the two saves, so the 20 written now can come only from the change
    // kept by the failed one.
    p.save();
    EXPECT_EQ(slurp(), "[audio]\nvolume = 20\n");
}

TEST_F(PreferencesTest, whole_file_writes_report_which_step_failed) {
    // A first write that succeeds leaves the whole text in place and no temporary file beside it.
    // It also makes the regular file that the first failing case below uses as if it were a
    // folder.
    setup::write_settings_file(dir / "setup-complete", "1\n");
    std::ifstream in(dir / "setup-complete", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "1\n");
    EXPECT_FALSE(fs::exists(file_temporary((dir / "setup-complete").string())));

    // The two targets stop the write at different steps. Under setup-complete, a regular file, no
    // temporary file can be created, and the message names the folder and the system's reason. For
    // a-folder the temporary file can be written beside it, but a file cannot be renamed over a
    // folder.
    struct Case {
        const char* what;
        fs::path target;
        std::string message;
    } cases[] = {
        // The folder it could not write in, and why.
        {"no folder can hold the file", dir / "setup-complete" / "settings.ini",
         "Could not save your choices. Check the available storage and try again. (in " +
             (dir / "setup-complete").string() + ": Not a directory)"},
        {"the target cannot be replaced", dir / "a-folder",
         "Could not update your settings. Close any other copy of the game and try again."},
    };
    fs::create_directory(dir / "a-folder");
    fs::create_directory(dir / "a-folder" / "inside");
    for (const Case& c : cases) {
        // This marker stays if the write throws nothing, so an unexpected success shows up as a
        // wrong message.
        std::string message = "(written)";
        try {
            setup::write_settings_file(c.target, "x = 1\n");
        } catch (const std::runtime_error& e) {
            message = e.what();
        }
        EXPECT_EQ(message, c.message) << c.what;
        EXPECT_FALSE(fs::exists(file_temporary(c.target.string()))) << c.what;
    }
    // The failed replacement must leave the folder and what it holds in place.
    EXPECT_TRUE(fs::is_directory(dir / "a-folder" / "inside"));
}

// Spaces between words stay. Vertical tab, form feed and the two-byte UTF-8 no-break space are not
// trimmed, which a test through a locale's idea of white space could get wrong.
TEST_F(PreferencesTest, trim_removes_only_spaces_tabs_and_line_ends) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {" \t\r\n a b \n\r\t ", "a b"}, {" \t\r\n", ""}, {"", ""}, {"\v x \f", "\v x \f"},
        {"\xC2\xA0x", "\xC2\xA0x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(setup::trim(c.in), c.out) << c.in;
}

// The key is looked up in the [online] section, and anything other than "true" in lower case
// counts as off, including 1 and a key that is not there.
TEST_F(PreferencesTest, an_online_switch_is_on_only_for_the_exact_word) {
    put("[online]\na = true\nb = TRUE\nc = 1\nd = True\n");
    setup::Preferences p(file);
    EXPECT_TRUE(p.online_enabled("a"));
    for (const char* key : {"b", "c", "d", "missing"})
        EXPECT_FALSE(p.online_enabled(key)) << key;
}

} // namespace
