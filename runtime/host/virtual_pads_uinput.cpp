// uinput test pads: a gamepad device laid out as an Xbox-style pad, so that
// SDL maps it by its own rules. The first axis pair is the d-pad hat, the
// second the left stick at full deflection.
#include "runtime/host/virtual_pads.h"

#if defined(__linux__)

#include <dirent.h>
#include <fcntl.h>
#include <linux/uinput.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Some of these keys are declared but never pressed by uinput_pad_set; the set of keys is part of
// the layout that SDL maps.
constexpr int kKeys[] = {BTN_SOUTH,  BTN_EAST,  BTN_X,    BTN_Y,      BTN_TL,    BTN_TR,
                         BTN_SELECT, BTN_START, BTN_MODE, BTN_THUMBL, BTN_THUMBR};

struct Axis {
    int code, min, max;
};
// Values sent later must fit these ranges: 0 to 255 for the triggers, -1 to 1 for the hat.
constexpr Axis kAxes[] = {{ABS_X, -32768, 32767},  {ABS_Y, -32768, 32767},  {ABS_Z, 0, 255},
                          {ABS_RX, -32768, 32767}, {ABS_RY, -32768, 32767}, {ABS_RZ, 0, 255},
                          {ABS_HAT0X, -1, 1},      {ABS_HAT0Y, -1, 1}};

std::string failure(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// The event node under the new input device in sysfs.
std::string event_node(int fd) {
    char name[64] = {};
    // The size passed is one less than the zeroed buffer, so the name always ends in a null.
    if (ioctl(fd, UI_GET_SYSNAME(sizeof name - 1), name) < 0) return "";
    std::string folder = std::string("/sys/devices/virtual/input/") + name;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return "";
    std::string node;
    while (dirent* entry = readdir(dir)) {
        // The folder holds other entries too; one named event7 gives /dev/input/event7.
        if (std::strncmp(entry->d_name, "event", 5) == 0) {
            node = std::string("/dev/input/") + entry->d_name;
            break;
        }
    }
    closedir(dir);
    return node;
}

void emit(int fd, int type, int code, int value) {
    input_event event{};
    event.type = u16(type);
    event.code = u16(code);
    event.value = value;
    // A lost event only leaves the pad in its last state; the read-back check catches it.
    [[maybe_unused]] ssize_t written = write(fd, &event, sizeof event);
}

} // namespace

UinputPad uinput_pad_open(u16 vendor, u16 product, std::string& error) {
    UinputPad pad;
    // Close-on-exec keeps a child process from inheriting the descriptor, which would hold the
    // device open after this process closes it.
    int fd = open("/dev/uinput", O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = failure("/dev/uinput");
        return pad;
    }
    // Keys, axes and ranges must all be declared before UI_DEV_CREATE, as the kernel fixes them
    // there. Once ok is false no further ioctl runs, so errno still belongs to the one that
    // failed.
    bool ok = ioctl(fd, UI_SET_EVBIT, EV_KEY) >= 0 && ioctl(fd, UI_SET_EVBIT, EV_ABS) >= 0;
    for (int key : kKeys)
        ok = ok && ioctl(fd, UI_SET_KEYBIT, key) >= 0;
    for (const Axis& axis : kAxes) {
        ok = ok && ioctl(fd, UI_SET_ABSBIT, axis.code) >= 0;
        uinput_abs_setup abs{};
        abs.code = u16(axis.code);
        abs.absinfo.minimum = axis.min;
        abs.absinfo.maximum = axis.max;
        ok = ok && ioctl(fd, UI_ABS_SETUP, &abs) >= 0;
    }
    uinput_setup setup{};
    setup.id.bustype = BUS_USB;
    setup.id.vendor = vendor;
    setup.id.product = product;
    setup.id.version = 0x0110;
    std::snprintf(setup.name, sizeof setup.name, "vessner virtual pad");
    ok = ok && ioctl(fd, UI_DEV_SETUP, &setup) >= 0 && ioctl(fd, UI_DEV_CREATE) >= 0;
    if (!ok) {
        // The message is built before close, which may change errno.
        error = failure("uinput device");
        close(fd);
        return pad;
    }
    pad.path = event_node(fd);
    if (pad.path.empty()) {
        error = "uinput device: no event node";
        // virtual_plug finds the pad by its path, so a device without one is removed again. The
        // returned fd stays -1, which is how callers recognise a failure.
        ioctl(fd, UI_DEV_DESTROY);
        close(fd);
        return pad;
    }
    pad.fd = fd;
    return pad;
}

void uinput_pad_set(const UinputPad& pad, const UinputState& s) {
    if (pad.fd < 0) return;
    // Same order as kCodes below; the fixed false stands at BTN_SELECT. West goes to BTN_X because
    // Xbox-style pads send that code for their left button, although the kernel defines it as the
    // same number as BTN_NORTH.
    const bool keys[] = {s.south, s.east, s.west, s.north, s.left_shoulder, s.right_shoulder, false, s.start};
    static constexpr int kCodes[] = {BTN_SOUTH, BTN_EAST, BTN_X,      BTN_Y,
                                     BTN_TL,    BTN_TR,   BTN_SELECT, BTN_START};
    for (size_t i = 0; i < sizeof kCodes / sizeof kCodes[0]; i++)
        emit(pad.fd, EV_KEY, kCodes[i], keys[i]);
    emit(pad.fd, EV_ABS, ABS_Z, s.left_trigger ? 255 : 0);
    emit(pad.fd, EV_ABS, ABS_RZ, s.right_trigger ? 255 : 0);
    emit(pad.fd, EV_ABS, ABS_HAT0X, s.x1);
    emit(pad.fd, EV_ABS, ABS_HAT0Y, s.y1);
    // -1, 0 and 1 become -32767, 0 and 32767, inside the declared range.
    emit(pad.fd, EV_ABS, ABS_X, s.x2 * 32767);
    emit(pad.fd, EV_ABS, ABS_Y, s.y2 * 32767);
    // Closes the batch, so that readers take all the changes above as one state.
    emit(pad.fd, EV_SYN, SYN_REPORT, 0);
}

// Resetting fd to -1 makes a second close harmless and turns later uinput_pad_set calls into
// no-ops.
void uinput_pad_close(UinputPad& pad) {
    if (pad.fd >= 0) {
        ioctl(pad.fd, UI_DEV_DESTROY);
        close(pad.fd);
    }
    pad.fd = -1;
    pad.path.clear();
}

#else

// The returned fd is -1, so virtual_plug ends the run with this text.
UinputPad uinput_pad_open(u16, u16, std::string& error) {
    error = "uinput pads need Linux";
    return {};
}
void uinput_pad_set(const UinputPad&, const UinputState&) {}
void uinput_pad_close(UinputPad&) {}

#endif
