// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/catalog_process.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace cli_test {

namespace {

// A pseudo-terminal: the program writes to the follower, the test reads the leader.
bool OpenTerminal(int& leader, int& follower) {
    leader = posix_openpt(O_RDWR | O_NOCTTY);
    // The leader must be granted and unlocked before the follower can be opened. O_NOCTTY keeps
    // either end from becoming the test process's controlling terminal.
    if (leader < 0 || grantpt(leader) != 0 || unlockpt(leader) != 0)
        return false;
    follower = open(ptsname(leader), O_RDWR | O_NOCTTY);
    return follower >= 0;
}

// A terminal that passes the program's bytes as they are, "\n" without a "\r" before it.
bool OpenRawTerminal(int& leader, int& follower) {
    termios settings{};
    if (!OpenTerminal(leader, follower) || tcgetattr(follower, &settings) != 0)
        return false;
    // Raw mode turns output processing off; with it on, a written "\n" could reach the leader as
    // "\r\n" and every line would end in a stray "\r".
    cfmakeraw(&settings);
    return tcsetattr(follower, TCSANOW, &settings) == 0;
}

// Standard output as the run asks for it: the test reads out[0] unless it is -1.
bool OpenOutput(OutputTarget target, int (&out)[2]) {
    switch (target) {
    case OutputTarget::Pipe:
        return pipe(out) == 0;
    case OutputTarget::Terminal:
        return OpenRawTerminal(out[0], out[1]);
    case OutputTarget::ClosedPipe:
        if (pipe(out) != 0)
            return false;
        // With the only read end closed before the fork, the program's first write already finds
        // no reader.
        close(out[0]);
        out[0] = -1;
        return true;
    case OutputTarget::FullDevice:
        out[0] = -1;
        out[1] = open("/dev/full", O_WRONLY | O_CLOEXEC);
        return out[1] >= 0;
    case OutputTarget::Closed:
        out[0] = -1;
        out[1] = -1;
        return true;
    }
    return false;
}

// Reads what is there; false at the end (a terminal's leader ends with EIO).
bool ReadInto(int fd, std::string& text) {
    std::array<char, 4096> buffer;
    const ssize_t count = read(fd, buffer.data(), buffer.size());
    // An interrupted read counts as still open and adds nothing, so the caller polls again.
    if (count <= 0)
        return count < 0 && errno == EINTR;
    text.append(buffer.data(), static_cast<std::size_t>(count));
    return true;
}

} // namespace

CatalogOutcome RunCatalog(const CatalogRun& run) {
    CatalogOutcome outcome;
    int out[2];
    int err[2];
    if (!OpenOutput(run.output, out))
        return outcome;
    if (run.bErrorOnTerminal ? !OpenTerminal(err[0], err[1]) : pipe(err) != 0)
        return outcome;

    // These pointers refer into program and arguments, so neither may change or go away before
    // execv.
    std::vector<char*> argv;
    std::string program = VELLUMTIDE_CATALOG_PROGRAM;
    argv.push_back(program.data());
    std::vector<std::string> arguments = run.arguments;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        if (out[1] >= 0)
            dup2(out[1], STDOUT_FILENO);
        else
            close(STDOUT_FILENO);
        // Unlike standard output, an error terminal keeps its default line handling, so errText
        // may hold "\r\n".
        dup2(err[1], STDERR_FILENO);
        if (out[0] >= 0)
            close(out[0]);
        close(err[0]);
        // An ignored signal stays ignored across execv, whereas a handler would be reset.
        if (run.bHangUpIgnored)
            signal(SIGHUP, SIG_IGN);
        execv(argv[0], argv.data());
        // Reached only when execv fails; the test then sees status 127. _exit skips the exit
        // handlers and stdio buffers inherited from the test.
        _exit(127);
    }
    // The parent must drop its copies of the write ends, or the reads below would never come to an
    // end.
    if (out[1] >= 0)
        close(out[1]);
    close(err[1]);

    std::string pendingOut;
    bool outOpen = out[0] >= 0;
    bool errOpen = true;
    while (outOpen || errOpen) {
        // poll skips negative descriptors, so a finished stream no longer wakes the loop while the
        // other is still open.
        pollfd fds[2] = {{outOpen ? out[0] : -1, POLLIN, 0}, {errOpen ? err[0] : -1, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0 && errno != EINTR)
            break;
        // Any event leads to a read, not just POLLIN, since a hang-up may come alone and only the
        // read reveals the end.
        if (outOpen && fds[0].revents != 0) {
            outOpen = ReadInto(out[0], pendingOut);
            // Only whole lines move on: "a\nb" yields "a" and keeps "b" until its line break
            // arrives.
            for (std::size_t end = pendingOut.find('\n'); end != std::string::npos;
                 end = pendingOut.find('\n')) {
                outcome.outLines.push_back(pendingOut.substr(0, end));
                pendingOut.erase(0, end + 1);
            }
        }
        if (errOpen && fds[1].revents != 0)
            errOpen = ReadInto(err[0], outcome.errText);
        if (run.onOutput)
            run.onOutput(outcome, child);
    }
    // The mark lets a test tell an unfinished last line from a finished one.
    if (!pendingOut.empty())
        outcome.outLines.push_back(pendingOut + "<no line break>");
    if (out[0] >= 0)
        close(out[0]);
    close(err[0]);

    int waitStatus = 0;
    // Waiting comes after both streams are drained, so the program can't block on a full pipe.
    // Exit code 2 gives 2, SIGTERM gives -15.
    if (child > 0 && waitpid(child, &waitStatus, 0) == child) {
        outcome.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -WTERMSIG(waitStatus);
    }
    return outcome;
}

} // namespace cli_test
