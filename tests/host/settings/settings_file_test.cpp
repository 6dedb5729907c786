/*
 * Checks how settings are loaded, upgraded and saved, on real files in a temporary folder. The
 * lower tests call settings_load and settings_store directly; the others go through
 * host_settings_start, which fills the one model behind host_settings(), and host_settings_save,
 * which writes it back. That model is shared by the whole process, so a test calls start before it
 * relies on the model's values. Many tests compare whole files byte for byte, because a save must
 * not disturb what the user wrote.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include "runtime/core/files/files.h"
#include "runtime/host/settings/settings_file.h"
#include "runtime/host/settings_host.h"
#include "tests/support/held_temporary.h"

namespace fs = std::filesystem;

namespace {

// The former default layout exactly as a file holds it. The upgrade tests look for this text being
// replaced by kNewBlock, so both must match the program's own text to the byte.
const std::string kOldBlock =
    "[gamepad]\nup = dpup\ndown = dpdown\nleft = dpleft\nright = dpright\nstart = start\na = a\nb = b\n"
    "c = rightshoulder\nx = x\ny = y\nz = leftshoulder\nl = lefttrigger\nr = righttrigger\n";
const std::string kNewBlock =
    "[gamepad]\nup = dpup\ndown = dpdown\nleft = dpleft\nright = dpright\nstart = start\na = x\nb = a\n"
    "c = b\nx = y\ny = lefttrigger\nz = righttrigger\nl = leftshoulder\nr = rightshoulder\n";

// Gives each test a fresh folder and a settings path in it. The file itself does not exist until a
// test or the code under test writes it.
class SettingsFileTest : public ::testing::Test {
protected:
    fs::path dir;
    fs::path file;

    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this has to be a writable array.
        char name[] = "/tmp/settings-test-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
        file = dir / "settings.ini";
    }
    void TearDown() override {
        // The error code overload keeps a failed clean-up from throwing out of the teardown.
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    // Binary mode keeps line endings and NUL bytes as they are. A file that cannot be opened reads
    // as empty text.
    static std::string slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void put(const fs::path& p, const std::string& text) {
        std::ofstream out(p, std::ios::binary);
        out << text;
    }
    // The notes that the start-up logs.
    std::string start(const std::string& option) {
        testing::internal::CaptureStderr();
        host_settings_start(option);
        return testing::internal::GetCapturedStderr();
    }
};

TEST_F(SettingsFileTest, store_creates_the_folders_and_leaves_no_new_file) {
    fs::path deep = dir / "a" / "b" / "settings.ini";
    ASSERT_TRUE(settings_store(deep.string(), "x = 1\n"));
    EXPECT_EQ(slurp(deep), "x = 1\n");
    EXPECT_FALSE(fs::exists(file_temporary(deep.string())));
    // The second store covers replacing a file that already exists, where the first had to make
    // both folders.
    ASSERT_TRUE(settings_store(deep.string(), "x = 2\n"));
    EXPECT_EQ(slurp(deep), "x = 2\n");
}

TEST_F(SettingsFileTest, a_failing_store_returns_false_and_leaves_the_file) {
    put(file, "mine\n");
    // A folder under the temporary's name blocks the save before the real file is touched. Other
    // tests use the same trick to force a failure.
    fs::create_directory(file_temporary(file.string()));
    EXPECT_FALSE(settings_store(file.string(), "theirs\n"));
    EXPECT_EQ(slurp(file), "mine\n");
    EXPECT_TRUE(fs::is_directory(file_temporary(file.string())))
        << "a folder is never taken for a stale file";
}

// A writer's temporary is a save in progress while the writer holds it, and a
// killed save's leftover the moment it holds it no more, however young.
TEST_F(SettingsFileTest, a_dead_writers_new_file_is_replaced_and_a_live_one_wins) {
    const std::string temp = file_temporary(file.string());
    put(file, "mine\n");

    // The optional lets reset() end the writer halfway through the test.
    std::optional<HeldTemporary> writer;
    writer.emplace(temp, "another program is writing this");
    EXPECT_FALSE(settings_store(file.string(), "theirs\n"));
    EXPECT_EQ(slurp(file), "mine\n");
    EXPECT_EQ(slurp(temp), "another program is writing this");

    writer.reset(); // killed: its file stays
    ASSERT_TRUE(fs::exists(temp));
    EXPECT_TRUE(settings_store(file.string(), "theirs\n"));
    EXPECT_EQ(slurp(file), "theirs\n");
    EXPECT_FALSE(fs::exists(temp));
}

// The folder of the settings file is the user's: a start and a save there
// remove a killed save's temporary and nothing of the user's, whether the
// file is named by a path or bare in the working folder.
TEST_F(SettingsFileTest, a_start_and_a_save_leave_the_users_files_beside_the_settings) {
    // These names look like leftovers of a save, and two are a settings file's own name with .new
    // added. Clean-up must therefore go by the exact form file_temporary gives, not by the ending.
    const char* users[] = {"notes.txt.new", "letter.new", "photo.jpg.new", "mine.ini.new",
                           "settings.ini.new"};
    for (const bool bare : {false, true}) {
        SCOPED_TRACE(bare ? "a bare settings.ini" : "--settings U/mine.ini");
        const fs::path folder = dir / (bare ? "working" : "U");
        const fs::path settings = folder / (bare ? "settings.ini" : "mine.ini");
        fs::create_directories(folder);
        for (const char* name : users) put(folder / name, std::string("mine: ") + name);
        // Nobody holds this temporary, so it counts as a killed save's even though it belongs to
        // another settings file in the folder.
        put(file_temporary((folder / "other.ini").string()), "a killed save");
        const fs::path was = fs::current_path();
        // A bare name is resolved against the working folder, so the start and the save must both
        // run inside it. The old folder is restored before the checks, which use full paths.
        fs::current_path(folder);
        start(bare ? "settings.ini" : settings.string());
        host_settings().set("display", "scale", "2");
        EXPECT_TRUE(host_settings_save());
        fs::current_path(was);
        for (const char* name : users)
            EXPECT_EQ(slurp(folder / name), std::string("mine: ") + name) << name;
        EXPECT_FALSE(fs::exists(file_temporary((folder / "other.ini").string())));
        EXPECT_NE(slurp(settings).find("scale = 2"), std::string::npos);
    }
}

TEST_F(SettingsFileTest, load_tells_missing_from_unreadable) {
    EXPECT_EQ(settings_load((dir / "none.ini").string()).status, SettingsFile::missing);
    // A missing parent folder counts as missing too, not as an error.
    EXPECT_EQ(settings_load((dir / "none" / "x.ini").string()).status, SettingsFile::missing);
    EXPECT_EQ(settings_load(dir.string()).status, SettingsFile::unreadable);
    // The length is given because a plain literal would end at the first NUL: 10 characters of
    // text and 3 NULs make 13.
    put(file, std::string("[display]\n\0\0\0", 13));
    EXPECT_EQ(settings_load(file.string()).status, SettingsFile::unreadable);
    put(file, "[display]\r\n");
    SettingsFile ok = settings_load(file.string());
    EXPECT_EQ(ok.status, SettingsFile::loaded);
    EXPECT_EQ(ok.text, "[display]\r\n");
}

// "--settings /dev/zero" or a FIFO once hung the start-up and grew its memory without end.
TEST_F(SettingsFileTest, special_and_oversized_files_are_unreadable_at_once) {
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // One byte over the limit: 4 << 20 is 4194304.
    put(dir / "huge.ini", std::string((4 << 20) + 1, '#'));
    struct Case {
        std::string path;
        std::string why;
    } cases[] = {
        {(dir / "fifo").string(), "it is not a regular file"},
        {"/dev/zero", "it is not a regular file"},
        {dir.string(), "it is a folder"},
        {(dir / "huge.ini").string(), "it is larger than 4194304 bytes"},
    };
    // A plain open of a FIFO for reading waits for a writer, and /dev/zero has no end, so both
    // must be refused by file type before reading.
    for (const Case& c : cases) {
        SettingsFile f = settings_load(c.path);
        EXPECT_EQ(f.status, SettingsFile::unreadable) << c.path;
        EXPECT_EQ(f.why, c.why) << c.path;
    }
}

TEST_F(SettingsFileTest, a_missing_file_is_created_with_the_defaults_in_the_user_data_folder) {
    const char* old_xdg = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer getenv returned. Afterwards old_xdg only
    // tells whether the variable was set.
    std::string saved = old_xdg ? old_xdg : "";
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    std::string notes = start("");
    if (old_xdg)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");

    fs::path expected = dir / "vessner" / "settings.ini";
#if !defined(__APPLE__)
    ASSERT_EQ(host_settings_path(), expected.string());
    EXPECT_EQ(slurp(expected), Settings::default_text());
    EXPECT_NE(notes.find("settings: " + expected.string() + ", written with the defaults"), std::string::npos)
        << notes;
    // Saving straight after the defaults were written must leave them unchanged.
    EXPECT_TRUE(host_settings_save());
    EXPECT_EQ(slurp(expected), Settings::default_text());
#endif
}

TEST_F(SettingsFileTest, no_file_is_read_or_written_with_a_dash) {
    put(file, "[display]\nscale = 5\n");
    start("-");
    EXPECT_EQ(host_settings_path(), "");
    // The default is 3, so the 5 in the file beside it was not read.
    EXPECT_EQ(host_settings().get("display", "scale"), "3");
    host_settings().set("display", "scale", "2");
    // With no path a save has nothing to write and still reports success.
    EXPECT_TRUE(host_settings_save());
    EXPECT_EQ(slurp(file), "[display]\nscale = 5\n");
}

TEST_F(SettingsFileTest, saving_keeps_the_users_text_and_rewrites_only_changes) {
    const std::string text = "; my comment\r\n[display]\r\nscale=4\r\n\r\n[setup]\nsource = disc\n";
    put(file, text);
    std::string notes = start(file.string());
    EXPECT_NE(notes.find("settings line 6: no section [setup], so its default"), std::string::npos) << notes;
    EXPECT_EQ(host_settings().number("display", "scale"), 4);

    // With nothing changed the save reproduces the file exactly.
    ASSERT_TRUE(host_settings_save());
    EXPECT_EQ(slurp(file), text);

    host_settings().set("display", "scale", "5");
    host_settings().set("audio", "volume", "50");
    ASSERT_TRUE(host_settings_save());
    // Only the scale line is rewritten, in the program's own spacing and with a bare newline; its
    // neighbours keep their carriage returns. [setup] stays although it was refused, and [audio],
    // which the file lacked, is added at the end after a blank line.
    EXPECT_EQ(slurp(file), "; my comment\r\n[display]\r\nscale = 5\n\r\n[setup]\nsource = disc\n\n[audio]\nvolume = 50\n");
}

TEST_F(SettingsFileTest, a_failed_save_keeps_the_change_in_memory_for_the_next_one) {
    put(file, "[display]\nscale = 4\n");
    start(file.string());
    host_settings().set("display", "scale", "6");
    fs::create_directory(file_temporary(file.string()));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(host_settings_save());
    std::string notes = testing::internal::GetCapturedStderr();
    EXPECT_NE(notes.find("settings: cannot write " + file.string()), std::string::npos) << notes;
    EXPECT_EQ(slurp(file), "[display]\nscale = 4\n");

    // With the obstacle gone, the same change is saved without being set again.
    fs::remove(file_temporary(file.string()));
    EXPECT_TRUE(host_settings_save());
    EXPECT_EQ(slurp(file), "[display]\nscale = 6\n");
}

TEST_F(SettingsFileTest, refused_lines_are_noted_in_line_order_after_the_path) {
    put(file, "[display]\nscale = 0\n\n[Display]\nfullscreen = yes\n");
    std::string notes = start(file.string());
    size_t path = notes.find("settings: " + file.string());
    size_t first = notes.find("settings line 2: scale is a number from 1 to 8, so its default");
    size_t second = notes.find("settings line 5: no section [Display], so its default");
    ASSERT_NE(path, std::string::npos) << notes;
    ASSERT_NE(first, std::string::npos) << notes;
    ASSERT_NE(second, std::string::npos) << notes;
    EXPECT_LT(path, first);
    EXPECT_LT(first, second);
    EXPECT_EQ(host_settings().get("display", "scale"), "3");
}

TEST_F(SettingsFileTest, an_old_gamepad_block_is_upgraded_and_written_back_at_once) {
    struct Case {
        const char* name;
        std::string text;
        std::string upgraded;
        const char* a;  // [gamepad] a as the model then holds it
    };
    // With two old blocks only the first is rewritten. The second still follows it and the later
    // value wins, so the model reads a as "a" although the file now begins with the new layout.
    const Case cases[] = {
        {"once", "; mine\n" + kOldBlock + "stick = 40\n", "; mine\n" + kNewBlock + "stick = 40\n", "x"},
        {"twice, the first only", kOldBlock + kOldBlock, kNewBlock + kOldBlock, "a"},
    };
    for (const Case& c : cases) {
        put(file, c.text);
        std::string notes = start(file.string());
        EXPECT_EQ(slurp(file), c.upgraded) << c.name;
        EXPECT_NE(notes.find("settings: " + file.string() + ", the gamepad's default layout updated"),
                  std::string::npos)
            << c.name << ": " << notes;
        EXPECT_EQ(host_settings().get("gamepad", "a"), c.a) << c.name;
        // The expected c follows from a: "x" means the new layout is in force, where c is b. The
        // std::string makes this compare text, not pointers.
        EXPECT_EQ(host_settings().get("gamepad", "c"), c.a == std::string("x") ? "b" : "rightshoulder") << c.name;
    }
    // Saving compares with the upgraded text, so the new layout is not undone.
    put(file, kOldBlock);
    start(file.string());
    ASSERT_TRUE(host_settings_save());
    EXPECT_EQ(slurp(file), kNewBlock);
}

// After a failed read the model holds defaults, and saving those would wipe out what the user has.
// The save must therefore fail even with a change waiting, and leave no temporary behind.
TEST_F(SettingsFileTest, a_file_that_cannot_be_read_is_never_replaced) {
    struct Case {
        const char* name;
        bool folder;
        std::string bytes;
    };
    // The explicit 24 keeps the NULs: two lines of 10 characters and 4 NULs.
    const Case cases[] = {
        {"a folder in its place", true, ""},
        {"bytes that are not text", false, std::string("[display]\nscale = 5\n\0\0\0\0", 24)},
    };
    for (const Case& c : cases) {
        // Clears what the previous case left, since a folder there would stop put from writing the
        // file.
        fs::remove_all(file);
        if (c.folder)
            fs::create_directory(file);
        else
            put(file, c.bytes);
        std::string notes = start(file.string());
        EXPECT_NE(notes.find("settings: " + file.string() + " cannot be read"), std::string::npos)
            << c.name << ": " << notes;
        EXPECT_EQ(host_settings().values, settings_defaults().values) << c.name;

        host_settings().set("display", "scale", "2");
        testing::internal::CaptureStderr();
        EXPECT_FALSE(host_settings_save()) << c.name;
        // The text is not needed, but the capture has to end before the next start begins its own.
        testing::internal::GetCapturedStderr();
        if (c.folder) {
            EXPECT_TRUE(fs::is_directory(file)) << c.name;
        } else {
            EXPECT_EQ(slurp(file), c.bytes) << c.name;
        }
        EXPECT_FALSE(fs::exists(file_temporary(file.string()))) << c.name;
    }
}

TEST_F(SettingsFileTest, a_headless_model_reads_the_file_without_touching_it) {
    // The second scale is out of range and is refused, which leaves the earlier 7 standing rather
    // than the default.
    put(file, kOldBlock + "[display]\nscale = 7\nscale = 0\n");
    Settings s = settings_for_headless(file.string());
    EXPECT_EQ(s.get("display", "scale"), "7");
    EXPECT_EQ(s.get("gamepad", "a"), "a") << "no upgrade";
    EXPECT_EQ(slurp(file), kOldBlock + "[display]\nscale = 7\nscale = 0\n");

    // A headless run gets the defaults for a missing file and, unlike a normal start, does not
    // create it.
    fs::path missing = dir / "none.ini";
    EXPECT_EQ(settings_for_headless(missing.string()).values, settings_defaults().values);
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_EQ(settings_for_headless("-").values, settings_defaults().values);
}

}  // namespace
