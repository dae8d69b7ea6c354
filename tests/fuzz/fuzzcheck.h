#pragma once

// Shared by the fuzz targets: the check that stops a run on a broken invariant, and a
// reader that takes small choices and byte strings from the front of an input.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// libFuzzer's entry point; the replay main of the normal build calls it too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

[[noreturn]] inline void FuzzFail(const char* file, int line, const char* what) {
    std::fprintf(stderr, "\n%s:%d: invariant broken: %s\n", file, line, what);
    std::fflush(stderr);
    // abort() rather than a trap: the sanitizers print the stack for both, abort() also
    // ends the replay test of the normal build with a clear status.
    std::abort();
}

#define FUZZ_CHECK(cond)                                                                                     \
    do {                                                                                                     \
        if (!(cond)) FuzzFail(__FILE__, __LINE__, #cond);                                                    \
    } while (0)

// Everything a target reads past the end of its input is zero, so every input is a
// complete case.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool empty() const { return m_pos >= m_size; }
    size_t left() const { return m_pos < m_size ? m_size - m_pos : 0; }

    uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    // A number in 0..n-1.
    int below(int n) { return n <= 0 ? 0 : byte() % n; }
    bool flag() { return byte() & 1; }

    QByteArray bytes(size_t n) {
        const size_t k = n < left() ? n : left();
        QByteArray out(reinterpret_cast<const char*>(m_data + m_pos), int(k));
        m_pos += k;
        return out;
    }
    // What is left of the input.
    QByteArray rest() { return bytes(left()); }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};
