// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/crash/catalogue_scene.h"

#include "platform/temp_name.h"
#include "tests/fixtures/temp_tree.h"
#include "tests/platform/file_test_support.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <random>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace crash_test {

namespace {

// Builds a set of generated photos and judges by bytes and modification time what a job has left
// of them on disk. The constructor works out contents, times and targets in memory; Create writes
// them out and records which versions may stand at each target. The check methods compare the disk
// with those records through Holds and return one text per problem, so an empty list means the
// rule held. Create has to run before the checks, since PartialOrStrayFiles would otherwise find
// no target allowed.
struct PlannedPhoto {
    const char* entry;
    std::size_t size;
    int year, month, day, hour, minute;
};

// Sizes that are not whole blocks, so that every copy also ends on a short block.
constexpr PlannedPhoto kPlannedPhotos[] = {
    {"Day1/IMG_0001.JPG", 3'300'017, 2013, 5, 4, 14, 22},
    {"Day1/IMG_0002.JPG", 40'000, 2013, 5, 4, 14, 25},
    {"Day1/NOTES.TXT", 0, 2013, 5, 4, 18, 0},
    {"Day2/CLIP_0003.MP4", 5'600'003, 2013, 5, 5, 9, 10},
    {"Day2/IMG_0004.JPG", 700, 2013, 5, 5, 9, 30},
    {"Day3/IMG_0005.JPG", 2'700'001, 2014, 1, 2, 11, 0},
    {"Day3/IMG_0006.JPG", 12'000, 2014, 1, 2, 11, 5},
};

// 365 days, 31,536,000 seconds, with leap days ignored: it only has to give an older file a time
// clearly different from its photo's.
constexpr std::int64_t kYearSeconds = std::int64_t{365} * 24 * 3600;

// Content of its own for each seed, so that no file can pass for another.
std::string DistinctContent(std::size_t size, std::uint64_t seed) {
    // The standard fixes this generator's output for a given seed, so the same seed gives the same
    // bytes in every run.
    std::mt19937_64 generator(seed);
    std::string content(size, '\0');
    for (std::size_t at = 0; at < size; at += sizeof(std::uint64_t)) {
        const std::uint64_t bits = generator();
        // The last word is cut to what is left: for 700 bytes, 87 words fill 696 and the 88th
        // gives only 4. A size of 0 never enters the loop.
        std::memcpy(content.data() + at, &bits, std::min(sizeof bits, size - at));
    }
    return content;
}

// The rule's "YYYY\YYYYMMDD" below the output folder, then the file's own name.
std::string TargetOf(const PlannedPhoto& planned) {
    char folders[32];
    std::snprintf(folders, sizeof folders, "%04d/%04d%02d%02d", planned.year, planned.year,
                  planned.month, planned.day);
    // Day1/IMG_0001.JPG of 4 May 2013 becomes 2013/20130504/IMG_0001.JPG. The source folder drops
    // out, so two planned photos with the same name and date would share a target; the table must
    // avoid that. The text is also the key PartialOrStrayFiles looks up, so it has to keep the
    // form of a path relative to the output folder.
    return (std::filesystem::path(folders) / std::filesystem::path(planned.entry).filename())
        .string();
}

// Reads in large blocks: the checks read every file of the tree several times per kill.
bool ContentEquals(const std::filesystem::path& path, std::string_view expected) {
    // A symbolic link at the path fails to open and so counts as different, even if it leads to
    // the right bytes.
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::string buffer(std::size_t{1} << 20, '\0');
    bool bEqual = true;
    for (;;) {
        const ssize_t got = read(fd, buffer.data(), buffer.size());
        if (got <= 0) {
            // At the end of the file the contents are equal only if nothing expected is left over,
            // which catches a file cut short. A read error gives false as well.
            bEqual = bEqual && got == 0 && expected.empty();
            break;
        }
        const std::size_t length = static_cast<std::size_t>(got);
        // The length is compared first, so a file longer than expected fails here.
        if (length > expected.size() ||
            expected.substr(0, length) != std::string_view(buffer).substr(0, length)) {
            bEqual = false;
            break;
        }
        // What remains is always the part not yet compared, so a short read does no harm: the next
        // one goes on from there.
        expected.remove_prefix(length);
    }
    close(fd);
    return bEqual;
}

// The cheap checks on type, size and time come first, so that megabytes are read only when those
// agree. The time must match to the nanosecond: a file whose time has a fraction of a second does
// not count as complete.
bool Holds(const std::filesystem::path& path, const FileVersion& version) {
    struct stat status;
    return lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           static_cast<std::size_t>(status.st_size) == version.content.size() &&
           status.st_mtim.tv_sec == version.modifiedAt && status.st_mtim.tv_nsec == 0 &&
           ContentEquals(path, version.content);
}

void Write(const std::filesystem::path& path, const FileVersion& version) {
    std::filesystem::create_directories(path.parent_path());
    platform_test::WriteFile(path, version.content);
    // The first entry is the access time, the second the modification time. They are set after the
    // content, because writing would move the modification time to now.
    const timespec times[2] = {{static_cast<time_t>(version.modifiedAt), 0},
                               {static_cast<time_t>(version.modifiedAt), 0}};
    EXPECT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
    // Reading the file back at once shows a bad setup here, before it can be taken for damage done
    // by the job.
    EXPECT_TRUE(Holds(path, version)) << "not written: " << path;
}

// Uses lstat like Holds, so a link is described as itself and not as the file it points to.
std::string Describe(const std::filesystem::path& path) {
    struct stat status;
    if (lstat(path.c_str(), &status) != 0)
        return "(gone)";
    if (!S_ISREG(status.st_mode))
        return "(not a regular file)";
    return "(" + std::to_string(status.st_size) + " bytes, modified " +
           std::to_string(status.st_mtim.tv_sec) + "." + std::to_string(status.st_mtim.tv_nsec) +
           ")";
}

} // namespace

CatalogueScene::CatalogueScene(std::filesystem::path sourceRoot, std::filesystem::path outputFolder)
    : m_sourceRoot(std::move(sourceRoot)), m_outputFolder(std::move(outputFolder)) {
    // The seven photos take the seeds 1 to 7, in table order. No file is written yet.
    std::uint64_t seed = 1;
    for (const PlannedPhoto& planned : kPlannedPhotos) {
        const std::int64_t modifiedAt = fixtures::LocalTime(
            planned.year, planned.month, planned.day, planned.hour, planned.minute);
        m_photos.push_back({planned.entry,
                            TargetOf(planned),
                            {DistinctContent(planned.size, seed++), modifiedAt}});
    }
}

void CatalogueScene::Create(bool bOlderTargets) {
    // A second call starts its records afresh, but files already on disk are not removed, only
    // written over where the names match.
    m_allowedAtTarget.clear();
    m_targetsWithOlderFiles.clear();
    for (std::size_t i = 0; i < m_photos.size(); ++i) {
        const Photo& photo = m_photos[i];
        Write(m_sourceRoot / photo.entry, photo.version);
        m_allowedAtTarget[photo.target].push_back(photo.version);
        // Indexes 0, 2, 4 and 6, so an overwriting job meets both occupied and free targets.
        if (bOlderTargets && i % 2 == 0) {
            // Half the size plus one differs from each planned size: 700 bytes give 351, and the
            // empty NOTES.TXT gives 1. Seeds from 1000 up stay clear of those used for the photos.
            FileVersion older{DistinctContent(photo.version.content.size() / 2 + 1, 1000 + i),
                              photo.version.modifiedAt - kYearSeconds};
            Write(m_outputFolder / photo.target, older);
            // Both versions are now allowed at this target. The move comes last because Write
            // still needs the content.
            m_allowedAtTarget[photo.target].push_back(std::move(older));
            m_targetsWithOlderFiles.push_back(photo.target);
        }
    }
}

std::vector<std::string> CatalogueScene::Entries() const {
    std::vector<std::string> entries;
    for (const Photo& photo : m_photos)
        entries.push_back(photo.entry);
    return entries;
}

std::vector<std::string> CatalogueScene::LostOrChangedFiles(bool bCopy) const {
    std::vector<std::string> problems;
    for (const Photo& photo : m_photos) {
        const std::filesystem::path source = m_sourceRoot / photo.entry;
        const bool bAtSource = Holds(source, photo.version);
        std::error_code ignored;
        // The link itself is looked at, so even a dangling link at the source counts as changed
        // rather than gone. A source that is really gone is a problem in a copy; in a move it is
        // accepted as long as the complete photo stands at its target.
        if (!bAtSource && std::filesystem::exists(std::filesystem::symlink_status(source, ignored)))
            problems.push_back("source " + photo.entry + " changed " + Describe(source));
        else if (!bAtSource && bCopy)
            problems.push_back("source " + photo.entry + " gone in a copy");
        else if (!bAtSource && !Holds(m_outputFolder / photo.target, photo.version))
            problems.push_back(photo.entry + " complete nowhere: at the target " + photo.target +
                               " " + Describe(m_outputFolder / photo.target));
    }
    // The loop above does not look at the target while the source is intact, so a job that removed
    // the older file and then died before putting the photo in place is caught only here.
    for (const std::string& target : m_targetsWithOlderFiles) {
        const std::filesystem::path path = m_outputFolder / target;
        // Create enters every target of this list in the map too, so at() finds it.
        const std::vector<FileVersion>& allowed = m_allowedAtTarget.at(target);
        if (std::none_of(allowed.begin(), allowed.end(),
                         [&path](const FileVersion& version) { return Holds(path, version); }))
            problems.push_back("older file at " + target + " gone without its replacement " +
                               Describe(path));
    }
    return problems;
}

std::vector<std::string> CatalogueScene::PartialOrStrayFiles(bool bTemporariesAllowed) const {
    std::vector<std::string> problems;
    std::error_code error;
    // If the output folder does not exist, the iterator starts at its end with an error set, and
    // the loop is skipped. Stepping with an error code keeps a failure in mid-walk from throwing;
    // it ends the loop and is looked at below.
    for (auto it = std::filesystem::recursive_directory_iterator(m_outputFolder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        std::error_code statusError;
        // Folders are walked into but not judged, so an empty date folder is no problem. A link to
        // a folder is not followed and goes on to the checks below, where it fails.
        if (it->symlink_status(statusError).type() == std::filesystem::file_type::directory)
            continue;
        const std::string name = it->path().filename().string();
        const std::string relative = it->path().lexically_relative(m_outputFolder).string();
        // Tested before the lookup, as a temporary name is not among the allowed targets and would
        // be reported as a stray file.
        if (platform::IsTemporaryName(name)) {
            if (!bTemporariesAllowed)
                problems.push_back("temporary left behind: " + relative + " " +
                                   Describe(it->path()));
            continue;
        }
        const auto allowed = m_allowedAtTarget.find(relative);
        if (allowed == m_allowedAtTarget.end() ||
            std::none_of(allowed->second.begin(), allowed->second.end(),
                         [&it](const FileVersion& version) { return Holds(it->path(), version); }))
            problems.push_back("partial or stray file under a final name: " + relative + " " +
                               Describe(it->path()));
    }
    // A missing folder is fine, since a job may be killed before it creates anything. Any other
    // error means that files went unchecked, so it must not pass as an empty list.
    if (error && error != std::errc::no_such_file_or_directory)
        problems.push_back("output tree not listed: " + error.message());
    return problems;
}

std::vector<std::string> CatalogueScene::UncataloguedPhotos() const {
    std::vector<std::string> problems;
    for (const Photo& photo : m_photos) {
        // Only the photo's own version will do here: an older file still at the target, which
        // PartialOrStrayFiles accepts, is a problem.
        if (!Holds(m_outputFolder / photo.target, photo.version))
            problems.push_back(photo.entry + " not complete at its target " + photo.target + " " +
                               Describe(m_outputFolder / photo.target));
    }
    return problems;
}

} // namespace crash_test
