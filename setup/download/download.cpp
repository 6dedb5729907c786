/*
 * Runs a download job from the mirrors to the importer inside a scratch folder in the data folder.
 * A mirror that fails to deliver only makes fetch try the next one, while an exception ends the
 * whole job, as a cancel or a failed save does. Two counts run side by side: status adds up the
 * received bytes of all the job's archives, and progress is reset for each later step. The disc
 * media pass through unpack first; the arcade archives go to their importer as they arrived.
 */
#include "setup/download/download.h"

#include <zip.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include "runtime/core/files/utf8_path.h"
#include "setup/disc/arcade.h"
#include "setup/disc/import.h"
#include "setup/disc/ps_disc.h"
#include "setup/disc/sha1.h"
#include "setup/disc/staging.h"
#include "setup/download/curl.h"
#include "setup/download/download_steps.h"

namespace fs = std::filesystem;

namespace game_download {

namespace {

constexpr uint64_t kUnpackBudget = 838'860'800; // 800 MiB
constexpr const char* kPlayStationTrack = "Minatsu Kobarei - Ilvo Tarinase (Japan) (Track 01).bin";

[[noreturn]] void fail(const std::string& message) {
    throw std::runtime_error(message);
}

void check_cancel(const disc::Progress& progress) {
    if (progress.cancel.load()) fail("Download cancelled.");
}

// The total stays zero while done goes back, so the new total appears only once the count has
// restarted.
void reset_bytes(disc::Progress& progress, uint64_t total) {
    progress.total.store(0);
    progress.done.store(0);
    progress.total.store(total);
}

// Ends curl at once and collects it.
void kill(SDL_Process* process) {
    SDL_KillProcess(process, true);
    int ignored = 0;
    SDL_WaitProcess(process, true, &ignored);
}

// One attempt at one mirror: true when the archive arrived whole and verified.
bool attempt(const Mirror& mirror, const fs::path& out, uint64_t c, disc::Progress& progress,
             Status& status) {
    // Looked up before anything else, so a missing system curl ends the job at once.
    const std::string program = setup::curl_path();
    // The argument vector holds pointers into these strings, so they are locals that last until
    // curl has been started.
    const std::string size_text = std::to_string(mirror.size);
    const std::string out_text = path_to_utf8(out);
    const char* argv[] = {program.c_str(),
                          "--disable",
                          "--fail",
                          "--silent",
                          "--location",
                          "--proto",
                          "=https",
                          "--proto-redir",
                          "=https",
                          "--max-redirs",
                          "6",
                          "--connect-timeout",
                          "15",
                          "--speed-limit",
                          "1024",
                          "--speed-time",
                          "60",
                          "--max-time",
                          "3600",
                          "--max-filesize",
                          size_text.c_str(),
                          "--output",
                          out_text.c_str(),
                          mirror.url,
                          nullptr};
    SDL_Process* process = setup::start_curl(argv, false);
    if (!process) fail("Could not start curl. Install curl or choose local files.");
    // Frees SDL's process object on each way out. That alone does not end a running curl, so the
    // early exits below kill it first.
    struct Release {
        SDL_Process* p;
        ~Release() { SDL_DestroyProcess(p); }
    } release{process};

    int code = -1;
    for (;;) {
        // Polls without blocking, so that between two looks, 100 ms apart, the file's size can be
        // shown and a cancel noticed.
        if (SDL_WaitProcess(process, false, &code)) break;
        std::error_code ec;
        uint64_t size = fs::file_size(out, ec);
        // Until curl has created the file its size cannot be read, and the count stays as it was.
        // With 1000 bytes from an earlier archive and 200 in this file, it shows 1200.
        if (!ec) status.done.store(c + size);
        if (progress.cancel.load()) {
            kill(process);
            fail("Download cancelled.");
        }
        // Growing past its size, the answer is not the archive: stopped at once.
        if (!ec && size > mirror.size) {
            kill(process);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // Catches a cancel that came after the last look, before curl's exit code is judged.
    check_cancel(progress);
    code = setup::curl_exit_code(process, code);
    // Exit code 23 is curl's write error. Another mirror would meet the same disk, so the job ends
    // here instead of trying the next one.
    if (code == 23) fail("Could not save the download. Check free space and try again.");
    if (code != 0) return false;
    uint64_t size = fs::file_size(out);
    // The size is compared before the hash, so a short file is turned down without being read.
    if (size != mirror.size) return false;
    status.done.store(c + size);
    reset_bytes(progress, mirror.size);
    status.phase.store(2);
    return disc::file_sha1(out, progress) == mirror.sha1;
}

bool published(const Source& source) {
    for (const std::optional<Mirror>& mirror : source.mirrors)
        if (mirror) return true;
    return false;
}

// The size the first published mirror serves.
uint64_t first_size(const Source& source) {
    for (const std::optional<Mirror>& mirror : source.mirrors)
        if (mirror) return mirror->size;
    return 0;
}

} // namespace

// The arcade set needs both of its archives, so one without a mirror makes the whole medium
// unavailable.
bool published(Media media, const Sources& sources) {
    switch (media) {
    case Media::arcade:
        return published(sources.cartridge) && published(sources.bios);
    case Media::saturn:
        return published(sources.saturn);
    default:
        return published(sources.ps1);
    }
}

// The total is what earlier archives brought, plus this one, plus later, the bytes still to come
// after it. For a cartridge of 100 and a BIOS of 40 it is 0 + 40 + 100 during the first fetch and
// 100 + 0 + 40 during the second, so the total holds steady when the first mirrors serve.
void fetch(const Source& source, const fs::path& folder, uint64_t later, disc::Progress& progress,
           Status& status) {
    const uint64_t c = status.done.load();
    const fs::path out = folder / source.name;
    if (!published(source)) fail(kNoDownloadSource);
    for (size_t i = 0; i < source.mirrors.size(); i++) {
        if (!source.mirrors[i]) continue;
        const Mirror& mirror = *source.mirrors[i];
        check_cancel(progress);
        // Takes back what a failed mirror had added, so its bytes are not counted twice.
        status.done.store(c);
        status.total.store(c + later + mirror.size);
        // Numbered by place in the list, so a gap still counts: with no first mirror, the second
        // shows as 2.
        status.attempt.store(int32_t(i + 1));
        status.phase.store(1);
        if (attempt(mirror, out, c, progress, status)) {
            status.done.store(c + mirror.size);
            return;
        }
        // The next mirror writes to the same name; a leftover would be measured as its progress
        // and could already exceed its size.
        fs::remove(out);
    }
    fail(std::string("No source returned a verified copy of ") + source.name +
         ". Retry later or choose local files.");
}

namespace {

struct Entry {
    zip_uint64_t index;
    std::string name;
};

// Inflates one entry straight into its file, counting its bytes.
bool extract(zip_t* archive, zip_uint64_t index, const fs::path& target, disc::Progress& progress) {
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (!file) return false;
    std::vector<char> buffer(1 << 16);
    bool good = true;
    for (;;) {
        // A cancel ends the copy as a failure; unpack checks for the cancel before it reports one,
        // so the player sees the right message.
        if (progress.cancel.load()) {
            good = false;
            break;
        }
        zip_int64_t n = zip_fread(file, buffer.data(), buffer.size());
        if (n < 0) {
            good = false;
            break;
        }
        if (n == 0) break;
        out.write(buffer.data(), std::streamsize(n));
        if (!out) {
            good = false;
            break;
        }
        progress.done.fetch_add(uint64_t(n));
    }
    zip_fclose(file);
    out.close();
    // Closing writes out the last buffered bytes, so a full disk may show only here.
    return good && !out.fail();
}

} // namespace

// Works in two passes: the first checks every entry's name and declared size and picks those to
// keep, the second writes them. An archive with an unexpected entry is thus refused before any
// track is written.
std::string unpack(const fs::path& archive_path, const fs::path& tracks, disc::Progress& progress,
                   bool playstation) {
    int error = 0;
    zip_t* archive = zip_open(path_to_utf8(archive_path).c_str(), ZIP_RDONLY, &error);
    if (!archive) fail("Could not open the disc archive.");
    // Discards rather than closes, as nothing is to be written back to the archive.
    struct Close {
        zip_t* a;
        ~Close() { zip_discard(a); }
    } close{archive};
    fs::create_directories(tracks);

    std::vector<Entry> kept;
    uint64_t budget = kUnpackBudget, kept_total = 0;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; i++) {
        check_cancel(progress);
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE))
            fail("Invalid disc archive.");
        const std::string name = st.name;
        // Without separators or a colon, each name stays a plain file directly in the tracks
        // folder.
        if (name.find_first_of("/:\\") != std::string::npos) fail("Unexpected disc archive layout.");
        const std::string extension = path_to_utf8(path_from_utf8(name).extension());
        if ((extension != ".bin" && extension != ".cue") || st.size > budget)
            fail("Unexpected disc archive layout.");
        // Skipped tracks use up the budget too. The size was compared with what is left just
        // above, so this cannot wrap: after 700 MiB, 100 remain and an entry of 150 is refused.
        budget -= st.size;
        // For the PlayStation disc only this one track is kept, beside any cue sheet.
        if (playstation && extension == ".bin" && name != kPlayStationTrack) continue;
        kept.push_back({zip_uint64_t(i), name});
        kept_total += st.size;
    }
    reset_bytes(progress, kept_total);

    std::string cue;
    for (const Entry& e : kept) {
        check_cancel(progress);
        const fs::path target = tracks / e.name;
        std::error_code ec;
        // Looks at the name itself without following a link, so any earlier entry that landed on
        // it counts, also one differing only in case where the file system ignores case.
        if (fs::exists(fs::symlink_status(target, ec))) fail("Duplicate disc archive entry.");
        bool good = extract(archive, e.index, target, progress);
        check_cancel(progress);
        if (!good) fail("Could not unpack the disc. Check free space and retry.");
        // With several cue sheets, the last one is returned.
        if (path_from_utf8(e.name).extension() == ".cue") cue = e.name;
    }
    if (cue.empty()) fail("The archive is missing its disc CUE.");
    return cue;
}

void install(Media media, const fs::path& data_dir, disc::Progress& progress, Status& status,
             const Sources& sources) {
    // Checked before the data folder or the scratch folder is made, so a medium without a source
    // leaves nothing behind.
    if (!published(media, sources)) fail(kNoDownloadSource);
    fs::create_directories(data_dir);
    // The job's scratch folder, removed with everything in it however the job ends.
    disc::StagingFolder scratch(data_dir, disc::staging::download);
    status.done.store(0);
    if (media == Media::arcade) {
        // The BIOS is announced at its first mirror's size; its own fetch sets the total anew from
        // the mirror it uses.
        fetch(sources.cartridge, scratch.path(), first_size(sources.bios), progress, status);
        fetch(sources.bios, scratch.path(), 0, progress, status);
        reset_bytes(progress, 0);
        status.phase.store(4);
        arcade::Files files;
        files.select(scratch.path());
        arcade::import(files, data_dir / "stv", progress);
        return;
    }
    const bool playstation = media == Media::ilvo;
    const Source& source = playstation ? sources.ps1 : sources.saturn;
    fetch(source, scratch.path(), 0, progress, status);
    reset_bytes(progress, 0);
    status.phase.store(3);
    const fs::path archive = scratch.path() / source.name;
    const fs::path tracks = scratch.path() / "tracks";
    std::string cue = unpack(archive, tracks, progress, playstation);
    // The tracks are all out by now, so the archive's space is freed before the import needs room
    // for its own result.
    fs::remove(archive);
    check_cancel(progress);
    reset_bytes(progress, 0);
    status.phase.store(4);
    if (playstation)
        ps_disc::import(tracks / cue, data_dir / "ps1-ilvo", progress);
    else
        disc::import(tracks, data_dir / "disc", progress);
}

} // namespace game_download
