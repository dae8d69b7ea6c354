#pragma once

#include "config/codematch.h"
#include "config/configstore.h"

#include <QByteArray>
#include <QJsonArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

// The code checker, built on the one matching rule of config/codematch.h (docs/matching.md):
// what the checker reports is what the emulated Kiv does.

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
