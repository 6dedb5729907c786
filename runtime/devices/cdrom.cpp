// Disc images. A cue sheet's FILE lines give track files placed one after the
// other from FAD 150; a MODE1/2048 file holds user data only, and its sectors
// get a made-up Mode 1 header. The other disc's files are mapped past this
// disc's lead-out, and this disc's directory sectors are patched to point there.
#include "runtime/devices/cdrom.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <unistd.h>
#include <vector>

#include "runtime/core/data_stop.h"
#include "runtime/core/files/files.h"
#include "runtime/core/log.h"

namespace {

constexpr u32 kFirstFad = 150;
constexpr u32 kVolumeFad = 166;   // logical block 16, the primary volume descriptor
constexpr u64 kMaxFad = 0xFFFFFF; // the CD block's 24-bit sector addresses
constexpr u32 kMinRecord = 34;    // 33 fixed bytes and a name of at least one byte
// A cue sheet is a few hundred bytes; a larger file is no cue sheet.
constexpr size_t kMaxSheetBytes = 1 << 20;

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};

// One track file and the run of FADs it covers, from first_fad for count sectors. Sectors are
// taken as raw until a TRACK line says MODE1/2048. The audio mark holds for the whole file, and
// its last TRACK line decides it.
struct CueFile {
    std::string path;
    u32 first_fad = 0;
    u32 count = 0;
    u32 sector_size = kCdSectorSize;
    bool audio = false;
    u64 bytes = 0;
    std::unique_ptr<std::FILE, FileCloser> handle;
};

struct CueTrack {
    i32 number;
    u32 fad;
    bool audio;
};

struct Image {
    std::vector<CueFile> files;
    std::vector<CueTrack> tracks;
    u32 leadout = 0;
};

// A file of the other disc shown on this one: FAD fad + i is read from the other disc's other_fad
// + i, for i below count.
struct Borrowed {
    u32 fad;
    u32 count;
    u32 other_fad;
};

// A directory record. The block is a logical block, 150 below its FAD; sector_fad and offset say
// where the record itself lies, which cdrom_borrow needs to patch it.
struct Rec {
    std::string name;
    u32 block;
    u32 length;
    bool dir;
    u32 sector_fad;
    u32 offset;
};

using Reader = std::function<bool(u32, u8*)>;

// Both discs and what joins them. The substituted map holds whole raw directory sectors by FAD,
// with patched records, and borrowed_tracks holds track numbers as the cue sheets give them.
struct Cdrom {
    Image disc;
    Image other;
    std::vector<Borrowed> borrowed;
    std::map<u32, std::array<u8, kCdSectorSize>> substituted;
    std::vector<i32> borrowed_tracks;
};
Cdrom g_cdrom;

// Text that does not start with a number gives 0, so such an INDEX is passed over like INDEX 00.
i64 parse_int(const std::string& s) {
    return std::strtoll(s.c_str(), nullptr, 10);
}

void close_image(Image& img) {
    img.files.clear(); // closes the handles
    img.tracks.clear();
    img.leadout = 0;
}

// Fills error and returns false on any fault; missing_sheet tells the sheet
// itself could not be read.
bool open_image(const std::string& path, Image& img, std::string& error, bool& missing_sheet) {
    close_image(img);
    missing_sheet = false;
    FileRead sheet = file_read(path, kMaxSheetBytes);
    if (sheet.status != FileRead::loaded) {
        missing_sheet = sheet.status == FileRead::missing;
        error = "cannot read the cue sheet " + path + (sheet.why.empty() ? "" : ": " + sheet.why);
        return false;
    }
    std::istringstream in(sheet.bytes);
    size_t cut = path.find_last_of("/\\");
    // Keeps the final separator, so a relative track file name can be appended directly. A sheet
    // path without one gives an empty folder.
    std::string folder = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);

    std::string line;
    int line_no = 0;
    bool audio = false;
    bool have_track = false;
    i32 track_no = 0;
    // Closes the image as well, so a faulty sheet leaves no half-filled list of files and tracks
    // behind.
    auto fail = [&](const std::string& what) {
        error = path + ", line " + std::to_string(line_no) + ": " + what;
        close_image(img);
        return false;
    };
    while (std::getline(in, line)) {
        line_no++;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "FILE") {
            // The outermost quotes are taken, so a name may hold spaces.
            size_t a = line.find('"'), b = line.rfind('"');
            if (a == std::string::npos || a == b) return fail("FILE has no file name in double quotes");
            std::string name = line.substr(a + 1, b - a - 1);
            if (name.empty()) return fail("FILE has an empty file name");
            // A name that starts with a slash or backslash, or has a colon in second place as a
            // drive letter does, is used as it stands. The length test comes first and keeps
            // name[1] in range.
            bool as_written = name.size() >= 3 && (name[0] == '/' || name[0] == '\\' || name[1] == ':');
            std::string full = as_written ? name : folder + name;
            // The previous file's count is final here, since its TRACK lines come before this FILE
            // line. The sum is made in 64 bits so that it cannot wrap before the test.
            u64 first =
                img.files.empty() ? kFirstFad : u64(img.files.back().first_fad) + img.files.back().count;
            if (first > kMaxFad) return fail("the track files hold more sectors than a disc can");
            std::string why;
            bool missing = false;
            int fd = file_open_regular(full, why, &missing);
            std::unique_ptr<std::FILE, FileCloser> f(fd < 0 ? nullptr : ::fdopen(fd, "rb"));
            if (!f) {
                // The stream owns the descriptor only once fdopen has succeeded; after a failure
                // it must be closed by hand.
                if (fd >= 0) ::close(fd);
                error = "cannot open " + full + (missing ? "" : ": " + why);
                close_image(img);
                return false;
            }
            i64 size = -1;
            if (fseeko(f.get(), 0, SEEK_END) == 0) size = ftello(f.get());
            if (size < 0) {
                error = "cannot read " + full;
                close_image(img);
                return false;
            }
            CueFile cf;
            cf.path = full;
            cf.first_fad = u32(first);
            cf.bytes = u64(size);
            // An incomplete last sector is not counted, and the cap keeps the value within 32
            // bits.
            cf.count = u32(std::min<u64>(cf.bytes / kCdSectorSize, kMaxFad));
            cf.handle = std::move(f);
            img.files.push_back(std::move(cf));
        } else if (word == "TRACK") {
            if (img.files.empty()) return fail("TRACK comes before any FILE line");
            std::string number, type;
            words >> number >> type;
            track_no = i32(parse_int(number));
            audio = type == "AUDIO";
            CueFile& f = img.files.back();
            f.audio = audio;
            if (type == "MODE1/2048") {
                f.sector_size = kCdUserSize;
                // The count made at the FILE line assumed raw sectors, so it is worked out again:
                // 20480 bytes are 8 whole raw sectors but 10 of 2048 bytes.
                f.count = u32(std::min<u64>(f.bytes / kCdUserSize, kMaxFad));
            }
            have_track = true;
        } else if (word == "INDEX") {
            if (img.files.empty()) return fail("INDEX comes before any FILE line");
            if (!have_track) return fail("INDEX comes before any TRACK line");
            std::string number, time;
            words >> number >> time;
            // Only INDEX 01 starts a track; pregaps and later indexes add no entry.
            if (parse_int(number) != 1) continue;
            u64 part[3] = {0, 0, 0};
            std::istringstream t(time);
            std::string field;
            for (int i = 0; i < 3 && std::getline(t, field, ':'); i++)
                part[i] = std::strtoull(field.c_str(), nullptr, 10);
            // Each field is tested before the multiplication, because a huge number in the sheet
            // could otherwise overflow and pass the test that follows.
            if (part[0] > kMaxFad || part[1] > kMaxFad || part[2] > kMaxFad)
                return fail("INDEX 01 " + time + " lies past what a disc can hold");
            // The time is minutes, seconds and frames from the start of its own file, at 75 frames
            // a second. In the first file 00:02:00 gives 2 * 75 + 150 = FAD 300.
            u64 fad = (part[0] * 60 + part[1]) * 75 + part[2] + img.files.back().first_fad;
            if (fad > kMaxFad) return fail("INDEX 01 " + time + " lies past what a disc can hold");
            img.tracks.push_back({track_no, u32(fad), audio});
        }
    }
    if (img.files.empty()) {
        error = path + " names no track file";
        return false;
    }
    if (img.tracks.empty()) {
        error = path + " has no INDEX 01 line";
        close_image(img);
        return false;
    }
    u64 leadout = u64(img.files.back().first_fad) + img.files.back().count;
    if (leadout > kMaxFad) {
        error = path + ": the track files hold more sectors than a disc can";
        close_image(img);
        return false;
    }
    img.leadout = u32(leadout);
    return true;
}

// Fills buf with one raw sector of kCdSectorSize bytes. Returns false if no file covers the FAD or
// the read comes up short, and buf may then be partly written.
bool read_image(const Image& img, u32 fad, u8* buf) {
    for (const CueFile& f : img.files) {
        // The lower bound is tested first, because the unsigned subtraction would wrap for a
        // smaller FAD.
        if (fad < f.first_fad || fad - f.first_fad >= f.count) continue;
        std::FILE* h = f.handle.get();
        if (fseeko(h, off_t(u64(fad - f.first_fad) * f.sector_size), SEEK_SET) != 0) return false;
        if (f.sector_size == kCdSectorSize) return std::fread(buf, 1, kCdSectorSize, h) == kCdSectorSize;
        std::memset(buf, 0, kCdSectorSize);
        // Builds what the file leaves out: the sync pattern of ten 0xFF bytes between two zeros,
        // then the address as minute, second and frame in BCD, then mode 1. FAD 166 is 2 * 75 +
        // 16, so its address is 00:02:16. The bytes after the user data stay zero.
        std::memset(buf + 1, 0xFF, 10);
        buf[12] = cdrom_bcd(fad / 4500);
        buf[13] = cdrom_bcd(fad / 75 % 60);
        buf[14] = cdrom_bcd(fad % 75);
        buf[15] = 1;
        return std::fread(buf + 16, 1, kCdUserSize, h) == kCdUserSize;
    }
    return false;
}

// The first FAD past everything that cdrom_read can serve.
u32 readable_end() {
    u32 end = g_cdrom.disc.leadout;
    for (const Borrowed& b : g_cdrom.borrowed)
        end = std::max(end, b.fad + b.count);
    return end;
}

// Calls fn for each directory record, holding one sector at a time, so the pointer fn gets is good
// only during the call. A sector that cannot be read counts as empty and is skipped. A damaged
// record ends the run with a message.
void walk(u32 fad, u32 size, const Reader& read, u32 end_fad, const CdRecordFn& fn) {
    // A damaged size must not make a walk longer than the disc.
    u64 bytes = fad < end_fad ? std::min<u64>(size, u64(end_fad - fad) * kCdUserSize) : 0;
    u8 raw[kCdSectorSize];
    u8 sector[kCdUserSize];
    // No sector number can equal this value, so the first pass always loads.
    u64 loaded = ~u64(0);
    u64 off = 0;
    while (off < bytes) {
        u64 n = off / kCdUserSize;
        // The last sector may be used only in part: with 3000 bytes the second sector's limit is
        // 952. The rest of the sector buffer stays zero.
        u32 limit = u32(std::min<u64>(kCdUserSize, bytes - n * kCdUserSize));
        if (n != loaded) {
            std::memset(sector, 0, sizeof sector);
            std::memset(raw, 0, sizeof raw);
            if (read(fad + u32(n), raw)) std::memcpy(sector, raw + 16, limit);
            loaded = n;
        }
        u32 in = u32(off % kCdUserSize);
        u32 len = sector[in];
        if (len == 0) {
            // Records do not cross sectors, so a zero length byte means the rest of this sector is
            // unused and the walk goes on at the next one.
            off = (n + 1) * kCdUserSize;
            continue;
        }
        // The name length is read only if the record has its fixed bytes and ends within the
        // limit. Otherwise it is 0, which the test below treats as damage.
        u32 name_len = len >= kMinRecord && in + len <= limit ? sector[in + 32] : 0;
        if (len < kMinRecord || in + len > limit || name_len == 0 || 33 + name_len > len)
            sat_data_fatal(
                nullptr,
                "disc: the directory at FAD %u has a damaged record at FAD %u, byte %u (length %u, "
                "name length %u)",
                fad, fad + u32(n), in, len, name_len);
        fn(sector + in, fad + u32(n), in);
        off += len;
    }
}

std::vector<Rec> list(u32 block, u32 size, const Reader& read, u32 end_fad) {
    std::vector<Rec> out;
    // Keeps the addition of kFirstFad from wrapping when a record holds a wild block number.
    if (block > kMaxFad) return out;
    walk(block + kFirstFad, size, read, end_fad, [&](const u8* r, u32 sector_fad, u32 offset) {
        u32 name_len = r[32];
        // One-byte names of 0 and 1 are the directory itself and its parent, which no path lookup
        // should see.
        if (name_len == 1 && (r[33] == 0 || r[33] == 1)) return;
        std::string name(reinterpret_cast<const char*>(r + 33), name_len);
        size_t semi = name.find(';');
        // The version suffix goes first and then a bare final dot, so README.;1 is listed as
        // README.
        if (semi != std::string::npos) name.resize(semi);
        if (!name.empty() && name.back() == '.') name.pop_back();
        out.push_back({name, cdrom_le32(r + 2), cdrom_le32(r + 10), (r[25] & 2) != 0, sector_fad, offset});
    });
    return out;
}

bool root(u32& block, u32& size, const Reader& read) {
    u8 raw[kCdSectorSize] = {};
    u8 pvd[kCdUserSize] = {};
    // A failed read leaves pvd all zero, and the signature test below then refuses it.
    if (read(kVolumeFad, raw)) std::memcpy(pvd, raw + 16, kCdUserSize);
    if (pvd[0] != 1 || std::memcmp(pvd + 1, "CD001", 5) != 0) return false;
    block = cdrom_le32(pvd + 158);
    size = cdrom_le32(pvd + 166);
    return true;
}

// Follows the path one directory at a time through the given reader, so the same code searches
// either disc alone or the combined view. A leading slash is optional, names must match in case,
// and an empty part, as in A//B or a final slash, finds nothing. The last part may be a file or a
// directory.
bool find_rec(const std::string& path, Rec& out, const Reader& read, u32 end_fad) {
    u32 block, size;
    if (!root(block, size, read)) return false;
    std::string rest = !path.empty() && path[0] == '/' ? path.substr(1) : path;
    if (rest.empty()) return false;
    size_t start = 0;
    for (;;) {
        size_t slash = rest.find('/', start);
        std::string part = rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty()) return false;
        std::vector<Rec> entries = list(block, size, read, end_fad);
        auto it = std::find_if(entries.begin(), entries.end(), [&](const Rec& r) { return r.name == part; });
        if (it == entries.end()) return false;
        if (slash == std::string::npos) {
            out = *it;
            return true;
        }
        // A file's data read as a directory would look damaged and stop the run.
        if (!it->dir) return false;
        block = it->block;
        size = it->length;
        start = slash + 1;
    }
}

// Writes eight bytes, little-endian and then big-endian: 0x12345678 becomes 78 56 34 12 12 34 56
// 78.
void put_both_endian(u8* p, u32 v) {
    for (int i = 0; i < 4; i++) {
        p[i] = u8(v >> (8 * i));
        p[7 - i] = u8(v >> (8 * i));
    }
}

// Opening this disc drops whatever was borrowed for the one before.
bool open_disc(const std::string& path, std::string& error, bool& missing_sheet) {
    close_image(g_cdrom.other);
    g_cdrom.borrowed.clear();
    g_cdrom.substituted.clear();
    g_cdrom.borrowed_tracks.clear();
    error.clear();
    return open_image(path, g_cdrom.disc, error, missing_sheet);
}

} // namespace

bool cdrom_open(const std::string& path, std::string& error) {
    bool missing_sheet;
    return open_disc(path, error, missing_sheet);
}

bool cdrom_open(const std::string& path) {
    std::string error;
    bool missing_sheet;
    if (open_disc(path, error, missing_sheet)) return true;
    // A missing sheet gives only the false result; any other fault is also printed.
    if (!missing_sheet) std::fprintf(stderr, "%s\n", error.c_str());
    return false;
}

// Needs this disc open already, since its lead-out places the borrowed files. The list from_other
// is separated by commas, each item either one path used on both discs or here=there;
// track_from_other lists track numbers. The first item that cannot be found or does not fit ends
// the call with false.
bool cdrom_borrow(const std::string& other, const std::string& from_other,
                  const std::string& track_from_other, std::string& error) {
    Cdrom& c = g_cdrom;
    close_image(c.other);
    c.borrowed.clear();
    c.substituted.clear();
    c.borrowed_tracks.clear();
    std::string why;
    bool missing_sheet;
    if (!open_image(other, c.other, why, missing_sheet)) {
        if (!missing_sheet) std::fprintf(stderr, "%s\n", why.c_str());
        error = "cannot open " + other;
        return false;
    }
    // These read the images directly and not through cdrom_read, so each lookup sees the
    // directories as they are on the discs, without the patches made for earlier items.
    Reader mine = [](u32 fad, u8* buf) { return read_image(g_cdrom.disc, fad, buf); };
    Reader theirs = [](u32 fad, u8* buf) { return read_image(g_cdrom.other, fad, buf); };
    // Borrowed files start 150 sectors past the lead-out and then follow one another without gaps.
    u64 next = u64(c.disc.leadout) + 150;

    std::stringstream items(from_other);
    std::string item;
    while (std::getline(items, item, ',')) {
        if (item.empty()) continue;
        size_t eq = item.find('=');
        std::string here = eq == std::string::npos ? item : item.substr(0, eq);
        std::string there = eq == std::string::npos ? item : item.substr(eq + 1);
        Rec mine_rec, their_rec;
        if (!find_rec(here, mine_rec, mine, c.disc.leadout)) {
            error = here + " is not on this disc";
            return false;
        }
        if (!find_rec(there, their_rec, theirs, c.other.leadout)) {
            error = there + " is not on " + other;
            return false;
        }
        u32 count = u32((u64(their_rec.length) + 2047) / 2048);
        if (next + count > kMaxFad) {
            error = there + " does not fit past this disc's end";
            return false;
        }
        c.borrowed.push_back({u32(next), count, their_rec.block + kFirstFad});
        // Records in the same directory sector share one copy, so patching a second file keeps the
        // change made for the first.
        auto it = c.substituted.find(mine_rec.sector_fad);
        if (it == c.substituted.end()) {
            std::array<u8, kCdSectorSize> copy{};
            if (!read_image(c.disc, mine_rec.sector_fad, copy.data())) copy.fill(0);
            it = c.substituted.emplace(mine_rec.sector_fad, copy).first;
        }
        // The walk guarantees the record (at least 34 bytes) lies inside the sector.
        u8* rec = it->second.data() + 16 + mine_rec.offset;
        // A record holds a logical block, so the 150 is taken off again: with a lead-out of 1000
        // the first borrowed file lies at FAD 1150 and its record says 1000.
        put_both_endian(rec + 2, u32(next) - kFirstFad);
        put_both_endian(rec + 10, their_rec.length);
        next += count;
    }

    std::stringstream tracks(track_from_other);
    while (std::getline(tracks, item, ',')) {
        if (item.empty()) continue;
        c.borrowed_tracks.push_back(i32(parse_int(item)));
    }
    return true;
}

// Looks in a fixed order: patched directory sectors, borrowed files, borrowed tracks, then this
// disc. The patched sectors must come before the disc's own, which still hold the old locations.
bool cdrom_read(u32 fad, u8* buffer) {
    const Cdrom& c = g_cdrom;
    if (!c.substituted.empty()) {
        auto it = c.substituted.find(fad);
        if (it != c.substituted.end()) {
            std::memcpy(buffer, it->second.data(), kCdSectorSize);
            return true;
        }
    }
    for (const Borrowed& b : c.borrowed) {
        if (fad < b.fad || fad - b.fad >= b.count) continue;
        if (!read_image(c.other, fad - b.fad + b.other_fad, buffer)) return false;
        // The sector carries its address on the other disc, so the header is rewritten to the FAD
        // that was asked for.
        buffer[12] = cdrom_bcd(fad / 4500);
        buffer[13] = cdrom_bcd(fad / 75 % 60);
        buffer[14] = cdrom_bcd(fad % 75);
        return true;
    }
    if (!c.borrowed_tracks.empty()) {
        const auto& t = c.disc.tracks;
        for (size_t i = 0; i < t.size(); i++) {
            u32 end = i + 1 < t.size() ? t[i + 1].fad : c.disc.leadout;
            if (fad < t[i].fad || fad >= end) continue;
            bool listed = std::find(c.borrowed_tracks.begin(), c.borrowed_tracks.end(), t[i].number) !=
                          c.borrowed_tracks.end();
            // Tracks that were not borrowed are read from this disc, below.
            if (!listed) break;
            const auto& o = c.other.tracks;
            for (size_t j = 0; j < o.size(); j++) {
                if (o[j].number != t[i].number) continue;
                u32 other_end = j + 1 < o.size() ? o[j + 1].fad : c.other.leadout;
                // Keeps the distance from the track's start. If this track starts at FAD 5000 and
                // the other disc's at 9000 and ends at 11000, FAD 6000 reads 10000, while FAD 7500
                // would be 11500 and gives zeros.
                u64 at = u64(o[j].fad) + (fad - t[i].fad);
                if (at < other_end) return read_image(c.other, u32(at), buffer);
                // Where the other disc's track is shorter, the remainder reads as silence and
                // still counts as a success.
                std::memset(buffer, 0, kCdSectorSize);
                return true;
            }
            break;
        }
    }
    return read_image(c.disc, fad, buffer);
}

// Looks only at this disc's files, so a borrowed track keeps the type of the track it replaces,
// and borrowed files past the lead-out count as data.
bool cdrom_is_audio(u32 fad) {
    for (const CueFile& f : g_cdrom.disc.files)
        if (fad >= f.first_fad && fad - f.first_fad < f.count) return f.audio;
    return false;
}

int cdrom_tracks(CdTrack* out, int max) {
    int n = 0;
    for (const CueTrack& t : g_cdrom.disc.tracks) {
        if (n >= max) break;
        // The second value is the control byte, where 0x40 marks a data track. Entries follow the
        // order of the cue sheet, and the track numbers written there are not passed on.
        out[n++] = {t.fad, t.audio ? 0x01u : 0x41u};
    }
    return n;
}

u32 cdrom_leadout() {
    return g_cdrom.disc.leadout;
}

bool cdrom_find(const std::string& path, u32& fad, u32& size) {
    Rec r;
    // Searches through cdrom_read, so a borrowed file is found at its place past the lead-out with
    // the other disc's length. On failure fad and size are left alone.
    if (!find_rec(path, r, cdrom_read, readable_end())) return false;
    fad = r.block + kFirstFad;
    size = r.length;
    return true;
}

std::string cdrom_first_file() {
    u32 block, size;
    // An empty name means that there is no readable volume descriptor or that the root directory
    // holds no plain file.
    if (!root(block, size, cdrom_read)) return {};
    for (const Rec& r : list(block, size, cdrom_read, readable_end()))
        if (!r.dir) return r.name;
    return {};
}

void cdrom_walk_dir(u32 fad, u32 size, const CdRecordFn& fn) {
    walk(fad, size, cdrom_read, readable_end(), fn);
}
