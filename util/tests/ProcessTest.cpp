/*
 * Tests clsOftenUseFunction's process helpers. WaitForRunExeFile runs a command line and waits for
 * it. Its words are split with double quotes for grouping and are never handed to a shell. A start
 * failure raises QuoralisError 53. WaitForProcess waits on a given pid without reaping it. The
 * tick counter advances at least as far as SleepProgram slept.
 */
#include "TempDir.h"
#include "util/clsOftenUseFunction.h"

#include <climits>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

// Starts "sleep" through a PATH lookup and returns its pid, or -1. The child is left unreaped so
// the test decides when to reap it.
pid_t spawnSleep(const char* seconds) {
    pid_t pid = 0;
    char program[] = "sleep";
    char* argv[] = {program, const_cast<char*>(seconds), nullptr};
    return posix_spawnp(&pid, "sleep", nullptr, nullptr, argv, environ) == 0 ? pid : -1;
}

TEST(Process, RunAndWait) {
    const clsOftenUseFunction f;
    EXPECT_TRUE(f.WaitForRunExeFile(QStringLiteral("true")));
    // True despite exit status 3: the result reports that the program ran, not how it ended.
    EXPECT_TRUE(f.WaitForRunExeFile(QStringLiteral("sh -c \"exit 3\"")));
}

TEST(Process, CommandLineIsNeverShellCode) {
    TempDir dir;
    const QString a = dir.path(QStringLiteral("a"));
    const QString b = dir.path(QStringLiteral("b"));
    // The words are touch, "<a>;touch" and "<b> $(id)", with the quotes grouping the last one, so
    // the ';' and "$(id)" end up inside file names.
    EXPECT_TRUE(
        clsOftenUseFunction().WaitForRunExeFile(QStringLiteral("touch %1;touch \"%2 $(id)\"").arg(a, b)));
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_TRUE(QFile::exists(a + QStringLiteral(";touch")));
    EXPECT_TRUE(QFile::exists(b + QStringLiteral(" $(id)")));
}

TEST(Process, StartFailuresRaise) {
    const clsOftenUseFunction f;
    try {
        f.WaitForRunExeFile(QStringLiteral("/no/such/program arg"));
        FAIL() << "no error";
    } catch (const QuoralisError& e) {
        EXPECT_EQ(e.number(), 53);
    }
    // A command line of blanks only has no program to start and raises too.
    EXPECT_THROW(f.WaitForRunExeFile(QStringLiteral("   ")), QuoralisError);
}

TEST(Process, WaitForProcess) {
    const clsOftenUseFunction f;
    const pid_t pid = spawnSleep("30");
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(f.WaitForProcess(pid, 50)); // a time-out is no failure
    kill(pid, SIGKILL);
    // -1 waits without limit. Because WaitForProcess does not reap, waitpid below still collects
    // the child.
    EXPECT_TRUE(f.WaitForProcess(pid, -1));
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid) << "the child was left for its parent to reap";
    // A pid already reaped, pid 0 and INT_MAX all give false.
    EXPECT_FALSE(f.WaitForProcess(pid, 50)); // gone
    EXPECT_FALSE(f.WaitForProcess(0, 50));
    EXPECT_FALSE(f.WaitForProcess(INT_MAX, -1));
}

TEST(Process, TicksAdvanceWithSleep) {
    const clsOftenUseFunction f;
    const std::uint32_t before = f.GetTickCountFromProgRun();
    f.SleepProgram(20);
    // The unsigned 32-bit difference stays correct even if the counter wraps between the two
    // readings.
    EXPECT_GE(std::uint32_t(f.GetTickCountFromProgRun() - before), 20u);
}

} // namespace
