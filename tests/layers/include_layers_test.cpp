// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the include lines of every source file of the program's layers and fails on each one
// that names a header of a layer above the file's own, so that dependencies point one way.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The layers from the bottom up: a file may include the headers of its own layer and of the
// layers before it here. The command-line program stands beside the window's layers, on the
// three without a window, and nothing stands on it.
constexpr std::string_view kLayerOrder[] = {
    "platform", "engine", "settings", "res", "ui/resize", "ui", "ui/main_window", "app",
};
constexpr std::string_view kCommandLine = "cli";
constexpr std::string_view kCommandLineUses[] = {"platform", "engine", "settings"};

// A system's own form of the platform layer is for the platform layer alone.
constexpr std::string_view kSystemForms[] = {"platform/posix/", "platform/win32/"};

// The folders whose files are checked; tests/ and bench/ may include anything.
constexpr std::string_view kCheckedFolders[] = {"platform", "engine", "settings", "res",
                                                "ui",       "app",    "cli"};

constexpr std::string_view kExceptionsFile = "tests/layers/known_layer_exceptions.txt";

fs::path SourceRoot() {
    return fs::path(VELLUMTIDE_SOURCE_DIR);
}

// The layer of a path from the source root: the longest layer folder that holds it.
std::optional<std::string_view> LayerOf(std::string_view path) {
    std::optional<std::string_view> layer;
    auto consider = [&](std::string_view folder) {
        const bool holds =
            path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/';
        if (holds && (!layer || folder.size() > layer->size()))
            layer = folder;
    };
    for (const std::string_view folder : kLayerOrder)
        consider(folder);
    consider(kCommandLine);
    return layer;
}

bool MayUse(std::string_view user, std::string_view used) {
    if (user == used)
        return true;
    if (user == kCommandLine)
        return std::ranges::find(kCommandLineUses, used) != std::end(kCommandLineUses);
    if (used == kCommandLine)
        return false;
    const auto userLevel = std::ranges::find(kLayerOrder, user);
    const auto usedLevel = std::ranges::find(kLayerOrder, used);
    return usedLevel < userLevel;
}

// One include line that breaks the table, as the exceptions file names it.
using Arrow = std::pair<std::string, std::string>; // file, included header

struct Finding {
    Arrow arrow;
    std::string where; // file:line
    std::string why;
};

// The header named by a line #include "header", if the line is one.
std::optional<std::string> QuotedInclude(const std::string& line) {
    std::string_view rest = line;
    auto skipBlanks = [&] {
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
            rest.remove_prefix(1);
    };
    skipBlanks();
    if (!rest.starts_with('#'))
        return std::nullopt;
    rest.remove_prefix(1);
    skipBlanks();
    if (!rest.starts_with("include"))
        return std::nullopt;
    rest.remove_prefix(std::string_view("include").size());
    skipBlanks();
    if (!rest.starts_with('"'))
        return std::nullopt;
    rest.remove_prefix(1);
    const std::size_t end = rest.find('"');
    if (end == std::string_view::npos)
        return std::nullopt;
    return std::string(rest.substr(0, end));
}

std::optional<std::string> Fault(std::string_view layer, const std::string& header) {
    for (const std::string_view form : kSystemForms) {
        if (header.starts_with(form) && layer != "platform")
            return "a header of one system's form of the platform layer, outside it";
    }
    const std::optional<std::string_view> used = LayerOf(header);
    if (!used)
        return std::string("a header of no layer (name it from the source root)");
    if (!MayUse(layer, *used))
        return "a header of " + std::string(*used) + ", which " + std::string(layer) +
               " may not use";
    return std::nullopt;
}

struct Scan {
    std::vector<Finding> findings;
    std::set<std::string_view> layersSeen;
    int includeLines = 0;
};

void ScanFile(const fs::path& file, const std::string& relative, Scan& scan) {
    const std::optional<std::string_view> layer = LayerOf(relative);
    ASSERT_TRUE(layer) << relative << " lies in no layer of the table";
    scan.layersSeen.insert(*layer);
    std::ifstream in(file);
    ASSERT_TRUE(in) << "cannot read " << relative;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::optional<std::string> header = QuotedInclude(line);
        if (!header)
            continue;
        ++scan.includeLines;
        if (std::optional<std::string> why = Fault(*layer, *header))
            scan.findings.push_back(
                {{relative, *header}, relative + ":" + std::to_string(number), std::move(*why)});
    }
}

Scan ScanSources() {
    Scan scan;
    const fs::path root = SourceRoot();
    for (const std::string_view folder : kCheckedFolders) {
        std::error_code error;
        fs::recursive_directory_iterator it(root / folder, error), end;
        for (; !error && it != end; it.increment(error)) {
            const fs::path& path = it->path();
            if (!it->is_regular_file(error) ||
                (path.extension() != ".cpp" && path.extension() != ".h"))
                continue;
            ScanFile(path, path.lexically_relative(root).generic_string(), scan);
        }
    }
    std::ranges::sort(scan.findings, {}, &Finding::where);
    return scan;
}

std::set<Arrow> KnownExceptions() {
    std::set<Arrow> known;
    std::ifstream in(SourceRoot() / kExceptionsFile);
    EXPECT_TRUE(in) << "cannot read " << kExceptionsFile;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line.starts_with('#'))
            continue;
        const std::size_t colon = line.find(": ");
        EXPECT_NE(colon, std::string::npos)
            << kExceptionsFile << ": not \"file: header\": " << line;
        if (colon != std::string::npos)
            known.insert({line.substr(0, colon), line.substr(colon + 2)});
    }
    return known;
}

TEST(Layers, NoIncludePointsUpTheTable) {
    const Scan scan = ScanSources();
    // A scan that found nothing would pass whatever the tree holds.
    for (const std::string_view layer : {"platform", "engine", "settings"})
        EXPECT_TRUE(scan.layersSeen.contains(layer)) << "no source file found in " << layer;
    EXPECT_GT(scan.includeLines, 0);

    std::set<Arrow> known = KnownExceptions();
    for (const Finding& finding : scan.findings) {
        if (known.erase(finding.arrow) != 0) {
            std::cout << "known exception: " << finding.where << " includes "
                      << finding.arrow.second << ", " << finding.why << "\n";
            continue;
        }
        ADD_FAILURE() << finding.where << " includes " << finding.arrow.second << ", "
                      << finding.why;
    }
    for (const Arrow& gone : known)
        ADD_FAILURE() << kExceptionsFile << " lists \"" << gone.first << ": " << gone.second
                      << "\", which no longer occurs: remove it";
}

} // namespace
