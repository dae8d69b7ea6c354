#include "testconsole/core/nearmiss.h"

#include <QCoreApplication>

#include "config/linesettings.h"
#include "editor/core/bytetext.h"

#include <algorithm>
#include <cmath>

namespace {

// The texts of this file, in the context NearMissText.
struct NearMissText {
    Q_DECLARE_TR_FUNCTIONS(NearMissText)
};

bool same(char code, char got) {
    return uint8_t(code) == KivIgnoreByte || code == got;
}

// The last n bytes of got, or all of it when it is shorter.
QByteArray tail(const QByteArray& got, int n) {
    return got.size() <= n ? got : got.right(n);
}

// Which positions of a code of the same length differ; -1 entries none.
std::vector<int> differences(const QByteArray& code, const QByteArray& t) {
    std::vector<int> d;
    for (int j = 0; j < code.size(); ++j)
        if (!same(code[j], t[j])) d.push_back(j);
    return d;
}

QString listWords(const QByteArray& bytes) {
    QStringList words;
    for (int i = 0; i < bytes.size() && i < 4; ++i)
        words << ByteWords(uint8_t(bytes[i]));
    if (bytes.size() > 4) words << QStringLiteral("…");
    return words.join(QLatin1Char(' '));
}

QString hex(uint8_t b) {
    return QString::number(b, 16).toUpper().rightJustified(2, QLatin1Char('0')) + QLatin1Char('h');
}

bool isLetter(uint8_t b) {
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}

// Each kind's test: the difference in words, or nullopt when it does not describe it.
std::optional<QString> missingEnd(const QByteArray& c, const QByteArray& g, char last) {
    const int n = int(c.size());
    if (n < 2 || c[n - 1] != last) return std::nullopt;
    if (CodeMatches(c.left(n - 1), g))
        return last == '\r' ? NearMissText::tr("the CR at the end is missing")
                            : NearMissText::tr("the LF at the end is missing");
    if (last == '\n' && n >= 3 && c[n - 2] == '\r' && CodeMatches(c.left(n - 2), g))
        return NearMissText::tr("the CR LF at the end is missing");
    return std::nullopt;
}

// The kinds of a code with bytes changed in place: a burst of the code's own length.
std::optional<QString> letterCase(const QByteArray& c, const QByteArray& g) {
    const int n = int(c.size());
    if (g.size() != n) return std::nullopt;
    const QByteArray t = tail(g, n);
    const std::vector<int> d = differences(c, t);
    if (d.empty()) return std::nullopt;
    for (int j : d) {
        const uint8_t a = uint8_t(c[j]), b = uint8_t(t[j]);
        if (!isLetter(a) || !isLetter(b) || (a | 0x20) != (b | 0x20)) return std::nullopt;
    }
    const int j = d.front();
    QString s = NearMissText::tr("wrong letter case: %1 where the code has %2")
                    .arg(ByteWords(uint8_t(t[j])), ByteWords(uint8_t(c[j])));
    if (d.size() > 1) s += NearMissText::tr(" (%1 letters)").arg(d.size());
    return s;
}

std::optional<QString> otherNotation(const QByteArray& c, const QByteArray& g) {
    const int n = int(c.size());
    if (g.size() != n) return std::nullopt;
    const QByteArray t = tail(g, n);
    const std::vector<int> d = differences(c, t);
    if (d.empty()) return std::nullopt;
    for (int j : d) {
        const int a = uint8_t(c[j]), b = uint8_t(t[j]);
        if (!((a <= 9 && b == a + '0') || (b <= 9 && a == b + '0'))) return std::nullopt;
    }
    const int j = d.front();
    const uint8_t a = uint8_t(c[j]), b = uint8_t(t[j]);
    const QString character = NearMissText::tr("the character '%1' (%2)");
    const QString number = NearMissText::tr("the number %1 (%2)");
    QString s = b > 9 ? NearMissText::tr("byte %1 is %2 where the code has %3")
                            .arg(j + 1)
                            .arg(character.arg(QChar(b)).arg(hex(b)), number.arg(a).arg(hex(a)))
                      : NearMissText::tr("byte %1 is %2 where the code has %3")
                            .arg(j + 1)
                            .arg(number.arg(b).arg(hex(b)), character.arg(QChar(a)).arg(hex(a)));
    if (d.size() > 1) s += NearMissText::tr(" (%1 bytes so)").arg(d.size());
    return s;
}

std::optional<QString> swapped(const QByteArray& c, const QByteArray& g) {
    const int n = int(c.size());
    if (n < 2 || g.size() != n) return std::nullopt;
    const QByteArray t = tail(g, n);
    const std::vector<int> d = differences(c, t);
    if (d.size() != 2 || d[1] != d[0] + 1) return std::nullopt;
    const int j = d[0];
    if (!same(c[j], t[j + 1]) || !same(c[j + 1], t[j])) return std::nullopt;
    return NearMissText::tr("bytes %1 and %2 are swapped (%3 where the code has %4)")
        .arg(j + 1)
        .arg(j + 2)
        .arg(listWords(t.mid(j, 2)), listWords(c.mid(j, 2)));
}

std::optional<QString> oneByteDifferent(const QByteArray& c, const QByteArray& g) {
    // In a code of two bytes, one of them different is as good as none alike.
    const int n = int(c.size());
    if (n < 3 || g.size() != n) return std::nullopt;
    const QByteArray t = tail(g, n);
    const std::vector<int> d = differences(c, t);
    if (d.size() != 1) return std::nullopt;
    const int j = d[0];
    return NearMissText::tr("byte %1 is %2 where the code has %3")
        .arg(j + 1)
        .arg(ByteWords(uint8_t(t[j])), ByteWords(uint8_t(c[j])));
}

// The kinds of a byte left out only where fewer bytes came than the code has, the kinds of
// one too many only where more came: of the same length, one byte is simply different.
std::optional<QString> missingFirst(const QByteArray& c, const QByteArray& g) {
    if (c.size() < 2 || g.size() >= c.size() || !CodeMatches(c.mid(1), g)) return std::nullopt;
    return NearMissText::tr("the first byte (%1) is missing").arg(ByteWords(uint8_t(c[0])));
}

std::optional<QString> missingByte(const QByteArray& c, const QByteArray& g) {
    const int n = int(c.size());
    if (g.size() >= n) return std::nullopt;
    for (int j = 1; j + 1 < n; ++j) {
        QByteArray without = c;
        without.remove(j, 1);
        if (CodeMatches(without, g))
            return NearMissText::tr("byte %1 (%2) is missing").arg(j + 1).arg(ByteWords(uint8_t(c[j])));
    }
    return std::nullopt;
}

std::optional<QString> extraByte(const QByteArray& c, const QByteArray& g) {
    const int n = int(c.size());
    if (g.size() < n + 1) return std::nullopt;
    const QByteArray t = tail(g, n + 1);
    for (int j = n - 1; j >= 1; --j) {
        QByteArray with = c;
        with.insert(j, t[j]);
        if (CodeMatches(with, t))
            return NearMissText::tr("one byte too many after byte %1: %2")
                .arg(j)
                .arg(ByteWords(uint8_t(t[j])));
    }
    return std::nullopt;
}

std::optional<QString> truncated(const QByteArray& c, const QByteArray& g) {
    const int n = int(c.size());
    if (g.size() >= n) return std::nullopt;
    for (int k = n - 1; k >= 2; --k)
        if (CodeMatches(c.left(k), g))
            return n - k == 1
                       ? NearMissText::tr("only the first %1 of %2 bytes came: the last (%3) is missing")
                             .arg(k)
                             .arg(n)
                             .arg(listWords(c.mid(k)))
                       : NearMissText::tr("only the first %1 of %2 bytes came: the last %3 (%4) are missing")
                             .arg(k)
                             .arg(n)
                             .arg(n - k)
                             .arg(listWords(c.mid(k)));
    return std::nullopt;
}

QString settingsWords(const PortSettings& s) {
    const QString parity = s.parity == 'e'   ? NearMissText::tr("even parity")
                           : s.parity == 'o' ? NearMissText::tr("odd parity")
                                             : NearMissText::tr("no parity");
    return NearMissText::tr("%1 baud with %2").arg(s.baud).arg(parity);
}

struct Candidate {
    CodeRef ref;
    QByteArray code;
};

std::vector<Candidate> candidates(const KivCodes& codes) {
    std::vector<Candidate> list;
    for (int o = 0; o < ConfigStore::Outputs; ++o) {
        if (!codes.On[o].isEmpty()) list.push_back({{o, CodeKind::On}, codes.On[o]});
        if (!codes.Off[o].isEmpty()) list.push_back({{o, CodeKind::Off}, codes.Off[o]});
    }
    // The longest first: a long code that nearly came says more than a short one inside it.
    std::stable_sort(list.begin(), list.end(),
                     [](const Candidate& a, const Candidate& b) { return a.code.size() > b.code.size(); });
    return list;
}

// The code that a Kiv line at another rate or parity would have sent as these bytes.
std::optional<NearMiss> atOtherSettings(const std::vector<Candidate>& list, const QByteArray& got,
                                        const PortSettings& listening, bool parityOnly) {
    for (const Candidate& c : list) {
        if (c.code.contains(char(KivIgnoreByte))) continue; // which byte was sent there is unknown
        for (const BaudRow& rate : BaudRows) {
            if (parityOnly != (rate.rate == listening.baud)) continue;
            for (const ParityRow& parity : ParityRows) {
                const PortSettings sent{rate.rate, parity.letter, 8, 1};
                if (sent.baud == listening.baud && sent.parity == listening.parity) continue;
                QByteArray errors;
                const QByteArray read = ReadAtOtherSettings(c.code, sent, listening, &errors);
                // A byte or two of garbage fits some code at some rate by chance.
                if (read.size() < 2 || read != got) continue;
                NearMiss m;
                m.kind = parityOnly ? NearMissKind::WrongParity : NearMissKind::WrongRate;
                m.code = c.ref;
                m.expects = c.code;
                m.sentAs = sent;
                m.difference =
                    NearMissText::tr(
                        "these are its bytes sent at %1, read at %2: the controller sends at %3, set "
                        "the configuration to it (or the controller to %4)")
                        .arg(settingsWords(sent), settingsWords(listening), settingsWords(sent),
                             settingsWords(listening));
                return m;
            }
        }
    }
    return std::nullopt;
}

using Test = std::optional<QString> (*)(const QByteArray&, const QByteArray&);

struct KindTest {
    NearMissKind kind;
    Test test;
};

std::optional<QString> missingCr(const QByteArray& c, const QByteArray& g) {
    return missingEnd(c, g, '\r');
}
std::optional<QString> missingLf(const QByteArray& c, const QByteArray& g) {
    return missingEnd(c, g, '\n');
}

const KindTest byteTests[] = {
    {NearMissKind::MissingCr, missingCr},       {NearMissKind::MissingLf, missingLf},
    {NearMissKind::LetterCase, letterCase},     {NearMissKind::OtherNotation, otherNotation},
    {NearMissKind::Swapped, swapped},           {NearMissKind::OneByteDifferent, oneByteDifferent},
    {NearMissKind::MissingFirst, missingFirst}, {NearMissKind::MissingByte, missingByte},
    {NearMissKind::ExtraByte, extraByte},       {NearMissKind::Truncated, truncated},
};

} // namespace

const std::vector<NearMissRow>& NearMissKinds() {
    static const std::vector<NearMissRow> rows{
        {NearMissKind::ExtraTrailing, "extra-trailing"},
        {NearMissKind::ExtraLeading, "extra-leading"},
        {NearMissKind::MissingCr, "missing-cr"},
        {NearMissKind::MissingLf, "missing-lf"},
        {NearMissKind::LetterCase, "letter-case"},
        {NearMissKind::OtherNotation, "other-notation"},
        {NearMissKind::Swapped, "swapped"},
        {NearMissKind::OneByteDifferent, "one-byte-different"},
        {NearMissKind::MissingFirst, "missing-first"},
        {NearMissKind::MissingByte, "missing-byte"},
        {NearMissKind::ExtraByte, "extra-byte"},
        {NearMissKind::Truncated, "truncated"},
        {NearMissKind::WrongParity, "wrong-parity"},
        {NearMissKind::WrongRate, "wrong-rate"},
        {NearMissKind::LineErrors, "line-errors"},
    };
    return rows;
}

QString NearMissName(NearMissKind kind) {
    for (const NearMissRow& r : NearMissKinds())
        if (r.kind == kind) return QString::fromLatin1(r.name);
    return QString();
}

QString ByteWords(uint8_t b) {
    if (b < 32) return ControlNames()[b];
    if (b < 127) return QStringLiteral("'%1'").arg(QChar(b));
    return hex(b);
}

QString NearMiss::text(const QByteArray& got) const {
    // One whole sentence per kind of code: each language writes the output and the code its way.
    const bool on = code.kind == CodeKind::On;
    if (kind == NearMissKind::ExtraLeading || kind == NearMissKind::ExtraTrailing)
        return (on ? QCoreApplication::translate("NearMiss", "Output %1 On matched: %2")
                   : QCoreApplication::translate("NearMiss", "Output %1 Off matched: %2"))
            .arg(QString::number(code.output + 1), difference);
    if (kind == NearMissKind::LineErrors) return difference;
    return (on ? QCoreApplication::translate("NearMiss", "Output %1 On expects %2; got %3: %4")
               : QCoreApplication::translate("NearMiss", "Output %1 Off expects %2; got %3: %4"))
        .arg(QString::number(code.output + 1), QString::fromLatin1(expects.toHex(' ').toUpper()),
             QString::fromLatin1(got.toHex(' ').toUpper()), difference);
}

std::optional<QString> NearMissDifference(NearMissKind kind, const QByteArray& code, const QByteArray& got) {
    for (const KindTest& t : byteTests)
        if (t.kind == kind) return t.test(code, got);
    return std::nullopt;
}

std::optional<NearMiss> NearestCode(const KivCodes& codes, const QByteArray& got, const QByteArray& errors,
                                    const PortSettings& listening) {
    const std::vector<Candidate> list = candidates(codes);
    const int errorCount = int(std::count(errors.begin(), errors.end(), '\1'));
    // Bytes with errors come from another rate or parity far more often than from a typo.
    if (errorCount > 0) {
        if (auto m = atOtherSettings(list, got, listening, true)) return m;
        if (auto m = atOtherSettings(list, got, listening, false)) return m;
    }
    for (const KindTest& t : byteTests)
        for (const Candidate& c : list)
            if (std::optional<QString> d = t.test(c.code, got)) {
                NearMiss m;
                m.kind = t.kind;
                m.code = c.ref;
                m.expects = c.code;
                m.difference = *d;
                return m;
            }
    if (errorCount == 0) {
        if (auto m = atOtherSettings(list, got, listening, true)) return m;
        if (auto m = atOtherSettings(list, got, listening, false)) return m;
        return std::nullopt;
    }
    NearMiss m;
    m.kind = NearMissKind::LineErrors;
    m.difference =
        QCoreApplication::translate("NearMiss", "%1 of %2 bytes came with parity or framing errors and no "
                                                "code reads so at another rate or parity: check that the "
                                                "controller sends at %3, and the line for noise or an "
                                                "adapter of the wrong level")
            .arg(errorCount)
            .arg(got.size())
            .arg(settingsWords(listening));
    return m;
}

std::optional<NearMiss> MatchNote(const KivCodes& codes, const QByteArray& got) {
    const std::vector<Candidate> list = candidates(codes);
    for (const Candidate& c : list)
        if (c.code.size() == got.size() && CodeMatches(c.code, got)) return std::nullopt;
    for (const Candidate& c : list) {
        const int n = int(c.code.size()), m = int(got.size());
        // Where the Kiv matched it last: after its last byte, what came before and after.
        int end = m;
        while (end >= n && !CodeMatches(c.code, got.left(end)))
            --end;
        if (end < n || (end == n && end == m)) continue;
        NearMiss note;
        note.code = c.ref;
        note.expects = c.code;
        const QByteArray before = got.left(end - n), after = got.mid(end);
        QStringList parts;
        if (!before.isEmpty())
            parts << (before.size() == 1 ? NearMissText::tr("the byte before it (%1)").arg(listWords(before))
                                         : NearMissText::tr("the %1 bytes before it (%2)")
                                               .arg(before.size())
                                               .arg(listWords(before)));
        if (!after.isEmpty())
            parts << (after.size() == 1
                          ? NearMissText::tr("one byte too many at the end (%1)").arg(listWords(after))
                          : NearMissText::tr("%1 bytes too many at the end (%2)")
                                .arg(after.size())
                                .arg(listWords(after)));
        note.kind = after.isEmpty() ? NearMissKind::ExtraLeading : NearMissKind::ExtraTrailing;
        note.difference = NearMissText::tr("%1 changed nothing").arg(parts.join(NearMissText::tr(" and ")));
        return note;
    }
    return std::nullopt;
}

QByteArray ReadAtOtherSettings(const QByteArray& sent, const PortSettings& sentAs, const PortSettings& readAs,
                               QByteArray* errors) {
    // Time in the sender's bit times; each sent byte is one frame, back to back.
    const int frame = sentAs.bitsPerByte();
    const qint64 length = qint64(sent.size()) * frame;
    auto level = [&](double t) -> int {
        if (t < 0) return 1;
        const qint64 bit = qint64(std::floor(t));
        if (bit >= length) return 1;
        const int f = int(bit / frame), b = int(bit % frame);
        const uint8_t v = uint8_t(sent[f]);
        if (b == 0) return 0; // start bit
        if (b <= sentAs.dataBits) return (v >> (b - 1)) & 1;
        if (sentAs.parity != 'n' && b == sentAs.dataBits + 1) {
            const int ones = qPopulationCount(uint(v) & ((1u << sentAs.dataBits) - 1));
            return sentAs.parity == 'e' ? ones & 1 : !(ones & 1);
        }
        return 1; // stop bits
    };
    const double ratio = double(sentAs.baud) / double(readAs.baud); // one read bit in sent bits
    QByteArray out;
    if (errors) errors->clear();
    qint64 edge = 0; // the next bit boundary to look at for a falling edge
    while (edge < length) {
        // Falling edges lie on the sender's bit boundaries.
        if (!(level(double(edge) - 0.5) == 1 && level(double(edge) + 0.5) == 0)) {
            ++edge;
            continue;
        }
        const double start = double(edge);
        auto sample = [&](int k) { return level(start + (k + 0.5) * ratio); };
        if (sample(0) != 0) { // a glitch, not a start bit
            ++edge;
            continue;
        }
        int v = 0;
        for (int k = 0; k < readAs.dataBits; ++k)
            v |= sample(1 + k) << k;
        bool bad = false;
        int next = 1 + readAs.dataBits;
        if (readAs.parity != 'n') {
            const int ones = qPopulationCount(uint(v));
            const int want = readAs.parity == 'e' ? ones & 1 : !(ones & 1);
            bad = sample(next) != want;
            ++next;
        }
        if (sample(next) != 1) bad = true; // framing error
        out.append(char(v));
        if (errors) errors->append(bad ? '\1' : '\0');
        // Looks for the next start bit from the middle of the stop bit on.
        edge = qint64(std::ceil(start + (next + 0.5) * ratio));
    }
    return out;
}
