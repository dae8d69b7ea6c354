#pragma once

#include "config/exportfile.h"

#include <QString>

#include <cstdint>
#include <vector>

class MachineStore;

// One known device type: what it answers first to the identify request, and its names.
struct TamTypeRecord {
    uint8_t Type = 0;
    uint8_t Reply = 0;
    QString Name;     // shown followed directly by the version
    QString BootName; // kept, not shown
};

// The table of known device types, kept in memory and in the machine-wide store under
// "Software\Trel\Tamules\Types". Loaded once at start-up.
class TamTypeTable {
public:
    static constexpr uint8_t KivReply = 0x16;
    static constexpr uint8_t KivType = KivTypeCode;

    explicit TamTypeTable(MachineStore& store);

    // The version of the built-in rows: a store of this version or later is used as it stands,
    // an older one gives way to the built-in rows. Raised with every change of those rows.
    static uint32_t BuiltInVersion();

    std::vector<TamTypeRecord> TamTypes;

    void LoadTamTypes();
    void ReadTamTypes();
    void ReadTamType(const QString& subkeyName);
    void WriteTamTypes();
    void SetDefaultTamTypes();

    // Why the machine-wide store could not be read, naming its file; empty when it was read
    // or is not there yet. The table then holds the built-in rows for this run, and the file
    // is left as it is: the caller says so once.
    QString StoreReadError() const;

    // First row, in ascending order, whose Reply is the code; nullptr when none. The one
    // lookup of a reply code: the search and the identification use it too.
    static const TamTypeRecord* findByReply(const std::vector<TamTypeRecord>& types, uint8_t code);
    const TamTypeRecord* findByReply(uint8_t code) const { return findByReply(TamTypes, code); }

private:
    MachineStore& m_store;
};
