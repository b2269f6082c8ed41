#pragma once

#include "platform/posix/unique_fd.h"

#include <string>
#include <sys/stat.h>

namespace platform::posix {

// The file that stood under a move's target name, kept under a held temporary name of the
// program's own form while the move deletes its source, so that a failure can put it back.
class KeptAsideTarget {
public:
    KeptAsideTarget() = default;
    KeptAsideTarget(const KeptAsideTarget&) = delete;
    KeptAsideTarget& operator=(const KeptAsideTarget&) = delete;

    // Puts the complete temporary in the folder under the target's name, keeping whatever file
    // stood there aside; with nothing there, a rename that replaces nothing. The temporary's
    // name is cleared once it names nothing of ours. False with the last error set, and then
    // the folder is as it was.
    bool replace(int folderFd, std::string& temporary, const std::string& target);

    bool isKept() const { return !m_asideName.empty(); }

    // The replace is done: removes the kept file, while its temporary name still names it.
    void drop();

    // Puts the kept file back under the target's name, over what replaced it.
    bool putBack();

private:
    bool exchange(std::string& temporary);
    bool linkAside(std::string& temporary);
    bool renameAside(std::string& temporary);

    int m_folderFd = -1;
    std::string m_targetName;
    std::string m_asideName;
    struct stat m_kept {};
    UniqueFd m_holder;
};

} // namespace platform::posix
