#pragma once

#include "message/serialeditordata.h"

#include <QString>

// One line describing an output for kivtool show: number 1..8, mode (with the period
// for Pulse) and its codes as the editor shows them, e.g.
//   3  Pulse 5 s   On: Hi,CR,FFh,5d,?
//   1  On/Off      On: A  Off: B
// A period of 0 means 0.1 s.
QString OutputSummaryLine(int number, bool pulse, int period, const SerialEditorData& on,
                          const SerialEditorData& off);

// The code with each control byte that was typed as a character (values 0 to 31) shown by its
// control name: such a byte has no glyph, and a terminal or a page would show nothing for it.
SerialEditorData ControlBytesByName(const SerialEditorData& code);
