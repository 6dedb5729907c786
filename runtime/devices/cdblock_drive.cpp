// The CD drive in emulated time: plays, seeks, pauses, file system reads,
// sector reading (lazy: each tick reads what is due since the play's time
// base), repeats, the periodic report, the CD-DA queue, and the save-state parts.
//
// Fast drive: starts and stops at once, data at 300 sectors/s. Accurate drive:
// busy and seek times, data at 150 sectors/s. CD-DA always plays at 75.
#include <algorithm>
#include <cstring>

#include "runtime/core/log.h"
#include "runtime/core/mmio.h"
#include "runtime/core/state.h"
#include "runtime/core/time.h"
#include "runtime/devices/cdblock_internal.h"

namespace {

constexpr size_t kCddaKeep = 9408; // samples left after a read: 8 sectors

u64 sector_ns(bool audio) {
    return audio ? kCdAudioSectorNs : kCdDataSectorNs;
}

// The track number is the high byte of position, and the low byte is ignored: 0x0203 gives the
// start of track 2. Numbers below the first or above the last track are clamped to it, and with no
// tracks at all the head stays where it is.
u32 track_fad(u32 position) {
    CdTrack t[99];
    int n = cdrom_tracks(t, 99);
    if (n == 0) return g_cd.fad;
    int track = int(position >> 8);
    if (track < 2) track = 1;
    if (track > n) track = n;
    return t[track - 1].fad;
}

// Tick step 7: reads the sectors that are due at now.
void read_due(u64 now) {
    CdBlock& c = g_cd;
    u64 rate = c.audio ? 75 : cd_data_rate();
    auto due = [&] { return now > c.play_start_time ? rate * (now - c.play_start_time) / kNsPerSecond : 0; };
    // Used only for the accurate drive's times, where data also runs at 150, so it then equals
    // rate.
    u64 sector_rate = c.audio ? 75 : 150;
    while (c.sectors_read < due() && c.status == kCdPlay) {
        if (c.fad < c.play_end) {
            if (!c.audio) {
                c.cdrom_flag = 1;
                if (!cd_store_sector(c.fad)) {
                    // Rebased so that freed blocks do not bring a burst of overdue sectors.
                    u64 behind = c.sectors_read * kNsPerSecond / rate;
                    // The new base makes exactly the sectors already read count as elapsed: after
                    // 30 sectors at 300 per second it is set 100 ms before now, so the next sector
                    // comes due one period later. c.fad has not moved, so the same sector is tried
                    // again.
                    c.play_start_time = now > behind ? now - behind : 0;
                    return;
                }
            } else {
                u8 raw[kCdSectorSize];
                // A failed audio read adds no samples, but the position and the count still
                // advance, so the play keeps its pace. A data sector that cannot be stored holds
                // the play instead.
                if (cdrom_read(c.fad, raw))
                    for (u32 i = 0; i < kCdSectorSize; i += 2)
                        c.cdda.push_back(i16(raw[i] | raw[i + 1] << 8));
            }
            c.fad++;
            c.sectors_read++;
            if (cd_accurate_drive())
                c.next_report = c.play_start_time + c.sectors_read * kNsPerSecond / sector_rate + kCdSettleNs;
            continue;
        }
        // Repeat mode 15 loops without end. Any other value is the number of extra passes: mode 2
        // plays the range three times.
        bool ends = c.repeats_left <= 0 && c.repeat_mode != 15;
        if (cd_accurate_drive() && c.sectors_read > 0 && ends) {
            // The accurate drive holds the play status for two sector times plus the settle time
            // after the last sector. For 10 data sectors that is 13333333 + 66666666 + 1568877 ns,
            // about 81.6 ms after the time base. A play that has read nothing skips this wait.
            u64 end_at = c.play_start_time + 2 * kNsPerSecond / rate +
                         c.sectors_read * kNsPerSecond / sector_rate + kCdSettleNs;
            if (now < end_at) return;
        }
        if (ends) {
            c.status = kCdPause;
            // Raised only when the last pass is over; a repeat starts again without it.
            c.hirq |= kHirqPend;
            sat_trace("CD: play ended at FAD %u", c.fad);
            return;
        }
        if (c.repeat_mode != 15) c.repeats_left--;
        c.fad = c.play_start_fad;
        c.play_start_time = now;
        c.sectors_read = 0;
        return; // the repeat's sectors come due from now on
    }
}

void periodic_report(u64 now) {
    CdBlock& c = g_cd;
    if (now < c.next_report) return;
    c.hirq |= kHirqScdq;
    // An answer still waiting in the registers is not overwritten; the interrupt flag is raised
    // all the same.
    if (!c.answer_pending) cd_report(0x20);
    if (!cd_accurate_drive()) {
        c.next_report = now + kCdFastReportNs;
        return;
    }
    u64 period = kCdReportNs;
    // Reports come once per sector while the drive plays, rests or is about to pause, and at the
    // slower kCdReportNs while a seek is under way.
    if (!c.seek_end && (c.status == kCdPause || c.status == kCdPlay || c.pause_time))
        period = sector_ns(c.audio);
    u64 old = c.next_report;
    // Moves on by whole periods from the old due time, so a late tick does not shift the rhythm.
    // With old 0, period 6666666 and now 20000000, three periods have passed and the next report
    // is due at 26666664.
    c.next_report = old + period * ((now - old) / period + 1);
}

} // namespace

u32 cd_data_rate() {
    return cd_accurate_drive() ? 150 : 300;
}

// Counts in ticks of 1/11289600 second: a cost per sector crossed, a fixed part that is smaller
// for forward moves of 0 to 149 sectors, and one sector time unless rate is 0. The constant added
// in the last line is 256000 ticks, the same span as kCdBusyNs. From FAD 150 to 160 at rate 150
// the sum is 978692 ticks, which gives about 109.4 ms with the busy part.
i64 cd_seek_ns(u32 from, u32 to, u32 rate, u64* busy) {
    i64 d = i64(to) - i64(from);
    i64 ticks = d >= 0 ? 26 * d : 28 * -d;
    ticks += (d >= 0 && d <= 149) ? 903168 : 978432;
    if (rate) ticks += 11289600 / i64(rate);
    if (busy) *busy = kCdBusyNs;
    return (ticks * 1000000000 + 256000000000000) / 11289600;
}

// Gives the first sector boundary after now, counted from start plus the settle time. With start
// 0, rate 75 and now 20000000, the boundaries are 1568877, 14902210 and 28235543, and the last is
// returned. A rate of 0 counts as 1, to keep the division valid.
u64 cd_pause_ns(u64 now, u64 start, u32 rate) {
    u64 b = start + kCdSettleNs;
    if (now < b) return b;
    u64 w = kNsPerSecond / (rate ? rate : 1);
    return b + w * ((now - b) / w + 1);
}

i64 cd_fs_read_ns(u32 from, u32 to, u32 sectors, bool from_start, u64* busy) {
    i64 per = cd_accurate_drive() ? 6666666 : 3333333;
    i64 t = 0;
    if (from_start) {
        // A read from the start first visits the volume descriptor at FAD 166 and reads that one
        // sector, which leaves the head at 167 for the second seek.
        t += per + cd_seek_ns(from, 166, 150, nullptr);
        from = 167;
    }
    t += per * sectors + cd_seek_ns(from, to, 150, nullptr);
    if (busy) *busy = kCdBusyNs;
    return t;
}

void cd_start_play(u32 start, u32 end, u32 mode) {
    CdBlock& c = g_cd;
    u64 t = cd_time();
    if (cd_accurate_drive()) c.next_report = t + kCdReportNs;
    // Kept because the next line may move c.fad, and the seek time below needs the place the head
    // came from.
    u32 old = c.fad;
    // Bit 23 marks a FAD in the low 23 bits: 0x8000A6 is FAD 166. Without it the value is a track
    // position, and 0 or 0xFFFFFF plays on from the current FAD.
    if (start != 0xFFFFFF && start != 0) c.fad = (start & 0x800000) ? start & 0x7FFFFF : track_fad(start);
    if (end == 0) {
        c.play_end = cdrom_leadout();
    } else if (end != 0xFFFFFF) {
        if (end & 0x800000) {
            // Here the low bits are a sector count and not an address: 0x80000A from FAD 166 ends
            // the play before FAD 176.
            c.play_end = c.fad + (end & 0x7FFFFF);
        } else {
            CdTrack tr[99];
            int n = cdrom_tracks(tr, 99);
            int track = int(end >> 8);
            if (track < 2) track = 1;
            // The array counts from 0, so tr[track] is the track after the wanted one, and its
            // start is the exclusive end. The last track ends at the lead-out.
            c.play_end = track < n ? tr[track].fad : cdrom_leadout();
        }
    }
    c.repeat_mode = mode & 0x0F;
    c.repeats_left = i32(mode & 0x0F);
    c.play_start_fad = c.fad;
    c.audio = cdrom_is_audio(c.fad);
    c.flag_clear_time = t + kCdFlagNs;
    c.status = kCdPlay;
    c.play_start_time = t;
    c.sectors_read = 0;
    // Deadlines of an earlier pause, seek or file read are dropped, or cd_tick would carry them
    // out in the middle of this play.
    c.pause_time = 0;
    c.seek_end = 0;
    c.fs_end = 0;
    if (cd_accurate_drive()) {
        // The accurate drive replaces the play status set above. cd_tick then takes it from busy
        // to seek at busy_until and to play at seek_end, where the time base is set again.
        c.busy_until = t + kCdBusyNs;
        c.seek_end = t + u64(cd_seek_ns(old, c.fad, c.audio ? 75 : 150, nullptr));
        c.status = kCdBusy;
    }
    if (c.audio) {
        int number;
        u32 ctrl, first;
        cd_current_track(c.fad, number, ctrl, first);
        sat_note("CD-DA: play track %d, FAD %u-%u, repeat %d", number, c.fad, c.play_end, int(c.repeat_mode));
    } else {
        sat_trace("CD: read FAD %u-%u into filter %d", c.fad, c.play_end, int(c.device_conn));
    }
}

void cd_seek(u32 p) {
    CdBlock& c = g_cd;
    if (p == 0xFFFFFF) {
        if (cd_accurate_drive() && (c.status == kCdPause || c.status == kCdPlay)) {
            u64 u = cd_time();
            u64 s = sector_ns(c.audio);
            u64 w = c.play_start_time + kCdSettleNs;
            // The pause takes effect at the next sector boundary, and one sector later still if
            // the drive is playing. For audio started at 0 and paused at 20000000 that is 28235543
            // + 13333333 = 41568876.
            c.pause_time = (u < w ? w : w + s * ((u - w) / s + 1)) + (c.status == kCdPlay ? s : 0);
            c.status = kCdBusy;
        } else if (!c.pause_time) {
            // A pause that already has its time is left to run out in cd_tick; otherwise the drive
            // stops here and any seek is dropped.
            c.status = kCdPause;
            c.seek_end = 0;
        }
        return;
    }
    if (p == 0) {
        c.status = kCdStandby;
        c.cdrom_flag = 1;
        c.flag_clear_time = 0;
        c.seek_end = 0;
        c.pause_time = 0;
        return;
    }
    c.seek_end = 0;
    c.pause_time = 0;
    u32 target = (p & 0x800000) ? p & 0x7FFFFF : track_fad(p);
    if (cd_accurate_drive()) {
        u64 u = cd_time();
        bool audio = cdrom_is_audio(target);
        c.next_report = u + kCdReportNs;
        c.busy_until = u + kCdBusyNs;
        c.seek_end = u + u64(cd_seek_ns(c.fad, target, audio ? 75 : 150, nullptr));
        // A nonzero pause_time is what tells this seek from a play's: cd_tick then ends it in
        // pause.
        c.pause_time = c.seek_end + kCdSettleNs + sector_ns(audio);
        c.status = kCdBusy;
    } else {
        c.status = kCdPause;
    }
    // Set last, because the seek time above is measured from the old position.
    c.fad = target;
}

void cd_fs_read(u32 fad, u32 size) {
    CdBlock& c = g_cd;
    u64 t = cd_time();
    c.next_report = t + kCdReportNs;
    u32 n = u32((u64(size) + 2047) / 2048);
    c.fs_end = t + u64(cd_fs_read_ns(c.fad, fad, n, !c.fs_positioned, nullptr));
    c.busy_until = t + kCdBusyNs;
    c.seek_end = 0;
    c.pause_time = 0;
    c.fad = fad + n;
    c.status = kCdBusy;
    c.flag_clear_time = t + kCdFlagNs;
    u64 reading = u64(n) * kCdDataSectorNs;
    // The CD-ROM flag rises n data sector times before the read ends, about 67 ms for 10 sectors.
    // A time of 0 means that nothing is scheduled.
    c.flag_set_time = c.fs_end > reading ? c.fs_end - reading : 0;
}

void cd_tick() {
    CdBlock& c = g_cd;
    u64 now = sat_now();
    cd_catch_up(now);

    if (c.flag_clear_time && now >= c.flag_clear_time) {
        c.cdrom_flag = 0;
        c.flag_clear_time = 0;
    }
    // Tested after the clearing, so a tick that passes both times leaves the flag set.
    if (c.flag_set_time && now >= c.flag_set_time) {
        c.cdrom_flag = 1;
        c.flag_set_time = 0;
    }

    if (c.fs_end && now >= c.fs_end) {
        c.fs_end = 0;
        // Later file reads skip the visit to the volume descriptor.
        c.fs_positioned = 1;
        c.status = kCdPause;
        c.hirq |= kHirqEfls;
    } else if (c.fs_end && now >= c.busy_until) {
        c.status = kCdSeek;
    } else if (c.status == kCdBusy && c.seek_end && now >= c.busy_until) {
        c.status = kCdSeek;
    }

    if (cd_accurate_drive() && c.pause_time && c.seek_end && c.status == kCdSeek) {
        u64 s = sector_ns(cdrom_is_audio(c.fad));
        if (now + s >= c.pause_time) {
            c.status = kCdBusy;
            c.seek_end = 0;
            // One sector before the pause the seek turns busy again. This time is not later than
            // now, so periodic_report below fires in the same tick.
            c.next_report = c.pause_time > s ? c.pause_time - s : 0;
        }
    }

    if (c.pause_time && now >= c.pause_time) {
        if (cd_accurate_drive()) c.next_report = c.pause_time;
        c.status = kCdPause;
        c.seek_end = 0;
        c.pause_time = 0;
    } else {
        if (c.status == kCdSeek && c.seek_end && !c.pause_time && now >= c.seek_end) {
            c.status = kCdPlay;
            // The base is the planned end of the seek and not now, so sectors that came due before
            // a late tick are still read.
            c.play_start_time = c.seek_end;
            c.seek_end = 0;
        }
        if (c.status == kCdPlay) read_due(now);
    }

    periodic_report(now);
}

void cd_audio_sample(i16 out[2]) {
    auto& q = g_cd.cdda;
    // empty() first: it is one comparison where a deque's size is worked out
    // from its blocks, and with no disc playing the queue is empty.
    if (q.empty() || q.size() < 2) {
        out[0] = out[1] = 0;
        return;
    }
    out[0] = q.front();
    q.pop_front();
    out[1] = q.front();
    q.pop_front();
    // Drops the oldest samples when the reader falls behind. Sectors add 1176 values and reads
    // take two, so the count stays even and the stereo pairs stay aligned.
    if (q.size() > kCddaKeep) q.erase(q.begin(), q.begin() + std::ptrdiff_t(q.size() - kCddaKeep));
}

// Save-state parts. Fixed-size values are little-endian; the State object
// serves both directions, so each list below exists once.

namespace {

[[noreturn]] void bad_part(const char* what) {
    std::string m = std::string("the cdblock part holds ") + what;
    state_fail(m.c_str());
}

bool block_ok(i32 b) {
    return b >= 0 && b < kCdBlocks;
}

} // namespace

void cdblock_state(State& s) {
    CdBlock& c = g_cd;
    s.bytes(c.blocks, sizeof c.blocks);
    s.vec(c.free_list);
    for (auto& q : c.parts)
        s.deq(q);
    for (CdFilter& f : c.filters) {
        // The fields take 17 bytes, and these three fill each filter's record up to 20.
        u8 pad[3] = {};
        s(f.start);
        s(f.range);
        s(f.mode);
        s(f.channel);
        s(f.submode_mask);
        s(f.coding_mask);
        s(f.file);
        s(f.submode_value);
        s(f.coding_value);
        s(f.true_conn);
        s(f.false_conn);
        s(pad);
    }
    s(c.device_conn);
    s(c.last_dest);
    s(c.hirq);
    s(c.hirq_mask);
    s(c.cr);
    s(c.answer);
    s(c.answer_pending);
    s(c.next_report);
    s(c.status);
    s(c.fad);
    s(c.play_end);
    s(c.play_start_fad);
    s(c.repeat_mode);
    s(c.repeats_left);
    s(c.audio);
    s(c.play_start_time);
    s(c.sectors_read);
    s(c.sector_length);
    s.deq(c.cdda);
    s(c.xfer_kind);
    s.vec(c.words);
    s.vec(c.xfer_blocks);
    s(c.xfer_pos);
    s(c.delete_after);
    s(c.xfer_part);
    s(c.words_read);
    s(c.actual_size);
    u64 n = c.dir.size();
    s(n);
    if (s.loading()) {
        // Each entry takes at least 18 bytes; a larger count is a damaged part.
        if (n > s.remaining() / 18) state_fail("a part is shorter than this build reads");
        // Sized before the loop, so that the same loop can fill the entries on loading and write
        // them on saving.
        c.dir.assign(size_t(n), CdFsFile{});
    }
    for (CdFsFile& f : c.dir) {
        s(f.fad);
        s(f.size);
        s(f.flags);
        s(f.file);
        s.str(f.name);
    }
    if (!s.loading()) return;
    // Block numbers and the sector length index the buffer: a damaged file must not reach past it.
    for (i32 b : c.free_list)
        if (!block_ok(b)) bad_part("a block number out of range");
    for (auto& q : c.parts)
        for (i32 b : q)
            if (!block_ok(b)) bad_part("a block number out of range");
    for (i32 b : c.xfer_blocks)
        if (!block_ok(b)) bad_part("a block number out of range");
    if (c.sector_length != 2048 && c.sector_length != 2336 && c.sector_length != 2340 &&
        c.sector_length != 2352)
        bad_part("a sector length the block does not have");
}

void cddrive_state(State& s) {
    CdBlock& c = g_cd;
    s(c.busy_until);
    s(c.seek_end);
    if (s.loading()) {
        // The timed command and interrupt are an optional tail of this part. They are zeroed
        // first, so a part that ends early leaves nothing pending from before the load.
        c.command_time = 0;
        c.pending_cmd_due = 0;
        for (u16& r : c.pending_cr)
            r = 0;
        c.pending_hirq = 0;
        c.pending_hirq_due = 0;
        if (s.at_end()) return;
        s(c.pending_cmd_due);
        s(c.pending_cr);
        if (s.at_end()) return;
        s(c.pending_hirq_due);
        s(c.pending_hirq);
        return;
    }
    // The tail is written only if something is pending. With just an interrupt pending the command
    // fields still go first, because loading reads them in that order.
    if (!c.pending_cmd_due && !c.pending_hirq_due) return;
    s(c.pending_cmd_due);
    s(c.pending_cr);
    if (!c.pending_hirq_due) return;
    s(c.pending_hirq_due);
    s(c.pending_hirq);
}

void cdfs_state(State& s) {
    s(g_cd.fs_end);
    s(g_cd.fs_positioned);
}

void cdpos_state(State& s) {
    CdBlock& c = g_cd;
    s(c.cdrom_flag);
    s(c.flag_clear_time);
    s(c.flag_set_time);
    if (s.loading()) {
        // Stored only when it is not zero, so a part without it means 0.
        ostrel_cd::copy_remainder = 0;
        if (!s.at_end()) s(ostrel_cd::copy_remainder);
    } else if (ostrel_cd::copy_remainder) {
        s(ostrel_cd::copy_remainder);
    }
}

void cdpause_state(State& s) {
    s(g_cd.pause_time);
}
