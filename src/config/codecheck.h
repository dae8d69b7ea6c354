#pragma once

#include "config/configstore.h"

#include <QByteArray>
#include <QJsonArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

// How a Kiv matches what it receives against its codes, and the code checker built on
// that one rule. docs/matching.md describes both. The emulated Kiv and the checker use the
// same functions, so what the checker reports is what the emulated Kiv does.

// A code byte of this value matches any received byte. The image keeps no byte types, so
// the Kiv treats every 63 this way, whether or not the editor marked it Ignore.
constexpr uint8_t KivIgnoreByte = 63;
// The longest code a record holds.
constexpr int KivCodeLength = SerialEditorData::MaxBytes;

// True when the received bytes (latest last) end with the code, a code byte 63 matching
// any byte. An empty code, or one longer than a record holds, never matches.
bool CodeMatches(const QByteArray& code, const QByteArray& received);

// The codes a Kiv acts on: each output's On code, and the Off code of an On/Off output.
// The Off code of a Pulse output is empty: the image does not carry it.
struct KivCodes {
    std::array<QByteArray, ConfigStore::Outputs> On;
    std::array<QByteArray, ConfigStore::Outputs> Off;
};

// The codes of a 256-byte image's records; a record whose count is 0 or above 14 gives an
// empty code. A shorter image counts as padded with zeros.
KivCodes CodesOfImage(const QByteArray& image);

enum class KivSwitch { None, On, Off };
// What the Kiv does to each output after its latest received byte: On when the output's
// On code matches, else Off when its Off code does. Outputs are independent of each other.
std::array<KivSwitch, ConfigStore::Outputs> MatchCodes(const KivCodes& codes, const QByteArray& received);

// --- The checker ---

enum class CodeKind { On, Off };
struct CodeRef {
    int output = 0; // 0..7
    CodeKind kind = CodeKind::On;
    bool operator==(const CodeRef& o) const { return output == o.output && kind == o.kind; }
    bool operator!=(const CodeRef& o) const { return !(*this == o); }
};

// error: the Kiv will not do what the configuration shows (a code that can never act, or a
// configuration that cannot be downloaded). warning: it will, but a code also does something
// the user may not expect.
enum class FindingLevel { Warning, Error };

struct CodeFinding {
    FindingLevel level = FindingLevel::Warning;
    // Which check: "same-code", "on-equals-off", "inside", "empty-code", "pulse-off-code",
    // "question-mark", "ignore-value", "not-a-byte", "too-long".
    QString check;
    std::vector<CodeRef> codes; // the codes it concerns; the sentence is about the first
    QString text;               // one sentence for the user

    std::vector<int> outputs() const; // the outputs of codes, each once, 0..7
    bool concerns(int output) const;
};

// Every finding about the store's codes, in a fixed order. Pure: reads the store only.
std::vector<CodeFinding> CheckCodes(const ConfigStore& store);

bool HasErrorFinding(const std::vector<CodeFinding>& findings);
// The sentences of the findings that concern an output, errors first.
QStringList FindingTextsFor(const std::vector<CodeFinding>& findings, int output);
// The code of an output that a finding is about there, the one its mark sits beside: the
// finding's first code in that output; for On and Off codes that are the same, the Off code,
// which is the one that never works. The finding must concern the output.
CodeRef MarkedCode(const CodeFinding& finding, int output);
// "error: ..." or "warning: ...": one finding as one line of text.
QString FindingLine(const CodeFinding& finding);
// [{"level", "check", "outputs": [1..8], "codes": [{"output": 1..8, "code": "On"|"Off"}], "text"}]
QJsonArray FindingsJson(const std::vector<CodeFinding>& findings);
// "Output 1's On code"
QString CodeName(const CodeRef& code);
