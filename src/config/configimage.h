#pragma once

#include "config/configstore.h"

#include <functional>

// The configuration image: the 256 bytes a Kiv keeps.
//   0-7     period of outputs 1-8
//   8       Pulse mask, bit i for output i+1
//   9, 10   Kiv baud code, Kiv parity code
//   11-15   zero
//   16+15i  On record of output i: count, then slot values 0-13
//   136+15i Off record of output i; a Pulse output writes count 0 and keeps the old values

// The Kiv's own numbers for a BaudIndex (0-6) and a ParityIndex (0-2); -1 when there is none.
int KivBaudCode(int baudIndex);
int KivParityCode(int parityIndex);

// Rebuilds store.ConfigImage in place. colate(i), when given, is called before output i's
// codes are read, so a window can first copy its editors into the store. A value that does
// not fit in a byte, a code count above 14, or a setting with no Kiv code, stops the build with
// std::out_of_range whose text names the output or setting and the value; bytes written before it stay.
void BuildConfigImage(ConfigStore& store, const std::function<void(int)>& colate = {});
