#pragma once

#include <QtGlobal>

// A number only the tests set, from the environment, to shorten a wait that is not what they
// check: the value of the variable when it is a whole number from lo to hi, else the fallback,
// which is what users always get.
inline int TestSetting(const char* name, int lo, int hi, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value >= lo && value <= hi ? value : fallback;
}
