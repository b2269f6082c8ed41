// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/crash/catalogue_scene.h"
#include "tests/crash/child_process.h"
#include "tests/fixtures/temp_tree.h"
#include "tests/platform/file_test_support.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using crash_test::CatalogueScene;
using crash_test::ChildOutcome;

struct JobForm {
    const char* name;
    bool bCopy;
    bool bLimited;   // the copy code meets a file system like FAT or exFAT
    bool bOverwrite; // with an older file at every other target
};

void PrintTo(const JobForm& form, std::ostream* out) {
    *out << form.name;
}

// The moves go from the temp folder to /dev/shm, another file system, so that they copy,
// flush and delete rather than rename.
constexpr JobForm kJobForms[] = {
    {"Copy", true, false, false},
    {"CopyOnLimitedFileSystem", true, true, false},
    {"MoveAcross", false, false, false},
    {"MoveAcrossOnLimitedFileSystem", false, true, false},
    {"MoveAcrossOverOlderFiles", false, false, true},
    {"MoveAcrossOverOlderFilesOnLimitedFileSystem", false, true, true},
};

constexpr int kKillsPerForm = 6;
constexpr std::uint64_t kDefaultSeed = 20130504;
// How long the job may run on after the report it is killed at.
constexpr int kMostSpinMicroseconds = 400;
constexpr std::size_t kCopyBlockBytes = std::size_t{1} << 20;

// The seed fixes where each kill is aimed; where it lands also depends on the machine's timing,
// so a replay aims the same kills rather than repeating them exactly.
std::uint64_t CrashSeed() {
    const char* text = std::getenv("VELLUMTIDE_CRASH_SEED");
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 0) : kDefaultSeed;
}

// Each form draws its own numbers from the seed, so that one form can be replayed alone.
std::mt19937_64 RandomFor(std::uint64_t seed, std::string_view formName) {
    std::vector<std::uint32_t> material = {static_cast<std::uint32_t>(seed),
                                           static_cast<std::uint32_t>(seed >> 32)};
    material.insert(material.end(), formName.begin(), formName.end());
    std::seed_seq sequence(material.begin(), material.end());
    return std::mt19937_64(sequence);
}

// The lines a whole job prints: start, a progress report per block, and done for each photo,
// then the finish. The copy's block size is assumed; it decides only how the kills spread.
int LineCountOfWholeJob(const CatalogueScene& scene) {
    int lines = 1;
    for (const crash_test::Photo& photo : scene.Photos()) {
        const std::size_t size = photo.version.content.size();
        lines += 2 + static_cast<int>(
                         std::max<std::size_t>(1, (size + kCopyBlockBytes - 1) / kCopyBlockBytes));
    }
    return lines;
}

std::vector<std::string> JobArguments(const JobForm& form, const std::filesystem::path& source,
                                      const std::filesystem::path& output,
                                      const std::vector<std::string>& entries) {
    std::vector<std::string> arguments = {source.string(), output.string(),
                                          form.bCopy ? "copy" : "move", form.bOverwrite ? "1" : "0",
                                          form.bLimited ? "1" : "0"};
    arguments.insert(arguments.end(), entries.begin(), entries.end());
    return arguments;
}

std::string Listed(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& problem : problems)
        text += "\n  " + problem;
    return text;
}

class KilledJob : public testing::TestWithParam<JobForm> {};

TEST_P(KilledJob, LosesNothingAndALaterJobFinishesTheCatalogue) {
    const JobForm& form = GetParam();
    const std::uint64_t seed = CrashSeed();
    std::cout << "crash seed " << seed << " (set VELLUMTIDE_CRASH_SEED to replay)" << std::endl;
    std::mt19937_64 random = RandomFor(seed, form.name);
    int kills = 0;
    for (int round = 1; round <= kKillsPerForm; ++round) {
        fixtures::TempTree tree;
        const platform_test::OtherFileSystemFolder otherFileSystem(tree.Root());
        if (!form.bCopy && !otherFileSystem.Available())
            GTEST_SKIP() << "no second file system at /dev/shm";
        const std::filesystem::path source = tree.Path("src");
        const std::filesystem::path output =
            form.bCopy ? tree.Path("out") : otherFileSystem.Root() / "out";
        CatalogueScene scene(source, output);
        scene.Create(form.bOverwrite);
        const std::vector<std::string> arguments =
            JobArguments(form, source, output, scene.Entries());

        // Not after the last done report, which only the finish follows.
        const int killAtLine =
            std::uniform_int_distribution<int>(1, LineCountOfWholeJob(scene) - 2)(random);
        const int spinMicroseconds =
            std::uniform_int_distribution<int>(0, kMostSpinMicroseconds)(random);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round) +
                     ": killed at line " + std::to_string(killAtLine) + " after " +
                     std::to_string(spinMicroseconds) + " us");

        const ChildOutcome killed =
            crash_test::RunChild(VELLUMTIDE_CRASH_JOB_CHILD, arguments,
                                 {killAtLine, std::chrono::microseconds(spinMicroseconds)});
        ASSERT_TRUE(killed.started) << VELLUMTIDE_CRASH_JOB_CHILD;
        if (killed.killed)
            ++kills;
        else
            EXPECT_EQ(killed.exitCode, 0) << "ended on its own with an error (see its output)";
        EXPECT_EQ(Listed(scene.LostOrChangedFiles(form.bCopy)), "") << "after the kill";
        EXPECT_EQ(Listed(scene.PartialOrStrayFiles(true)), "") << "after the kill";

        const ChildOutcome later = crash_test::RunChild(VELLUMTIDE_CRASH_JOB_CHILD, arguments);
        ASSERT_TRUE(later.finished) << "the later job did not finish";
        ASSERT_EQ(later.exitCode, 0) << "the later job ended with an error (see its output)";
        EXPECT_EQ(Listed(scene.LostOrChangedFiles(form.bCopy)), "") << "after the later job";
        EXPECT_EQ(Listed(scene.PartialOrStrayFiles(false)), "") << "after the later job";
        EXPECT_EQ(Listed(scene.UncataloguedPhotos()), "") << "after the later job";
    }
    std::cout << kills << " of " << kKillsPerForm << " jobs killed before they finished"
              << std::endl;
    EXPECT_GT(kills, 0) << "no job was killed, so nothing was tested";
}

INSTANTIATE_TEST_SUITE_P(JobForms, KilledJob, testing::ValuesIn(kJobForms),
                         [](const testing::TestParamInfo<JobForm>& tested) {
                             return std::string(tested.param.name);
                         });

} // namespace
