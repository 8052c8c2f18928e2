/*
 * Measures time, sleeps, and waits for other processes on Linux. WaitForProcess asks the kernel
 * for a pidfd and polls it. Where pidfd_open is missing, it falls back to checking every 5 ms with
 * waitid and kill. Neither path reaps the process. WaitForRunExeFile spawns a command, waits with
 * no limit through WaitForProcess, and then reaps the child itself with waitpid.
 */
#include "util/ErrorNumbers.h"
#include "util/clsOftenUseFunction.h"

#include <QFile>
#include <QProcess>
#include <cerrno>
#include <chrono>
#include <climits>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds left until deadline for poll(), -1 for no deadline.
int remainingMs(bool limited, Clock::time_point deadline) {
    // -1 tells poll to wait with no limit.
    if (!limited) return -1;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // A deadline already passed gives 0, so poll returns at once. The clamp keeps a far deadline
    // inside poll's int argument.
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, INT_MAX));
}

bool hasEnded(pid_t pid) {
    // A child that has ended stays a zombie until reaped; ask without reaping it.
    siginfo_t info{};
    // WNOWAIT leaves the ended child as a zombie for its parent to reap. With WNOHANG, si_pid
    // stays 0 while the child still runs. For a process that is not our child, waitid fails and
    // kill's ESRCH tells whether it is gone.
    if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0)
        return info.si_pid == pid;
    return kill(pid, 0) != 0 && errno == ESRCH;
}

// Polling for kernels (or sandboxes) without pidfd_open.
bool waitByPolling(pid_t pid, bool limited, Clock::time_point deadline) {
    // Returns false only when the process was already gone at the start. Otherwise it returns
    // true, whether the loop stopped because the process ended or because the deadline passed.
    if (kill(pid, 0) != 0 && errno == ESRCH) return false;
    while (!hasEnded(pid)) {
        if (limited && Clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace

std::uint32_t clsOftenUseFunction::GetTickCountFromProgRun() const {
    timespec ts{};
    // Milliseconds since boot, suspend included. The 32-bit cast wraps after 4294967296 ms, about
    // 49.7 days.
    clock_gettime(CLOCK_BOOTTIME, &ts);
    const auto ms =
        static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(ms);
}

void clsOftenUseFunction::SleepProgram(std::uint32_t dwMilliseconds) const {
    std::this_thread::sleep_for(std::chrono::milliseconds(dwMilliseconds));
}

bool clsOftenUseFunction::WaitForProcess(std::int64_t taskID, std::int32_t msecs) const {
    // pid_t is an int. Zero or negative ids would name process groups in kill, so they are
    // refused.
    if (taskID <= 0 || taskID > INT_MAX) return false;
    const auto pid = static_cast<pid_t>(taskID);
    const bool limited = msecs >= 0;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limited ? msecs : 0);

    // A pidfd becomes readable when the process ends, even for a process that is not our child.
    // ESRCH means no such process.
    const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0) return errno == ESRCH ? false : waitByPolling(pid, limited, deadline);
    pollfd ready{fd, POLLIN, 0};
    int result;
    do {
        result = poll(&ready, 1, remainingMs(limited, deadline));
    } while (result < 0 && errno == EINTR);
    close(fd);
    // A timeout (poll returning 0) still gives true; only a poll failure gives false.
    return result >= 0;
}

bool clsOftenUseFunction::WaitForRunExeFile(const QString& ShellExeString) const {
    const QStringList parts = QProcess::splitCommand(ShellExeString);
    if (parts.isEmpty())
        throw QuoralisError(errornumber::InvalidArgument, QStringLiteral("clsOftenUseFunction"),
                            QStringLiteral("Invalid procedure call or argument"));
    // argv points into these byte arrays, so they must outlive posix_spawnp.
    std::vector<QByteArray> encoded;
    for (const QString& part : parts)
        encoded.push_back(QFile::encodeName(part));
    std::vector<char*> argv;
    for (QByteArray& arg : encoded)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        throw QuoralisError(errornumber::FileNotFound, QStringLiteral("clsOftenUseFunction"),
                            QStringLiteral("File not found: ") + parts[0]);
    const bool waited = WaitForProcess(pid, -1);
    int status = 0;
    // Reaps the child, which neither wait path does. This is retried on EINTR; the exit status is
    // not used.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return waited;
}
