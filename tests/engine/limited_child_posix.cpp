// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/engine/limited_child.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine_test {

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kAddressSpaceCanBeLimited = false;
#else
constexpr bool kAddressSpaceCanBeLimited = true;
#endif

void Limit(int resource, rlim_t value) {
    const rlimit limit{value, value};
    setrlimit(resource, &limit);
}

} // namespace

std::string ChildEnd::Text() const {
    if (exited)
        return "exit status " + std::to_string(status);
    return "killed by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
}

ChildEnd RunLimited(const std::function<int()>& work, unsigned long addressSpaceBytes,
                    unsigned long cpuSeconds) {
    const pid_t child = fork();
    if (child == 0) {
        if (kAddressSpaceCanBeLimited)
            Limit(RLIMIT_AS, addressSpaceBytes);
        Limit(RLIMIT_CPU, cpuSeconds);
        // No core file for a child that dies: its death is the test's finding.
        Limit(RLIMIT_CORE, 0);
        // Memory refused at the limit ends the child rather than reaching the work as an
        // exception it might catch and carry on from.
        std::set_new_handler([] { std::abort(); });
        _exit(work());
    }
    ChildEnd end;
    if (child < 0) {
        end.exited = true;
        end.status = -errno;
        return end;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    end.exited = WIFEXITED(status);
    end.status = end.exited ? WEXITSTATUS(status) : 0;
    end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return end;
}

} // namespace engine_test
