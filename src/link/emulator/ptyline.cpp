#include "link/emulator/ptyline.h"

// termios2 gives the rate as a number, 14400 and 28800 included; it cannot share a file
// with <termios.h>.
#include <asm/termbits.h>
#include <sys/ioctl.h>

std::optional<PortSettings> PtyLineSettings(int masterFd) {
    struct termios2 t;
    if (ioctl(masterFd, TCGETS2, &t) != 0) return std::nullopt;
    PortSettings s;
    s.baud = int(t.c_ospeed);
    switch (t.c_cflag & CSIZE) {
    case CS5:
        s.dataBits = 5;
        break;
    case CS6:
        s.dataBits = 6;
        break;
    case CS7:
        s.dataBits = 7;
        break;
    default:
        s.dataBits = 8;
        break;
    }
    s.stopBits = (t.c_cflag & CSTOPB) ? 2 : 1;
    if (t.c_cflag & PARODD)
        s.parity = 'o';
    else
        s.parity = s.stopBits == 1 ? 'e' : 'n';
    if (s.baud <= 0) return std::nullopt;
    return s;
}
