/*
 * Checks how an index of media files becomes a list of items, first from text and then from a
 * folder on disk. Lines for another shelf are skipped without harm, but one malformed line empties
 * the whole result. The tables therefore test a line both alone and beside a good one. The folder
 * test at the end relies on the same parsing to decide whether there is any media to offer.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/front/media_catalog.h"

namespace fs = std::filesystem;
using ostrel_media::catalog;
using ostrel_media::catalog_text;

namespace {

constexpr int kBad = -1;
// Ends in a line feed so that further lines can be appended directly.
const std::string kGood = "Saturn disc audio\tOpening\topening\t320 224\n";

TEST(MediaCatalog, good_lines_give_items_of_each_kind) {
    // Sizes may be parted by a space or a tab, text after the word still is ignored, and the last
    // line needs no line feed.
    std::vector<ostrel_media::Item> items =
        catalog_text("/c", "Saturn disc audio\tTrack 1\taudio/t1\t0 0\n"
                           "Saturn disc audio\tOpening\tmovie/op\t320\t224\n"
                           "Saturn disc audio\tTitle\tart/title\t320 240 still\n"
                           "Other shelf\tSkipped\tx\t0 0\n"
                           "Saturn disc audio\tLast\tlast\t2 2 still and\tmore");
    ASSERT_EQ(items.size(), 4u);
    struct Want {
        const char* title;
        i32 width;
        bool still;
    } want[] = {{"Track 1", 0, false}, {"Opening", 320, false}, {"Title", 320, true}, {"Last", 2, true}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(items[i].title, want[i].title);
        EXPECT_EQ(items[i].width, want[i].width) << want[i].title;
        EXPECT_EQ(items[i].still, want[i].still) << want[i].title;
    }
}

// Sizes are either both 0, for sound only, or both even numbers up to 1024: 1024 passes, while
// 1026 and 3 do not. A still needs a real size, and a file name may not be absolute or contain two
// dots.
TEST(MediaCatalog, each_malformed_line_empties_the_whole_catalogue) {
    struct Case {
        const char* why;
        std::string line;
        int items; // kBad: the line is malformed
    } cases[] = {
        {"sound only", "Saturn disc audio\tT\tf\t0 0", 1},
        {"still", "Saturn disc audio\tT\tf\t2 2 still", 1},
        {"kind word after a tab", "Saturn disc audio\tT\tf\t2\t2\tstill\r", 1},
        {"other shelf alone", "Arcade\tT\tf\t0 0", 0},
        {"too few fields", "Saturn disc audio\tT\tf", kBad},
        {"no sizes", "Saturn disc audio\tT\tf\t", kBad},
        {"one size", "Saturn disc audio\tT\tf\t2", kBad},
        {"empty shelf", "\tT\tf\t0 0", kBad},
        {"empty title", "Saturn disc audio\t\tf\t0 0", kBad},
        {"empty file", "Saturn disc audio\tT\t\t0 0", kBad},
        {"dot dot at the start", "Saturn disc audio\tT\t../f\t0 0", kBad},
        {"dot dot inside", "Saturn disc audio\tT\ta/..b\t0 0", kBad},
        {"absolute", "Saturn disc audio\tT\t/etc/f\t0 0", kBad},
        {"negative", "Saturn disc audio\tT\tf\t-2 2", kBad},
        {"odd", "Saturn disc audio\tT\tf\t3 2", kBad},
        {"above 1024", "Saturn disc audio\tT\tf\t1026 2", kBad},
        {"1024 is the largest", "Saturn disc audio\tT\tf\t1024 1024", 1},
        {"not a number", "Saturn disc audio\tT\tf\t2x 2", kBad},
        {"huge number", "Saturn disc audio\tT\tf\t99999999999999999999 2", kBad},
        {"width without height", "Saturn disc audio\tT\tf\t640 0", kBad},
        {"height without width", "Saturn disc audio\tT\tf\t0 480", kBad},
        {"unknown kind", "Saturn disc audio\tT\tf\t2 2 movie", kBad},
        {"still without size", "Saturn disc audio\tT\tf\t0 0 still", kBad},
        {"overlong title", "Saturn disc audio\t" + std::string(5000, 'x') + "\tf\t0 0", kBad},
    };
    for (const Case& c : cases) {
        // A malformed line yields no items by itself, so kBad turns into 0 here. Beside the good
        // line the count is one higher, 0 to 1 for another shelf and 1 to 2 for a valid item, but
        // stays 0 for a malformed line.
        size_t alone = c.items == kBad ? 0 : size_t(c.items);
        EXPECT_EQ(catalog_text("/c", c.line + "\n").size(), alone) << c.why;
        // A good line beside a malformed one never rescues the index.
        EXPECT_EQ(catalog_text("/c", kGood + c.line + "\n").size(), c.items == kBad ? 0 : alone + 1) << c.why;
    }
    // An empty line counts as malformed, so the result is zero and not two.
    EXPECT_TRUE(catalog_text("/c", kGood + "\n" + kGood).empty()) << "an empty line in the middle";
    // Identical lines are not merged; each gives its own item.
    EXPECT_EQ(catalog_text("/c", kGood + kGood).size(), 2u);
}

TEST(MediaCatalog, items_keep_their_fields_and_the_folder) {
    auto items = catalog_text("/media/c", "Saturn disc audio\tTitle screen\tart/title\t320 240 still\n");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].title, "Title screen");
    // The stored path is the catalogue folder joined with the relative name from the index,
    // whether or not the file exists.
    EXPECT_EQ(items[0].file, fs::path("/media/c/art/title"));
    EXPECT_EQ(items[0].width, 320);
    EXPECT_EQ(items[0].height, 240);
    EXPECT_TRUE(items[0].still);
}

// Goes through no index, an index for another shelf only, and one usable item. Only the last
// counts as media.
TEST(MediaCatalog, a_folder_without_an_index_has_no_media) {
    fs::path dir = fs::temp_directory_path() / ("media-catalog-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    EXPECT_FALSE(ostrel_has_media(dir));
    // This line is well formed but belongs to another shelf, so the list is empty and the folder
    // still has nothing to offer.
    std::ofstream(dir / "index.tsv") << "Arcade\tT\tf\t0 0\n";
    EXPECT_FALSE(ostrel_has_media(dir));
    std::ofstream(dir / "index.tsv") << kGood;
    EXPECT_TRUE(ostrel_has_media(dir));
    EXPECT_EQ(catalog(dir).size(), 1u);
    fs::remove_all(dir);
}

} // namespace
