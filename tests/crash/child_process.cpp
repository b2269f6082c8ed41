// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/crash/child_process.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

namespace crash_test {

namespace {

// Runs a program with its standard output on a pipe, counts the lines as they arrive and kills it
// after a chosen one. RunChild starts it through Spawn, reads until the kill or the end of the
// output, then waits for the process and takes the outcome from its exit status. The delay before
// the kill is a busy loop, because a sleep can overrun by more than the few microseconds asked
// for.
void SpinFor(std::chrono::microseconds duration) {
    const auto until = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < until) {
    }
}

pid_t Spawn(const std::string& program, const std::vector<std::string>& arguments, int outputFd) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy made by dup2 stays open in the new program, while both original pipe ends close
    // there because of O_CLOEXEC.
    posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error number directly, so any value but 0 is a failure.
    return failed == 0 ? pid : -1;
}

} // namespace

ChildOutcome RunChild(const std::string& program, const std::vector<std::string>& arguments,
                      const KillPoint& killPoint) {
    ChildOutcome outcome;
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return outcome;
    const pid_t pid = Spawn(program, arguments, pipeFds[1]);
    // While the parent held this end open, the read below would never report the end of the
    // output.
    close(pipeFds[1]);
    if (pid < 0) {
        close(pipeFds[0]);
        return outcome;
    }
    outcome.started = true;

    std::string pending;
    char buffer[4096];
    bool bKillSent = false;
    while (!bKillSent) {
        const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        pending.append(buffer, static_cast<std::size_t>(got));
        // One read may bring several lines or part of one; an unfinished line waits in pending for
        // the next read.
        for (std::size_t newline = pending.find('\n'); newline != std::string::npos && !bKillSent;
             newline = pending.find('\n')) {
            const std::string_view line = std::string_view(pending).substr(0, newline);
            ++outcome.linesRead;
            // Set anew for each line, so it ends up telling of the last one read. The view points
            // into pending and must be used before the erase.
            outcome.finished = line.starts_with("finished ");
            pending.erase(0, newline + 1);
            // The count is at least 1 here, so an atLine of 0 never matches.
            if (outcome.linesRead == killPoint.atLine) {
                SpinFor(killPoint.spinFor);
                // The child has not been waited for yet, so its pid cannot have passed to another
                // process, even if it has already ended.
                kill(pid, SIGKILL);
                bKillSent = true;
            }
        }
    }
    close(pipeFds[0]);

    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Taken from the status and not from bKillSent: a child that exited during the spin counts as
    // ended by itself and keeps its exit code.
    outcome.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (WIFEXITED(status))
        outcome.exitCode = WEXITSTATUS(status);
    return outcome;
}

} // namespace crash_test
