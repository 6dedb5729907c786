// Addresses that only the relay stubs and the formatted print name: the
// stubs' code, the print engine's state block, its put routine and the game
// image's tables it reads. SH-2 addresses.
#pragma once
#include "runtime/core/types.h"

namespace p_stv::print_relays {

// Stub k (six bytes) at kRelayStubs + 6k; all of them branch into the
// shared body, whose handler call returns to kRelayReturn.
constexpr u32 kRelayStubs = 0x06055860;
constexpr u32 kRelayBody = 0x06055E60;
constexpr u32 kRelayReturn = 0x06055E72;

// format_print_state: fifteen longs; the flags and the pad character are
// the first bytes of theirs.
namespace print_state {
constexpr u32 kMode = 0x060787F8; // 1 string, anything else stream
constexpr u32 kFlags = 0x060787FC;
constexpr u32 kDestination = 0x06078800;
constexpr u32 kCount = 0x06078804;
constexpr u32 kPadChar = 0x06078808;
constexpr u32 kWidth = 0x0607880C;
constexpr u32 kPrecision = 0x06078810;
constexpr u32 kPart1End = 0x06078814;
constexpr u32 kPart2End = 0x06078818;
constexpr u32 kPart3End = 0x0607881C;
constexpr u32 kPart1Zeros = 0x06078820;
constexpr u32 kPart2Zeros = 0x06078824;
constexpr u32 kPart3Zeros = 0x06078828;
constexpr u32 kPadCount = 0x0607882C;
constexpr u32 kSizeModifier = 0x06078830;
} // namespace print_state
namespace print_flag {
constexpr u32 kStop = 0x01;
constexpr u32 kLeftJustify = 0x02;
constexpr u32 kAlternateForm = 0x04;
constexpr u32 kForceSign = 0x08;
constexpr u32 kSpaceSign = 0x10;
constexpr u32 kGStyle = 0x20;
} // namespace print_flag

// print_put_routine: stream mode's per-character output routine.
constexpr u32 kPrintPutRoutine = 0x060D0928;
// A stream record's status byte: bits 0x07 its access, 0x40 its error.
constexpr u32 kStreamStatus = 16;
constexpr u32 kStreamError = 0x40;

// Codes the print engine stores into the run time's error word.
namespace print_error {
constexpr u32 kNoStream = 0x452;
constexpr u32 kStreamClosed = 0x514;
constexpr u32 kStreamReadOnly = 0x516;
constexpr u32 kBadDirective = 0x518;
} // namespace print_error
// The code of every division routine for a zero divisor.
constexpr u32 kZeroDivisorError = 0x44E;

// char_class_table: one class byte per character, 0x04 marking a digit.
constexpr u32 kCharClassTable = 0x0606EA0C;
constexpr u32 kDigitClass = 0x04;
// decimal_place_table: 17 entries of 8 bytes, entry k = 8 x 10^k.
constexpr u32 kDecimalPlaceTable = 0x0606EB0C;

} // namespace p_stv::print_relays
