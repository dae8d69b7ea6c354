#pragma once

#include <QString>

#include <array>
#include <cstdint>

// Byte type codes, shared by a slot's ByteType and a message's CurrentMode.
namespace ByteTypes {
constexpr int16_t Ascii = 0;
constexpr int16_t Decimal = 1;
constexpr int16_t Hexadecimal = 2;
constexpr int16_t Binary = 3;
constexpr int16_t Control = 4;
constexpr int16_t Unassigned = 5; // read from files, never produced
constexpr int16_t Ignore = 6;
} // namespace ByteTypes

// One serial code: up to 14 bytes in use out of 15 slots, a type per slot, and the
// editing state that travels with it. A plain value: copy with SetAllDataTo.
class SerialEditorData {
public:
    static constexpr int Slots = 15;
    static constexpr int MaxBytes = 14; // the editor never grows a message past this

    void EmptyOut();

    // The packed text: comma-terminated decimal fields, count+1 slot pairs.
    // Throws std::out_of_range when the count is 15 or more.
    QString PackedIntoString() const;

    // All or nothing: false (message untouched) when the text is refused.
    // Throws std::overflow_error for a number beyond 16 bits and std::out_of_range
    // for a pair past slot 14; the message is untouched then too.
    bool UnpackFromString(const QString& UseThisString);
    // Why UnpackFromString refuses the text, in the packed text's own terms: the field by its
    // number and meaning, and its value ("field 3 (the entry mode) is 9, not 0 to 6"). Empty
    // when the text is taken. Throws as UnpackFromString does.
    static QString WhyNotPacked(const QString& text);

    // Copies values, types, CanDoIgnore, CurrentByte and count; not CurrentMode.
    void SetAllDataTo(const SerialEditorData& ThisData);
    // Compares values, types, CanDoIgnore and count; not CurrentByte or CurrentMode.
    bool IsTheSameAs(const SerialEditorData& ThisData) const;

    // Slot accessors throw std::out_of_range outside 0..14.
    int16_t ByteValue(int WhichByte) const;
    void setByteValue(int WhichByte, int16_t RHS);
    int16_t ByteType(int WhichByte) const;
    void setByteType(int WhichByte, int16_t RHS);

    int16_t NumberOfBytesInMessage() const { return m_count; }
    void setNumberOfBytesInMessage(int16_t RHS) { m_count = RHS; }
    int16_t CurrentByte() const { return m_currentByte; }
    void setCurrentByte(int16_t RHS) { m_currentByte = RHS; }
    int16_t CurrentMode() const { return m_currentMode; }
    void setCurrentMode(int16_t RHS) { m_currentMode = RHS; }
    bool CanDoIgnore() const { return m_canDoIgnore; }
    void setCanDoIgnore(int RHS) { m_canDoIgnore = RHS != 0; }

private:
    static void checkSlot(int WhichByte);
    // The one reader of the packed text: false, with the reason in why, when it is refused.
    static bool unpack(const QString& text, SerialEditorData& out, QString& why);

    std::array<int16_t, Slots> m_value{};
    std::array<int16_t, Slots> m_type{};
    int16_t m_count = 0;
    int16_t m_currentByte = 0;
    int16_t m_currentMode = 0;
    bool m_canDoIgnore = false;
};

// The number reading of packed-text fields: blanks anywhere are skipped, then the field is
// read by ReadDecimal's lenient rule (the longest leading decimal number, none counts as 0),
// rounded half to even.
// Throws std::overflow_error outside the signed 16-bit range.
int16_t PackedFieldValue(const QString& field);
