#pragma once

#include "message/serialeditordata.h"

#include <initializer_list>
#include <utility>

// Serial codes for tests, built from their bytes.

// The values in order, every byte of one type (Ascii unless told).
SerialEditorData code(std::initializer_list<int> values, int16_t type = ByteTypes::Ascii);
// {value, type} pairs in order.
SerialEditorData makeMessage(std::initializer_list<std::pair<int, int>> bytes, bool canIgnore = false);
// The characters of text as Ascii bytes.
SerialEditorData asciiMessage(const char* text, bool canIgnore = false);
