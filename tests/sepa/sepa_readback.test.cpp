// The SEPA read-back on its own, over messages built from explicit values (no program state):
// what the parser makes of a file, which field a difference is named by, and damaged files.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "bank_codes/bank_data.h"
#include "block/payment_block.h"
#include "master_data/mandates.h"
#include "platform/cp437.h"
#include "sepa/sepa_build.h"
#include "sepa/sepa_readback.h"
#include "tests/support/record_text.h"

namespace {

using test_support::set;

// Every code is listed, and every bank has the same BIC.
int every_code(std::uint32_t) { return 1; }
// The record is a function-local static, so the pointer handed out stays valid for the whole run,
// and every bank code asked for gets the same address.
const BankInfoRecord* one_bank(std::uint32_t) {
    static const BankInfoRecord bank = [] {
        BankInfoRecord r{};
        // Copies the eleven characters without a terminator; the record was zeroed just before, so
        // any rest of the field is zero.
        std::memcpy(r.bic, "TESTDEFFXXX", 11);
        std::memcpy(r.method, "00", 2);
        r.deletion = '0';
        return r;
    }();
    return &bank;
}

// Keeps each message beside the text written from it, because a comparison needs both: the text as
// the untouched original and the message to name the payment a difference belongs to.
struct Messages {
    SepaMessage credits{}, debits{};
    std::string credit_document, debit_document;
};

// Two credits and two debits (a first and a recurring one) of block U3_95_1, in euro.
std::unique_ptr<Messages> build(std::int16_t version) {
    auto block = std::make_unique<PaymentBlock>();
    // Every slot is brought to its reset state, not only the four filled below.
    for (PaymentRecord& slot : block->slots) reset_payment(slot);
    set(block->block_file_name, "U3_95_1");
    OriginatorRecord& o = block->originator;
    set(o.name, "Muster GmbH");
    set(o.bank_code, "37050198");
    set(o.account_number, "1234567");
    const struct {
        std::int16_t kind;
        const char* name;
        const char* account;
        const char* amount;
    } payments[] = {{KIND_CREDIT, "Anna Meier", "12344", "10,00"},
                    {KIND_DEBIT, "Bert Meier", "22222", "20,00"},
                    {KIND_CREDIT, "Carl Meier", "33333", "30,00"},
                    {KIND_DEBIT, "Dora Meier", "44444", "40,00"}};
    // Slots are filled in list order, so the credits land in slots 0 and 2 and the debits in slots
    // 1 and 3; the slots expected by the change tests depend on this order.
    int i = 0;
    for (const auto& p : payments) {
        PaymentRecord& r = block->slots[i++];
        r.kind = p.kind;
        set(r.name, p.name);
        set(r.account_number, p.account);
        set(r.bank_code, "37050198");
        set(r.amount, p.amount);
        set(r.purpose[0], "Rechnung");
    }
    // After four payments i is 4, so both indexes become 3, the slot of the last payment.
    block->save_index = block->last_index = std::int16_t(i - 1);

    static Mandate mandates[2];
    // Account and bank code match the debits in slots 1 and 3. Their different sequences are what
    // splits the debit file into two parts.
    mandates[0] = Mandate{"22222", "37050198", "", "", "M-BERT", 1, 2, 1995, SEQUENCE_FIRST};
    mandates[1] = Mandate{"44444", "37050198", "", "", "M-DORA", 1, 2, 1995, SEQUENCE_RECURRING};
    SepaSettings settings;
    settings.version = version;
    settings.currency = CURRENCY_EURO;
    std::strcpy(settings.creditor_id, "DE98ZZZ09999999999");
    // The export runs on 9 March 1995 and the settings keep the default lead of one day, which
    // gives the due date 1995-03-10 expected below.
    const SepaExportValues values{settings, Mandates{mandates, 2}, BankData{every_code, one_bank},
                                  platform::Date{9, 3, 1995}, platform::Time{10, 0, 0}};
    auto m = std::make_unique<Messages>();
    auto problems = std::make_unique<SepaProblems>();
    // EXPECT and not ASSERT, since the fatal form returns without a value and would not compile in
    // a function that returns one. The function goes on after a failure, and the first problem is
    // printed with it.
    EXPECT_TRUE(build_sepa(*block, values, m->credits, m->debits, *problems)) << problems->lines[0];
    write_sepa_document(m->credits, m->credit_document);
    write_sepa_document(m->debits, m->debit_document);
    return m;
}

// The file goes in as pointer and length, so a zero byte inside it does not end it early.
SepaFinding compare(const std::string& file, const SepaMessage& written, const std::string& document) {
    return compare_sepa_file(file.data(), file.size(), written, document);
}

class SepaReadBackVersions : public ::testing::TestWithParam<std::int16_t> {};

TEST_P(SepaReadBackVersions, TheParsedFileIsTheMessageWritten) {
    const auto m = build(GetParam());
    for (const auto& [written, document] : {std::pair{&m->credits, &m->credit_document},
                                            std::pair{&m->debits, &m->debit_document}}) {
        // The untouched document has to compare as the same, or a finding in the change tests
        // below would say nothing about the change made there.
        EXPECT_EQ(compare(*document, *written, *document).kind, SEPA_SAME);
        auto f = std::make_unique<SepaFile>();
        ASSERT_EQ(parse_sepa_document(document->data(), document->size(), *f), SEPA_READ_OK);
        const SepaMessage& r = f->message;
        EXPECT_EQ(r.kind, written->kind);
        EXPECT_EQ(r.version, GetParam());
        EXPECT_STREQ(r.message_id, written->message_id);
        EXPECT_STREQ(r.payment_info_prefix, written->payment_info_prefix);
        EXPECT_STREQ(r.due_date, "1995-03-10");
        EXPECT_STREQ(r.originator.iban, written->originator.iban);
        EXPECT_STREQ(r.originator.bic, "TESTDEFFXXX");
        // Fatal on a mismatch, because the loop below reads exactly two payments.
        ASSERT_EQ(r.count, 2);
        for (int i = 0; i < 2; ++i) {
            const SepaPayment& w = written->payments[i];
            // The last number of the end-to-end id is the slot plus one: U3-95-1-3 belongs to slot
            // 2.
            EXPECT_EQ(r.payments[i].slot, w.slot) << "from the end-to-end id";
            EXPECT_EQ(r.payments[i].cents, w.cents);
            EXPECT_STREQ(r.payments[i].party.name, w.party.name);
            EXPECT_STREQ(r.payments[i].party.iban, w.party.iban);
            EXPECT_STREQ(r.payments[i].remittance, "Rechnung");
            EXPECT_STREQ(r.payments[i].mandate_reference, w.mandate_reference);
            EXPECT_EQ(r.payments[i].sequence, w.sequence);
        }
        EXPECT_EQ(f->part_count, written->kind == KIND_DEBIT ? 2 : 1) << "one part for each sequence";
        if (written->kind == KIND_DEBIT) {
            // Looks at the second part, so the identifier has to be read there too and not just in
            // the first.
            EXPECT_STREQ(f->parts[1].creditor_id, "DE98ZZZ09999999999");
        }
        SepaFileTotals totals;
        // A second reading, straight from the text: it is told which namespace to expect for this
        // kind and version, and counts the transactions itself.
        EXPECT_TRUE(check_sepa_text(document->data(), document->size(), sepa_namespace(written->kind, GetParam()), totals));
        EXPECT_EQ(totals.count, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Sepa, SepaReadBackVersions, ::testing::Values(SEPA_VERSION_CURRENT, SEPA_VERSION_OLDER),
                         [](const ::testing::TestParamInfo<std::int16_t>& p) {
                             return std::string(p.param == SEPA_VERSION_CURRENT ? "Current" : "Older");
                         });

// A file changed after writing: the finding names the payment's slot and the field.
struct Change {
    const char* name;
    bool debits;
    // Edits a copy of the document in place; the case's other members say what the comparison must
    // then report.
    std::function<void(std::string&)> change;
    int kind;
    // The slot of the payment named, or -1 where the finding concerns a part or the whole file.
    int slot;
    // Written in UTF-8 here and converted to code page 437 before it is compared with the finding.
    const char* field;
};
// Googletest picks this function up when it prints a parameter; without it a failing case would be
// shown as raw bytes instead of its name.
void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

// The text from the n-th occurrence (from 0) of what, replaced by with.
std::function<void(std::string&)> replace(std::string what, std::string with, int n = 0) {
    // Captures by copy, because the function runs long after replace has returned, when the test
    // itself is run.
    return [=](std::string& text) {
        std::size_t at = text.find(what);
        // With n = 2 the third match is taken. For the BIC in the credit file, match 0 is the
        // originator's, 1 the first payee's and 2 the second payee's, which is in slot 2.
        for (int i = 0; i < n && at != std::string::npos; ++i) at = text.find(what, at + 1);
        // Leaves only the lambda: the text stays as it was and the test is marked as failed, so a
        // search text that no longer occurs in the document cannot go unnoticed.
        ASSERT_NE(at, std::string::npos) << what;
        text.replace(at, what.size(), with);
    };
}

class SepaReadBackChange : public ::testing::TestWithParam<Change> {};

TEST_P(SepaReadBackChange, IsNamed) {
    const auto m = build(SEPA_VERSION_CURRENT);
    const Change& c = GetParam();
    // A copy, so that the document in m stays as the original the changed file is compared with.
    std::string file = c.debits ? m->debit_document : m->credit_document;
    c.change(file);
    const SepaFinding f = compare(file, c.debits ? m->debits : m->credits, c.debits ? m->debit_document : m->credit_document);
    EXPECT_EQ(f.kind, c.kind);
    EXPECT_EQ(f.slot, c.slot);
    EXPECT_STREQ(f.field, cp437::from_utf8(c.field).c_str());
}

// Slot 2 is the second credit, slot 3 the recurring debit; a value of a part (its id, debit kind,
// originator) names the part's first payment.
INSTANTIATE_TEST_SUITE_P(
    Sepa, SepaReadBackChange,
    ::testing::Values(
        Change{"EndToEndId", false, replace("U3-95-1-3<", "U3-95-1-9<"), SEPA_PAYMENT, 2, "Ende-zu-Ende-Kennung"},
        Change{"PayeesBic", false, replace("<BICFI>TESTDEFFXXX", "<BICFI>TESTDEFFXXY", 2), SEPA_PAYMENT, 2, "BIC"},
        Change{"PayersName", true, replace("Dora", "Dore"), SEPA_PAYMENT, 3, "Name"},
        Change{"MissingRemittance", true, replace("<Ustrd>Rechnung</Ustrd>", "", 1), SEPA_PAYMENT, 3,
               "Verwendungszweck"},
        Change{"HeaderCount", false, replace("<NbOfTxs>2", "<NbOfTxs>3"), SEPA_PART, -1, "Anzahl der Zahlungen"},
        Change{"PartSum", true, replace("<CtrlSum>40.00", "<CtrlSum>40.01"), SEPA_PART, -1, "Kontrollsumme"},
        Change{"MessageId", false, replace("<MsgId>ZEP", "<MsgId>ZEQ"), SEPA_PART, -1, "Nachrichtenkennung"},
        Change{"PartId", true, replace("-RCUR</PmtInfId>", "-RCUS</PmtInfId>"), SEPA_PAYMENT, 3, "Gruppenkennung"},
        Change{"DebitKind", true, replace("<Cd>CORE", "<Cd>COR1"), SEPA_PAYMENT, 1, "Lastschriftart"},
        Change{"OriginatorBic", false, replace("<BICFI>TESTDEFFXXX", "<BICFI>TESTDEFFXXY"), SEPA_PAYMENT, 0,
               "Auftraggeber"},
        Change{"MissingTransaction", false,
               [](std::string& text) {
                   // Searching from the end finds the last transaction, here the second credit.
                   const std::size_t from = text.rfind("    <CdtTrfTxInf>");
                   // The closing tag with its line end is 15 characters long, so the whole element
                   // goes and the rest keeps its layout. The file still states two payments but
                   // holds one.
                   text.erase(from, text.find("</CdtTrfTxInf>\n", from) + 15 - from);
               },
               SEPA_PART, -1, "Anzahl der Zahlungen"},
        Change{"Layout", false, replace("  <GrpHdr>", "   <GrpHdr>"), SEPA_PART, -1, "Aufbau"},
        Change{"OlderVersion", false, replace("pain.001.001.09", "pain.001.001.03"), SEPA_BROKEN, -1,
               "Nachrichtenart"},
        Change{"Cut", true, [](std::string& text) { text.resize(text.size() / 2); }, SEPA_BROKEN, -1, "XML"}),
    [](const ::testing::TestParamInfo<Change>& param) { return std::string(param.param.name); });

// Damaged files read without harm: refused, with nothing read beyond what they hold.
struct Damage {
    const char* name;
    // A function rather than a finished text, so the documents are built when the test runs and
    // not while the parameters are being registered.
    std::function<std::string()> file;
    int read;
    // The overlong name is the one case that sets it: a name touches neither the number of
    // payments nor their sum.
    bool totals_hold = false;  // what the file states of its totals agrees with what it holds
};
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class SepaReadBackDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(SepaReadBackDamage, IsRefused) {
    const std::string file = GetParam().file();
    auto f = std::make_unique<SepaFile>();
    int line = -1;
    EXPECT_EQ(parse_sepa_document(file.data(), file.size(), *f, &line), GetParam().read);
    SepaFileTotals totals;
    EXPECT_EQ(check_sepa_text(file.data(), file.size(), sepa_namespace(KIND_CREDIT, SEPA_VERSION_CURRENT), totals),
              GetParam().totals_hold);
    const auto m = build(SEPA_VERSION_CURRENT);
    // Some of these files parse as SEPA_READ_OK, so refusing them is left to the comparison, which
    // must not call any of them the same.
    EXPECT_NE(compare(file, m->credits, m->credit_document).kind, SEPA_SAME);
}

// The text is copied into the result before the temporary Messages object is destroyed.
std::string credit_document() { return build(SEPA_VERSION_CURRENT)->credit_document; }

// The credit file with the second transaction repeated until there are count of them.
std::string with_transactions(int count) {
    std::string text = credit_document();
    const std::size_t from = text.rfind("    <CdtTrfTxInf>");
    const std::size_t to = text.find("</CdtTrfTxInf>\n", from) + 15;
    const std::string one = text.substr(from, to - from);
    // Starts at 2 because the document already holds two transactions: for 300 it inserts 298
    // copies. The stated count and sum are not adjusted, so the totals no longer hold.
    for (int i = 2; i < count; ++i) text.insert(to, one);
    return text;
}

// The binary text is given with its length of 8, since it begins with a zero byte and would
// otherwise be taken as empty.
INSTANTIATE_TEST_SUITE_P(
    Sepa, SepaReadBackDamage,
    ::testing::Values(
        Damage{"Empty", [] { return std::string(); }, SEPA_READ_NOT_XML},
        Damage{"Binary", [] { return std::string("\x00\xFF\xFE<?xml", 8); }, SEPA_READ_NOT_XML},
        Damage{"OtherDocument", [] { return std::string("<?xml version=\"1.0\"?><Document/>"); }, SEPA_READ_NOT_MESSAGE},
        Damage{"DeepNesting",
               [] {
                   std::string text;
                   // The elements are opened and never closed; 5000 levels also put the parser's
                   // handling of depth to the test.
                   for (int i = 0; i < 5000; ++i) text += "<a>";
                   return text;
               },
               SEPA_READ_NOT_XML},
        Damage{"HugeControlSum",
               [] {
                   std::string text = credit_document();
                   // The credits of 10.00 and 30.00 make the 40.00 searched for. The sum put in
                   // its place is larger than a 64-bit count of cents can hold, so the file still
                   // parses but its totals must not agree.
                   replace("<CtrlSum>40.00", "<CtrlSum>9999999999999999999999.00")(text);
                   return text;
               },
               SEPA_READ_OK},
        Damage{"NameBeyondItsField",
               [] {
                   std::string text = credit_document();
                   // 200 characters are well over the length a SEPA name is cut to. Parsing still
                   // succeeds, and the comparison has to see the difference.
                   replace("<Nm>Anna Meier", "<Nm>" + std::string(200, 'A'))(text);
                   return text;
               },
               SEPA_READ_OK, true},
        Damage{"ThreeHundredTransactions", [] { return with_transactions(300); }, SEPA_READ_OK}),
    [](const ::testing::TestParamInfo<Damage>& param) { return std::string(param.param.name); });

}  // namespace
