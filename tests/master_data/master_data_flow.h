// The running program on 10 March 1995 in a fresh program directory, with master-data files
// written before it starts: the base of the pickers' and the editors' flow tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/form_layout.h"
#include "frontends/headless/session.h"
#include "platform/cp437.h"
#include "tests/master_data/master_data_fixture.h"
#include "tests/support/program_dir.h"

struct MasterDataFlow : ::testing::Test {
    test_support::ProgramDir dir;
    headless::Session s{on_10_march_1995()};

    static headless::Options on_10_march_1995() {
        headless::Options o;
        o.today = platform::Date{10, 3, 1995};
        return o;
    }
    void payees(const std::vector<PayeeRecord>& records) {
        dir.write("Empfang.DTB", master_fixture::table_file(records));
    }
    void originators(const std::vector<OriginatorRecord>& records) {
        dir.write("Auftrag.DTB", master_fixture::table_file(records));
    }
    // What an editor field holds, in UTF-8.
    static std::string field(int f) {
        const FormField& ff = form_editor.fields[f];
        return cp437::to_utf8(std::string(ff.cells, std::size_t(ff.last + 1)));
    }
};
