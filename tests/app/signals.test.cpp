// zep-headless ended from outside by SIGTERM (a shutdown, a logout) or SIGHUP (a closed
// terminal), at the form and with a box open: no question, the unsaved payments in the rescue
// file that the next start names, the new payee written as at the end of a run, and the status
// 128 and the signal's number.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "block/block_files.h"
#include "block/payment_block.h"
#include "block/rescue_file.h"
#include "tests/support/program_dir.h"
#include "tests/support/shell_command.h"

namespace {

// Two payments, the second left on the form; the first one's payee taken into the master data.
constexpr const char* PAYMENTS =
    "type Anna Adler\nkey Tab\ntype Bonn\nkey Tab\ntype 4711\nkey Tab\ntype 10000000\nkey Tab\ntype Postbank\n"
    "key Tab\ntype 12,50\nkey PgDn\nkey Enter\nkey F5\n"
    "type Bert Berg\nkey Tab\ntype Bonn\nkey Tab\ntype 4712\nkey Tab\ntype 10000000\nkey Tab\ntype Postbank\n"
    "key Tab\ntype 3\n";

TEST(Signals, EndTheProgramWithTheRescueAndWithoutAQuestion) {
    struct Case {
        const char* what;
        const char* script;  // after the payments
        int status;
    } cases[] = {
        {"SIGTERM at the form", "signal TERM\n", 128 + 15},
        {"SIGHUP at the form", "signal HUP\n", 128 + 1},
        {"SIGTERM with the quit question open", "key Alt+E\nsignal TERM\n", 128 + 15},
    };
    for (const Case& c : cases) {
        test_support::ProgramDir dir;
        dir.write("script.zep", std::string(PAYMENTS) + c.script + "text never.txt\n");
        const std::string program = test_support::built_program_dir() + "/zep-headless --today 1995-03-10 ";
        int status = 0;
        const std::string output =
            test_support::run_command("cd '" + dir.path() + "' && " + program + "script.zep 2>&1", status);
        ASSERT_TRUE(WIFEXITED(status)) << c.what;
        EXPECT_EQ(WEXITSTATUS(status), c.status) << c.what << "\n" << output;
        EXPECT_NE(output.find("Ungespeicherte Zahlungen wurden in U3_95_1.RET gesichert."), std::string::npos)
            << c.what << "\n" << output;
        EXPECT_FALSE(dir.exists("never.txt")) << c.what << ": the program ended at the signal";
        const std::string rescued = dir.read("U3_95_1.RET");
        ASSERT_EQ(rescued.size(), BLOCK_FIXED_SIZE + 2 * sizeof(PaymentRecord)) << c.what;
        PaymentRecord second{};
        rescued.copy(reinterpret_cast<char*>(&second), sizeof second, BLOCK_FIXED_SIZE + sizeof second);
        EXPECT_STREQ(second.name, "Bert Berg") << c.what << ": the form's payment too";
        EXPECT_NE(dir.read("Empfang.DTB").find("Anna Adler"), std::string::npos) << c.what << ": the new payee";
        EXPECT_FALSE(dir.exists("U3_95_1")) << c.what << ": the block itself is not saved";

        dir.write("next.zep", "text next.txt\n");
        EXPECT_EQ(std::system(("cd '" + dir.path() + "' && " + program + "next.zep >/dev/null").c_str()), 0);
        EXPECT_NE(dir.read("next.txt").find("Ungespeicherte Zahlungen wurden in U3_95_1.RET gesichert."),
                  std::string::npos)
            << c.what << ": the next start names the file";
    }
}

}  // namespace
