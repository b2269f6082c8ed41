// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/run_checks.h"

#include "platform/compare_strings.h"
#include "platform/file_ops.h"
#include "platform/path_text.h"

namespace {

// The folder above the file's own, whose subfolders the run is taken from; empty when the path
// names no such folder (a bare file name, a file in a root folder).
std::u16string SourceRootOf(std::u16string_view path) {
    if (platform::FinalComponent(path).size() == path.size())
        return {};
    const std::u16string folder = platform::StripFinalComponent(path);
    if (platform::FinalComponent(folder).size() == folder.size())
        return {};
    return platform::StripFinalComponent(folder);
}

std::u16string Message(std::u16string_view text, std::u16string_view path) {
    std::u16string message(text);
    message.append(u": ");
    message.append(path);
    return message;
}

} // namespace

std::optional<std::u16string> CheckRunFiles(std::u16string_view firstFile,
                                            std::u16string_view lastFile) {
    if (platform::IsFolder(firstFile))
        return Message(u"The first file is a folder", firstFile);
    const std::u16string sourceRoot = SourceRootOf(firstFile);
    if (sourceRoot.empty())
        return Message(u"The first file names no parent folder to take the run from", firstFile);
    // A first file that is not there still marks where the run begins, but only among the files
    // of a folder that is, and that the run's listing takes.
    const std::u16string folder = platform::StripFinalComponent(firstFile);
    if (platform::IsFolder(folder) && !platform::IsRealFolder(folder))
        return Message(u"The first file's folder is a link, which a run does not follow", folder);
    if (!platform::IsRealFolder(folder))
        return Message(u"The first file's folder does not exist", folder);
    if (!lastFile.empty() && CompareStringsNoCase(SourceRootOf(lastFile), sourceRoot) != 0) {
        std::u16string outside = u"The last file is outside the run, which is taken from the "
                                 u"subfolders of ";
        outside.append(sourceRoot);
        return Message(outside, lastFile);
    }
    return std::nullopt;
}
