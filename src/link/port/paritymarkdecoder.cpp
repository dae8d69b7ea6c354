#include "link/port/paritymarkdecoder.h"

QByteArray ParityMarkDecoder::decode(const QByteArray& raw) {
    return run(raw, nullptr);
}

QByteArray ParityMarkDecoder::decode(const QByteArray& raw, QByteArray& errors) {
    return run(raw, &errors);
}

QByteArray ParityMarkDecoder::run(const QByteArray& raw, QByteArray* errors) {
    QByteArray out;
    out.reserve(raw.size());
    for (const char c : raw) {
        const auto b = static_cast<unsigned char>(c);
        switch (m_state) {
        case Plain:
            if (b == 0xFF) {
                m_state = Mark;
            } else {
                out.append(c);
                if (errors) errors->append('\0');
            }
            break;
        case Mark:
            if (b == 0xFF) {
                out.append(c);
                if (errors) errors->append('\0');
                m_state = Plain;
            } else if (b == 0x00) {
                m_state = MarkZero;
            } else {
                // Not a mark the line discipline makes; keep both bytes rather than lose one.
                out.append(char(0xFF));
                out.append(c);
                if (errors) errors->append(2, '\0');
                m_state = Plain;
            }
            break;
        case MarkZero:
            out.append(errors ? c : ErrorChar);
            if (errors) errors->append('\1');
            m_state = Plain;
            break;
        }
    }
    return out;
}
