// The Saturn program's command-line texts and its "--clock" reading, which
// takes a fraction of a second for the SMPC clock.
#include <cstdio>

#include "runtime/devices/smpc.h"
#include "runtime/front/command_line.h"

const char kSaturnUsage[] =
    "usage: saturn --cue GAME.cue [--out DIR] [--headless] [--fullscreen] [--scale N] [--settings FILE]\n"
    "             [--vblanks N] [--starts N] [--trace] [--realtime] [--accurate-drive] [--input "
    "VBLANK:BUTTONS,...|@FILE]\n"
    "             [--record-input FILE] [--resume N] [--shot N,...] [--dump N,...] [--peek ADDR[:WORDS],...] "
    "[--watch LO:HI]\n"
    "             [--wav FILE] [--hook ADDR:rN=VALUE ...] [--tasks SETJMP:LONGJMP] [--multitap N]\n"
    "             [--clock YYYY-MM-DDTHH:MM:SS[.fraction]] [--agent FD] [--write VBLANK:ADDR=HEX,...] "
    "[--video FILE]\n"
    "             [--save FILE|-] [--coverage FILE] [--checkpoint SECONDS] [--log FILE]\n"
    "             [--state-in FILE] [--state-out FILE] [--state-every SECONDS] [--state-at VBLANK] [--rewind "
    "FROM:AT]\n"
    "             [--progress FILE --progress-keep ADDR:BYTES,...] [--after FILE] [--launcher [--options "
    "FILE]]\n"
    "             [--cheat MODULE:ADDR=HEX|MODULE:ADDR|=HEX,...] [--modem "
    "line|session|netband=SPEC|dial=HOST:PORT[,listen=PORT]]\n"
    "             [--session URL [--steer SCRIPT] [--steer-again PROGRAM:SCRIPT [--steer-again-saved "
    "SAVE:SCRIPT]]] "
    "[--line-in FILE] [--sync N [--sync-pads N] [--sync-delay FRAMES] [--sync-ahead FRAMES]] [--session-lag "
    "MS] "
    "[--other-disc CUE --from-other PATH=OTHERPATH,... --track-from-other N,...]\n";

const CommandLineEdition kCommandLine = {kSaturnUsage, "--cue", "--clock: YYYY-MM-DDTHH:MM:SS[.fraction]\n",
                                         "saturn: --cue is required\n"};

i64 clock_seconds(const char* text) {
    int year, month, day, hour, minute, second, used = 0;
    if (std::sscanf(text, "%d-%d-%dT%d:%d:%d%n", &year, &month, &day, &hour, &minute, &second, &used) < 6)
        return -1;
    if (year < 1970 || month < 1 || month > 12) return -1;
    if (!smpc_set_clock_fraction(text + used)) return -1;
    return clock_seconds_of(year, month, day, hour, minute, second);
}
