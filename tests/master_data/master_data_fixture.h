// Master-data files for flow tests, byte for byte as the program writes them, and the records
// they hold. Texts are given in UTF-8 and stored in code page 437.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "master_data/master_files.h"
#include "master_records/records.h"
#include "platform/cp437.h"

namespace master_fixture {

inline const std::string HEADER = "\xFF\xFFZEP 5.0";

template <std::size_t N>
void put(char (&field)[N], std::string_view utf8) {
    const std::string text = cp437::from_utf8(utf8);
    const std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
    std::memcpy(field, text.data(), n);
    field[n] = 0;
}

inline PayeeRecord payee(std::string_view name, std::string_view place = "Bonn",
                         std::string_view purpose = "Miete", std::string_view account = "4711",
                         std::string_view bank_code = "37050198", std::string_view bank = "Sparkasse") {
    PayeeRecord p{};
    put(p.name, name);
    put(p.place, place);
    put(p.bank_name, bank);
    put(p.bank_code, bank_code);
    put(p.account_number, account);
    put(p.purpose, purpose);
    return p;
}

inline OriginatorRecord originator(std::string_view name, std::string_view bank = "Sparkasse",
                                   std::string_view account = "12345", std::string_view street = "Hauptstr. 1",
                                   std::string_view place = "53111 Bonn", std::string_view bank_code = "37050198") {
    OriginatorRecord o{};
    put(o.name, name);
    put(o.street, street);
    put(o.place, place);
    put(o.bank_name, bank);
    put(o.bank_code, bank_code);
    put(o.account_number, account);
    return o;
}

template <class Record>
std::string record_bytes(const Record& r) {
    return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

// "Empfang.DTB" or "Auftrag.DTB": the header, the last index and the records.
template <class Record>
std::string table_file(const std::vector<Record>& records) {
    const MasterFileHead head{file_header(MASTER_VERSION), std::int16_t(std::int16_t(records.size()) - 1)};
    std::string bytes = record_bytes(head);
    for (const Record& r : records) bytes += record_bytes(r);
    return bytes;
}

// The records of a table file; empty when the file is not one.
template <class Record>
std::vector<Record> table_of(const std::string& bytes) {
    std::vector<Record> records;
    MasterFileHead head;
    if (bytes.size() < sizeof head) return records;
    std::memcpy(&head, bytes.data(), sizeof head);
    if (!has_version(head.header, MASTER_VERSION)) return records;
    for (int i = 0; i <= head.last && sizeof head + (i + 1) * sizeof(Record) <= bytes.size(); ++i) {
        Record r;
        std::memcpy(&r, bytes.data() + sizeof head + i * sizeof(Record), sizeof r);
        records.push_back(r);
    }
    return records;
}

// A text field of a record read back as UTF-8.
template <std::size_t N>
std::string text(const char (&field)[N]) {
    return cp437::to_utf8(std::string(field, strnlen(field, N)));
}

}  // namespace master_fixture
