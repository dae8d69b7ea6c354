#include "config/codecheck.h"

#include <QCoreApplication>

#include "config/configimage.h"

#include <QJsonObject>

#include <algorithm>

namespace {

// Returns a reference into codes, so it is valid only as long as codes is. The output index is not
// checked and must be 0 to 7.
const QByteArray& codeOf(const KivCodes& codes, const CodeRef& ref) {
    return ref.kind == CodeKind::On ? codes.On[ref.output] : codes.Off[ref.output];
}

const SerialEditorData& messageOf(const ConfigStore& store, const CodeRef& ref) {
    return ref.kind == CodeKind::On ? store.OnMessage[ref.output] : store.OffMessage[ref.output];
}

// Each finding is one whole sentence per kind of code, with only the numbers left open, so that
// every language writes its own articles and cases around the output and the code.
QString byKind(const CodeRef& ref, const QString& on, const QString& off) {
    return ref.kind == CodeKind::On ? on : off;
}

QString byKinds(const CodeRef& a, const CodeRef& b, const QString& onOn, const QString& onOff,
                const QString& offOn, const QString& offOff) {
    if (a.kind == CodeKind::On) return b.kind == CodeKind::On ? onOn : onOff;
    return b.kind == CodeKind::On ? offOn : offOff;
}

// What the checker learns of one code as the image would carry it.
struct CodeState {
    bool present = false; // holds at least one byte
    bool fits = false;    // the image can hold it as it is
    QByteArray bytes;
};

enum class Seen { Never, Sometimes, Always };

// Whether the Kiv acts on code a while it receives code b's bytes one by one from a quiet
// line. Always: whatever is sent for b's Ignore bytes. Sometimes: only when those are sent as
// the bytes a holds there.
Seen seenWhileSending(const KivCodes& codes, const CodeRef& a, const CodeRef& b) {
    const QByteArray& A = codeOf(codes, a);
    const QByteArray& B = codeOf(codes, b);
    const KivSwitch act = a.kind == CodeKind::On ? KivSwitch::On : KivSwitch::Off;
    Seen seen = Seen::Never;
    // p is the number of b's bytes received so far. Fewer bytes than a holds cannot match, so p
    // starts at a's length, and an a longer than b gives Never. With a = 66 and b = 65 66 67, the
    // match comes at p = 2, before b is complete. MatchCodes gets all the codes, so an Off code a
    // does not count where its output's On code matches at the same moment.
    for (int p = int(A.size()); p <= B.size(); ++p) {
        QByteArray sent = B.left(p);
        // Sent as written, an Ignore byte of b is a 63 that only an Ignore byte of a matches.
        if (MatchCodes(codes, sent)[a.output] == act) return Seen::Always;
        // Lines a up with the last bytes sent and fills b's Ignore bytes there with a's bytes.
        // With a = 65 66 and b = 65 63, the bytes as written do not match, but filled in they
        // become 65 66, which gives Sometimes.
        const int start = p - int(A.size());
        for (int j = 0; j < A.size(); ++j)
            if (uint8_t(sent[start + j]) == KivIgnoreByte) sent[start + j] = A[j];
        // The loop goes on after this, because a later p may still match as written and raise the
        // result to Always.
        if (MatchCodes(codes, sent)[a.output] == act) seen = Seen::Sometimes;
    }
    return seen;
}

CodeFinding finding(FindingLevel level, const char* check, std::vector<CodeRef> codes, const QString& text) {
    CodeFinding f;
    f.level = level;
    f.check = QString::fromLatin1(check);
    f.codes = std::move(codes);
    f.text = text;
    return f;
}

} // namespace

std::vector<int> CodeFinding::outputs() const {
    // Outputs keep the order in which they first appear in codes: references to outputs 3, 3 and 0
    // give 3, 0.
    std::vector<int> result;
    for (const CodeRef& c : codes)
        if (std::find(result.begin(), result.end(), c.output) == result.end()) result.push_back(c.output);
    return result;
}

bool CodeFinding::concerns(int output) const {
    return std::any_of(codes.begin(), codes.end(), [&](const CodeRef& c) { return c.output == output; });
}

namespace {

using Findings = std::vector<CodeFinding>;
constexpr auto E = FindingLevel::Error;
constexpr auto W = FindingLevel::Warning;

// The codes the image carries: every On code, and the Off codes of On/Off outputs.
std::vector<CodeRef> carriedCodes(const ConfigStore& store) {
    std::vector<CodeRef> carried;
    for (int o = 0; o < ConfigStore::Outputs; ++o) {
        carried.push_back({o, CodeKind::On});
        if (!store.PulseMode[o]) carried.push_back({o, CodeKind::Off});
    }
    return carried;
}

// What the checker has learnt of each code, by output and kind.
struct CodeStates {
    std::array<CodeState, ConfigStore::Outputs * 2> states{};
    CodeState& operator[](const CodeRef& r) {
        return states[size_t(r.output * 2 + (r.kind == CodeKind::Off ? 1 : 0))];
    }
};

// A Pulse output's Off code, which the Kiv never gets.
void checkPulseOffCodes(const ConfigStore& store, Findings& findings) {
    for (int o = 0; o < ConfigStore::Outputs; ++o) {
        if (store.PulseMode[o] && store.OffMessage[o].NumberOfBytesInMessage() != 0)
            findings.push_back(finding(
                W, "pulse-off-code", {{o, CodeKind::Off}},
                QCoreApplication::translate("CodeCheck", "Output %1 is a Pulse output, so its Off code is "
                                                         "not sent to the Kiv.")
                    .arg(o + 1)));
    }
}

// Byte j of a code: false when it is no byte value. A byte marked Ignore must hold the
// Kiv's Ignore value, and a "?" not marked so is one all the same.
bool checkByte(const CodeRef& ref, const SerialEditorData& m, int j, Findings& findings) {
    const int v = m.ByteValue(j);
    if (!IsKivByte(v)) {
        const QString what =
            byKind(ref, QCoreApplication::translate("CodeCheck", "Byte %1 of Output %2's On code"),
                   QCoreApplication::translate("CodeCheck", "Byte %1 of Output %2's Off code"))
                .arg(j + 1)
                .arg(ref.output + 1);
        findings.push_back(finding(E, "not-a-byte", {ref},
                                   //: %1 says which byte is no byte value, and what it is
                                   QCoreApplication::translate("CodeCheck", "%1, so the configuration "
                                                                            "cannot be downloaded.")
                                       .arg(OutsideByteText(what, v))));
        return false;
    }
    const bool markedIgnore = m.ByteType(j) == ByteTypes::Ignore;
    if (markedIgnore && v != KivIgnoreByte)
        findings.push_back(finding(
            E, "ignore-value", {ref},
            byKind(ref,
                   QCoreApplication::translate("CodeCheck",
                                               "Byte %1 of Output %2's On code is shown as an Ignore "
                                               "byte but holds %3, so the Kiv waits for that exact "
                                               "byte instead of any byte."),
                   QCoreApplication::translate("CodeCheck",
                                               "Byte %1 of Output %2's Off code is shown as an Ignore "
                                               "byte but holds %3, so the Kiv waits for that exact "
                                               "byte instead of any byte."))
                .arg(j + 1)
                .arg(ref.output + 1)
                .arg(v)));
    else if (!markedIgnore && v == KivIgnoreByte)
        findings.push_back(finding(
            W, "question-mark", {ref},
            byKind(ref,
                   QCoreApplication::translate("CodeCheck",
                                               "Byte %1 of Output %2's On code is \"?\" (63), which "
                                               "the Kiv takes as an Ignore byte that matches any byte."),
                   QCoreApplication::translate("CodeCheck",
                                               "Byte %1 of Output %2's Off code is \"?\" (63), which "
                                               "the Kiv takes as an Ignore byte that matches any byte."))
                .arg(j + 1)
                .arg(ref.output + 1)));
    return true;
}

// One carried code on its own: its count, then each of its bytes.
CodeState checkCode(const CodeRef& ref, const SerialEditorData& m, Findings& findings) {
    CodeState s;
    const int count = m.NumberOfBytesInMessage();
    s.present = count != 0;
    if (count < 0 || count > KivCodeLength) {
        findings.push_back(finding(
            E, "too-long", {ref},
            byKind(ref,
                   QCoreApplication::translate("CodeCheck",
                                               "Output %1's On code has a byte count of %2, which a Kiv "
                                               "cannot hold (0 to %3), so the configuration cannot be "
                                               "downloaded."),
                   QCoreApplication::translate("CodeCheck",
                                               "Output %1's Off code has a byte count of %2, which a Kiv "
                                               "cannot hold (0 to %3), so the configuration cannot be "
                                               "downloaded."))
                .arg(ref.output + 1)
                .arg(count)
                .arg(KivCodeLength)));
        return s;
    }
    s.fits = true;
    for (int j = 0; j < count; ++j) {
        if (!checkByte(ref, m, j, findings)) {
            s.fits = false;
            continue;
        }
        s.bytes.append(char(m.ByteValue(j)));
    }
    return s;
}

// An On/Off output with one of its codes missing; one with neither is simply unused.
void checkMissingCodes(const ConfigStore& store, CodeStates& states, Findings& findings) {
    for (int o = 0; o < ConfigStore::Outputs; ++o) {
        if (store.PulseMode[o]) continue;
        const bool on = states[{o, CodeKind::On}].present;
        const bool off = states[{o, CodeKind::Off}].present;
        if (!on && off)
            findings.push_back(finding(
                E, "empty-code", {{o, CodeKind::On}, {o, CodeKind::Off}},
                QCoreApplication::translate("CodeCheck", "Output %1 has an Off code but no On code, so the "
                                                         "Kiv can never switch it on.")
                    .arg(o + 1)));
        else if (on && !off)
            findings.push_back(finding(
                W, "empty-code", {{o, CodeKind::Off}, {o, CodeKind::On}},
                QCoreApplication::translate("CodeCheck", "Output %1 has no Off code, so once switched on it "
                                                         "stays on.")
                    .arg(o + 1)));
    }
}

// Two live codes that are the same: each pair once.
void checkSameCodes(const KivCodes& codes, const std::vector<CodeRef>& live, Findings& findings) {
    for (size_t x = 0; x < live.size(); ++x) {
        for (size_t y = x + 1; y < live.size(); ++y) {
            const CodeRef& a = live[x];
            const CodeRef& b = live[y];
            if (codeOf(codes, a) != codeOf(codes, b)) continue;
            if (a.output == b.output)
                findings.push_back(
                    finding(E, "on-equals-off", {a, b},
                            QCoreApplication::translate("CodeCheck",
                                                        "Output %1's On and Off codes are the same, so the "
                                                        "Kiv always switches it on and the Off code never "
                                                        "works.")
                                .arg(a.output + 1)));
            else
                findings.push_back(finding(
                    W, "same-code", {a, b},
                    byKinds(
                        a, b,
                        QCoreApplication::translate("CodeCheck",
                                                    "Output %1's On code is the same as Output %2's On code: "
                                                    "sending it switches Output %1 on and Output %2 on at "
                                                    "once."),
                        QCoreApplication::translate("CodeCheck",
                                                    "Output %1's On code is the same as Output %2's Off "
                                                    "code: sending it switches Output %1 on and Output %2 "
                                                    "off at once."),
                        QCoreApplication::translate("CodeCheck",
                                                    "Output %1's Off code is the same as Output %2's On "
                                                    "code: sending it switches Output %1 off and Output %2 "
                                                    "on at once."),
                        QCoreApplication::translate("CodeCheck",
                                                    "Output %1's Off code is the same as Output %2's Off "
                                                    "code: sending it switches Output %1 off and Output %2 "
                                                    "off at once."))
                        .arg(a.output + 1)
                        .arg(b.output + 1)));
        }
    }
}

// Code a, seen while code b is sent (never for the same codes, checkSameCodes has those).
CodeFinding insideFinding(const KivCodes& codes, const CodeRef& a, const CodeRef& b, Seen seen) {
    // The On code at the end of the same output's Off code wins every time.
    const bool offNeverWorks = a.output == b.output && b.kind == CodeKind::Off &&
                               MatchCodes(codes, codeOf(codes, b))[b.output] == KivSwitch::On;
    if (offNeverWorks)
        return finding(E, "inside", {b, a},
                       QCoreApplication::translate("CodeCheck",
                                                   "Output %1's Off code can never switch it off: it ends "
                                                   "with the output's On code, which the Kiv acts on "
                                                   "instead.")
                           .arg(b.output + 1));
    if (seen == Seen::Always)
        return finding(
            W, "inside", {b, a},
            byKinds(b, a,
                    QCoreApplication::translate(
                        "CodeCheck", "Sending Output %1's On code also switches Output %2 on, because "
                                     "the Kiv sees Output %2's On code inside it."),
                    QCoreApplication::translate("CodeCheck",
                                                "Sending Output %1's On code also switches Output %2 off, "
                                                "because the Kiv sees Output %2's Off code inside it."),
                    QCoreApplication::translate("CodeCheck",
                                                "Sending Output %1's Off code also switches Output %2 on, "
                                                "because the Kiv sees Output %2's On code inside it."),
                    QCoreApplication::translate("CodeCheck",
                                                "Sending Output %1's Off code also switches Output %2 off, "
                                                "because the Kiv sees Output %2's Off code inside it."))
                .arg(b.output + 1)
                .arg(a.output + 1));
    return finding(
        W, "inside", {b, a},
        byKinds(b, a,
                QCoreApplication::translate("CodeCheck",
                                            "Sending Output %1's On code can also switch Output %2 on: the "
                                            "Kiv sees Output %2's On code inside it when its Ignore bytes "
                                            "are sent as bytes of Output %2's On code."),
                QCoreApplication::translate("CodeCheck",
                                            "Sending Output %1's On code can also switch Output %2 off: the "
                                            "Kiv sees Output %2's Off code inside it when its Ignore bytes "
                                            "are sent as bytes of Output %2's Off code."),
                QCoreApplication::translate("CodeCheck",
                                            "Sending Output %1's Off code can also switch Output %2 on: the "
                                            "Kiv sees Output %2's On code inside it when its Ignore bytes "
                                            "are sent as bytes of Output %2's On code."),
                QCoreApplication::translate("CodeCheck",
                                            "Sending Output %1's Off code can also switch Output %2 off: "
                                            "the Kiv sees Output %2's Off code inside it when its Ignore "
                                            "bytes are sent as bytes of Output %2's Off code."))
            .arg(b.output + 1)
            .arg(a.output + 1));
}

// A live code that the Kiv sees inside another while that one is sent.
void checkInsideCodes(const KivCodes& codes, const std::vector<CodeRef>& live, Findings& findings) {
    for (const CodeRef& b : live) {
        for (const CodeRef& a : live) {
            if (a == b || codeOf(codes, a) == codeOf(codes, b)) continue;
            if (codeOf(codes, a).size() > codeOf(codes, b).size()) continue;
            const Seen seen = seenWhileSending(codes, a, b);
            if (seen != Seen::Never) findings.push_back(insideFinding(codes, a, b, seen));
        }
    }
}

} // namespace

std::vector<CodeFinding> CheckCodes(const ConfigStore& store) {
    Findings findings;
    const std::vector<CodeRef> carried = carriedCodes(store);
    checkPulseOffCodes(store, findings);
    CodeStates states;
    for (const CodeRef& ref : carried)
        states[ref] = checkCode(ref, messageOf(store, ref), findings);
    checkMissingCodes(store, states, findings);

    // The codes against each other, as the Kiv would hold them.
    KivCodes codes;
    std::vector<CodeRef> live; // codes the Kiv can act on
    for (const CodeRef& ref : carried) {
        const CodeState& s = states[ref];
        if (!s.present || !s.fits) continue;
        (ref.kind == CodeKind::On ? codes.On : codes.Off)[ref.output] = s.bytes;
        live.push_back(ref);
    }
    checkSameCodes(codes, live, findings);
    checkInsideCodes(codes, live, findings);
    return findings;
}

bool HasErrorFinding(const std::vector<CodeFinding>& findings) {
    return std::any_of(findings.begin(), findings.end(),
                       [](const CodeFinding& f) { return f.level == FindingLevel::Error; });
}

QStringList FindingTextsFor(const std::vector<CodeFinding>& findings, int output) {
    // Two lists put errors first while keeping the order of findings within each level.
    QStringList errors, warnings;
    for (const CodeFinding& f : findings)
        if (f.concerns(output)) (f.level == FindingLevel::Error ? errors : warnings).append(f.text);
    return errors + warnings;
}

CodeRef MarkedCode(const CodeFinding& finding, int output) {
    // This finding lists the On code first, so without this case the loop below would return the
    // code that does work.
    if (finding.check == QLatin1String("on-equals-off")) return {output, CodeKind::Off};
    for (const CodeRef& c : finding.codes)
        if (c.output == output) return c;
    return {output, CodeKind::On};
}

QString FindingLine(const CodeFinding& finding) {
    return (finding.level == FindingLevel::Error ? QCoreApplication::translate("CodeCheck", "error: ")
                                                 : QCoreApplication::translate("CodeCheck", "warning: ")) +
           finding.text;
}

// Outputs count from 1 here, although CodeRef counts from 0. The words for level and code are
// fixed, unlike the translated prefix of FindingLine, so a reader of the JSON can compare them in
// any language; only text follows the user's language.
QJsonArray FindingsJson(const std::vector<CodeFinding>& findings) {
    QJsonArray list;
    for (const CodeFinding& f : findings) {
        QJsonArray outputs, codes;
        for (int o : f.outputs())
            outputs.append(o + 1);
        for (const CodeRef& c : f.codes)
            codes.append(
                QJsonObject{{QStringLiteral("output"), c.output + 1},
                            {QStringLiteral("code"),
                             c.kind == CodeKind::On ? QStringLiteral("On") : QStringLiteral("Off")}});
        list.append(
            QJsonObject{{QStringLiteral("level"), f.level == FindingLevel::Error ? QStringLiteral("error")
                                                                                 : QStringLiteral("warning")},
                        {QStringLiteral("check"), f.check},
                        {QStringLiteral("outputs"), outputs},
                        {QStringLiteral("codes"), codes},
                        {QStringLiteral("text"), f.text}});
    }
    return list;
}
