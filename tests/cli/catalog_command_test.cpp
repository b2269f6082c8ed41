// The command-line program as a script meets it: its arguments, exit status, standard output
// and error, and the files on disk afterwards.

#include "engine/date_taken.h"
#include "platform/text_convert.h"
#include "tests/cli/catalog_process.h"
#include "tests/fixtures/media_files.h"
#include "tests/fixtures/temp_tree.h"

#include <csignal>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

using cli_test::CatalogOutcome;
using cli_test::RunCatalog;

const std::int64_t kMay4th2013 = fixtures::LocalTime(2013, 5, 4);
const std::int64_t kJanuary17th2014 = fixtures::LocalTime(2014, 1, 17);

// Two days of a card: the run from Day1/IMG_0001.JPG is these four, in this order, and
// notes.txt is outside the mask.
void AddCard(const fixtures::TempTree& tree) {
    tree.addFile("card/Day1/IMG_0001.JPG", "one", kMay4th2013);
    tree.addFile("card/Day1/IMG_0002.JPG", "two", kMay4th2013);
    tree.addFile("card/Day2/clip.MOV", "clip", kJanuary17th2014);
    tree.addFile("card/Day2/IMG_0003.JPG", "three", kJanuary17th2014);
    tree.addFile("card/Day2/notes.txt", "notes", kJanuary17th2014);
}

// {card} and {out} in an argument stand for those folders of the tree.
std::vector<std::string> Arguments(const fixtures::TempTree& tree,
                                   const std::vector<std::string>& pattern) {
    std::vector<std::string> arguments;
    for (std::string argument : pattern) {
        for (const auto& [name, folder] : {std::pair{"{card}", "card"}, {"{out}", "out"}}) {
            if (const std::size_t at = argument.find(name); at != std::string::npos)
                argument.replace(at, std::string(name).size(), tree.path(folder).string());
        }
        arguments.push_back(argument);
    }
    return arguments;
}

struct FileOnDisk {
    std::string path;
    std::string content; // empty: must not exist
};

struct CommandCase {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<FileOnDisk> before; // put in place before the run
    int status;
    std::vector<std::string> outLines;
    std::string errText;
    std::vector<FileOnDisk> after;
};

const char* const kFirst = "--first={card}/Day1/IMG_0001.JPG";
const char* const kOut = "--output={out}";
const char* const kDone2013 = "-> 2013/20130504";
const char* const kDone2014 = "-> 2014/20140117";

std::string Row(const char* entry, const char* text) {
    return std::string(entry) + '\t' + text;
}

const std::vector<FileOnDisk> kNothingWritten = {{"out", ""}, {"card/Day1/IMG_0001.JPG", "one"}};

const CommandCase kCommandCases[] = {
    {"CopiesTheRunIntoDateFolders",
     {kFirst, kOut},
     {},
     0,
     {Row("Day1/IMG_0001.JPG", kDone2013), Row("Day1/IMG_0002.JPG", kDone2013),
      Row("Day2/clip.MOV", kDone2014), Row("Day2/IMG_0003.JPG", kDone2014),
      "4 files copied, 0 skipped"},
     "",
     {{"out/2013/20130504/IMG_0001.JPG", "one"},
      {"out/2013/20130504/IMG_0002.JPG", "two"},
      {"out/2014/20140117/clip.MOV", "clip"},
      {"out/2014/20140117/IMG_0003.JPG", "three"},
      {"out/2014/20140117/notes.txt", ""},
      {"card/Day1/IMG_0001.JPG", "one"}}},
    {"MovesUpToTheLastFile",
     {kFirst, "--last={card}/Day1/IMG_0002.JPG", kOut, "--move"},
     {},
     0,
     {Row("Day1/IMG_0001.JPG", kDone2013), Row("Day1/IMG_0002.JPG", kDone2013),
      "2 files moved, 0 skipped"},
     "",
     {{"out/2013/20130504/IMG_0002.JPG", "two"},
      {"card/Day1/IMG_0002.JPG", ""},
      {"card/Day2/clip.MOV", "clip"},
      {"out/2014", ""}}},
    {"TheMaskAndTheRuleChooseFilesAndFolders",
     {kFirst, kOut, "--mask=*.MOV,*.txt", "--rule=YY\\MM-DD"},
     {},
     0,
     {Row("Day2/clip.MOV", "-> 14/01-17"), Row("Day2/notes.txt", "-> 14/01-17"),
      "2 files copied, 0 skipped"},
     "",
     {{"out/14/01-17/notes.txt", "notes"}, {"out/14/01-17/IMG_0003.JPG", ""}}},
    {"AnExistingTargetIsSkippedAndKept",
     {kFirst, "--last={card}/Day1/IMG_0002.JPG", kOut},
     {{"out/2013/20130504/IMG_0001.JPG", "earlier"}},
     1,
     {Row("Day1/IMG_0001.JPG", "Copy Error: (17) File exists"), Row("Day1/IMG_0002.JPG", kDone2013),
      "1 files copied, 1 skipped"},
     "",
     {{"out/2013/20130504/IMG_0001.JPG", "earlier"}, {"out/2013/20130504/IMG_0002.JPG", "two"}}},
    {"OverwriteReplacesAnExistingTarget",
     {kFirst, "--last={card}/Day1/IMG_0001.JPG", kOut, "--overwrite"},
     {{"out/2013/20130504/IMG_0001.JPG", "earlier"}},
     0,
     {Row("Day1/IMG_0001.JPG", kDone2013), "1 files copied, 0 skipped"},
     "",
     {{"out/2013/20130504/IMG_0001.JPG", "one"}}},
    {"ADryRunTellsWhereAndTouchesNothing",
     {kFirst, kOut, "--move", "--dry-run"},
     {},
     0,
     {Row("Day1/IMG_0001.JPG", kDone2013), Row("Day1/IMG_0002.JPG", kDone2013),
      Row("Day2/clip.MOV", kDone2014), Row("Day2/IMG_0003.JPG", kDone2014), "4 files to move"},
     "",
     kNothingWritten},
    {"AnEmptyRunSucceeds",
     {kFirst, kOut, "--mask=*.png"},
     {},
     0,
     {"0 files copied, 0 skipped"},
     "",
     kNothingWritten},
    {"NoFirstFile", {kOut}, {}, 2, {}, "Please specify the first file\n", kNothingWritten},
    {"AnEmptyFirstFileBeforeAMissingOutput",
     {"--first", ""},
     {},
     2,
     {},
     "Please specify the first file\n",
     kNothingWritten},
    {"NoOutputFolder", {kFirst}, {}, 2, {}, "Please specify the output folder\n", kNothingWritten},
    {"AnEmptyRule",
     {kFirst, kOut, "--rule", ""},
     {},
     2,
     {},
     "Please specify the catalogue rule.\nUse YY, YYYY, MM, DD for date components\n",
     kNothingWritten},
    {"InvalidRuleCharactersBeforeARelativeOutput",
     {kFirst, "--output=out", "--rule=YYYY|MM"},
     {},
     2,
     {},
     "Please remove invalid characters /:*?\"<>| from the catalogue rule\n",
     kNothingWritten},
    {"ARelativeOutputFolder",
     {kFirst, "--output=out", "--dry-run"},
     {},
     2,
     {},
     "Please specify the output folder as a full path\n",
     kNothingWritten},
};

// What stands at the path, empty when nothing does.
std::string ContentOf(const fixtures::TempTree& tree, const std::string& path) {
    return tree.exists(path) ? tree.read(path) : std::string();
}

CatalogOutcome RunOn(const fixtures::TempTree& tree, const std::vector<std::string>& arguments,
                     bool bErrorOnTerminal = false,
                     std::function<void(const CatalogOutcome&, pid_t)> onOutput = {}) {
    return RunCatalog({Arguments(tree, arguments), bErrorOnTerminal, std::move(onOutput)});
}

class CommandTest : public testing::TestWithParam<CommandCase> {};

TEST_P(CommandTest, StatusLinesAndFilesAreAsAScriptExpects) {
    const CommandCase& c = GetParam();
    fixtures::TempTree tree;
    AddCard(tree);
    for (const FileOnDisk& file : c.before)
        tree.addFile(file.path, file.content, kMay4th2013);

    const CatalogOutcome outcome = RunOn(tree, c.arguments);

    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.outLines, c.outLines);
    // Without a terminal nothing else goes to standard error: no progress line.
    EXPECT_EQ(outcome.errText, c.errText);
    for (const FileOnDisk& file : c.after)
        EXPECT_EQ(ContentOf(tree, file.path), file.content) << file.path;
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandTest, testing::ValuesIn(kCommandCases),
                         [](const testing::TestParamInfo<CommandCase>& tested) {
                             return std::string(tested.param.name);
                         });

// What the parser cannot read gets the usage and status 2, and nothing is touched.
TEST(CommandUsageTest, ArgumentsThatCannotBeReadGetTheUsage) {
    const std::vector<std::vector<std::string>> cases = {
        {kFirst, kOut, "--bogus"}, {kOut, "--first"}, {kFirst, kOut, "stray"}, {"-x"}};
    for (const std::vector<std::string>& arguments : cases) {
        fixtures::TempTree tree;
        AddCard(tree);
        const CatalogOutcome outcome = RunOn(tree, arguments);
        EXPECT_EQ(outcome.status, 2) << arguments.back();
        EXPECT_TRUE(outcome.outLines.empty()) << arguments.back();
        EXPECT_NE(outcome.errText.find("usage: vellumtide-catalog --first FILE"), std::string::npos)
            << outcome.errText;
        EXPECT_FALSE(tree.exists("out")) << arguments.back();
    }
}

// A photo with a date taken goes by it, one without by its file time, and says so; the dry
// run reads as the job's rows do. Where the build reads no dates, the option is refused.
TEST(CommandDateTakenTest, ByDateTakenWithTheFileTimeWhereAFileHoldsNone) {
    for (const bool bDryRun : {false, true}) {
        fixtures::TempTree tree;
        tree.addFile("card/Day1/IMG_0001.JPG",
                     fixtures::JpegWithDateTimeOriginal("2012:03:04 10:00:00"), kMay4th2013);
        tree.addFile("card/Day1/IMG_0002.JPG", "no metadata", kMay4th2013);
        std::vector<std::string> arguments = {kFirst, kOut, "--date-taken"};
        if (bDryRun)
            arguments.emplace_back("--dry-run");

        const CatalogOutcome outcome = RunOn(tree, arguments);

        if (!IsDateTakenAvailable()) {
            EXPECT_EQ(outcome.status, 2);
            EXPECT_EQ(outcome.errText, platform::ToUtf8(DateTakenUnavailableReason()) + "\n");
            EXPECT_FALSE(tree.exists("out"));
            continue;
        }
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(
            outcome.outLines,
            (std::vector<std::string>{Row("Day1/IMG_0001.JPG", "-> 2012/20120304"),
                                      Row("Day1/IMG_0002.JPG", "-> 2013/20130504 (file time)"),
                                      bDryRun ? "2 files to copy" : "2 files copied, 0 skipped"}));
        EXPECT_EQ(tree.exists("out/2012/20120304/IMG_0001.JPG"), !bDryRun);
        EXPECT_EQ(tree.exists("out/2013/20130504/IMG_0002.JPG"), !bDryRun);
    }
}

// A run holds regular files in real folders only: a link to the photo already at a file's
// target, a relative link, a pipe and a link to a folder elsewhere are neither listed nor
// touched, by a dry run or a job.
struct ModeCase {
    const char* name;
    std::vector<std::string> options;
    bool bDryRun;
    bool bMove;
};

void PrintTo(const ModeCase& c, std::ostream* out) {
    *out << c.name;
}

class CommandNotRegularTest : public testing::TestWithParam<ModeCase> {};

TEST_P(CommandNotRegularTest, LinksPipesAndLinkedFoldersStayOutOfTheRun) {
    const ModeCase& c = GetParam();
    fixtures::TempTree tree;
    tree.addFile("card/Day1/IMG_0001.JPG", "one", kMay4th2013);
    tree.addFile("card/Day1/PHOTO.JPG", "beside", kMay4th2013);
    tree.addFile("card/Day3/IMG_0003.JPG", "three", kMay4th2013);
    tree.addFile("out/2013/20130504/LINKED.JPG", "photo", kMay4th2013);
    tree.addFile("elsewhere/IMG_0009.JPG", "outside", kMay4th2013);
    std::filesystem::create_symlink(tree.path("out/2013/20130504/LINKED.JPG"),
                                    tree.path("card/Day1/LINKED.JPG"));
    std::filesystem::create_symlink("PHOTO.JPG", tree.path("card/Day1/RELATIVE.JPG"));
    ASSERT_EQ(mkfifo(tree.path("card/Day1/x.JPG").c_str(), 0600), 0);
    std::filesystem::create_directory_symlink(tree.path("elsewhere"), tree.path("card/Day2"));
    std::vector<std::string> arguments = {kFirst, kOut};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());

    const CatalogOutcome outcome = RunOn(tree, arguments);

    EXPECT_EQ(outcome.status, 0);
    const char* const summary =
        c.bDryRun ? (c.bMove ? "3 files to move" : "3 files to copy")
                  : (c.bMove ? "3 files moved, 0 skipped" : "3 files copied, 0 skipped");
    EXPECT_EQ(outcome.outLines,
              (std::vector<std::string>{Row("Day1/IMG_0001.JPG", kDone2013),
                                        Row("Day1/PHOTO.JPG", kDone2013),
                                        Row("Day3/IMG_0003.JPG", kDone2013), summary}));
    EXPECT_EQ(tree.read("out/2013/20130504/LINKED.JPG"), "photo");
    EXPECT_EQ(tree.read("elsewhere/IMG_0009.JPG"), "outside");
    for (const char* link : {"card/Day1/LINKED.JPG", "card/Day1/RELATIVE.JPG", "card/Day2"})
        EXPECT_TRUE(std::filesystem::is_symlink(tree.path(link))) << link;
    EXPECT_TRUE(std::filesystem::is_fifo(tree.path("card/Day1/x.JPG")));
    for (const char* name : {"RELATIVE.JPG", "x.JPG", "IMG_0009.JPG"})
        EXPECT_FALSE(tree.exists(std::string("out/2013/20130504/") + name)) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, CommandNotRegularTest,
    testing::Values(ModeCase{"DryRun", {"--dry-run"}, true, false},
                    ModeCase{"MoveDryRun", {"--move", "--dry-run"}, true, true},
                    ModeCase{"Copy", {}, false, false},
                    ModeCase{"CopyOverwrite", {"--overwrite"}, false, false},
                    ModeCase{"Move", {"--move"}, false, true},
                    ModeCase{"MoveOverwrite", {"--move", "--overwrite"}, false, true}),
    [](const testing::TestParamInfo<ModeCase>& tested) { return std::string(tested.param.name); });

// On a terminal, and not quiet: a progress line, cleared away at the end.
TEST(CommandTerminalTest, AProgressLineShowsOnATerminalUnlessQuiet) {
    for (const bool bQuiet : {false, true}) {
        fixtures::TempTree tree;
        AddCard(tree);
        std::vector<std::string> arguments = {kFirst, kOut};
        if (bQuiet)
            arguments.emplace_back("--quiet");
        const CatalogOutcome outcome = RunOn(tree, arguments, true);
        EXPECT_EQ(outcome.status, 0);
        ASSERT_FALSE(outcome.outLines.empty());
        EXPECT_EQ(outcome.outLines.back(), "4 files copied, 0 skipped");
        if (bQuiet) {
            EXPECT_EQ(outcome.errText, "");
            continue;
        }
        EXPECT_NE(outcome.errText.find("file 1 of 4, "), std::string::npos) << outcome.errText;
        EXPECT_NE(outcome.errText.find("file 4 of 4, "), std::string::npos) << outcome.errText;
        // The last thing drawn is the clearing: blanks over the line, the cursor back at its start.
        ASSERT_FALSE(outcome.errText.empty());
        EXPECT_EQ(outcome.errText.back(), '\r');
        EXPECT_EQ(outcome.errText.find_first_not_of(
                      ' ', outcome.errText.rfind('\r', outcome.errText.size() - 2) + 1),
                  outcome.errText.size() - 1);
    }
}

// Ctrl+C in the middle of a large file: that file is cancelled and leaves nothing behind, the
// files before it stay done, the ones after it are not begun, and the status says stopped.
TEST(CommandStopTest, AnInterruptCancelsTheFileBeingCopiedAndEndsWith130) {
    fixtures::TempTree tree;
    tree.addFile("card/Day1/IMG_0001.JPG", "one", kMay4th2013);
    // Large enough that its copy is still running when the signal arrives.
    tree.addFile("card/Day1/IMG_0002.MOV", std::uintmax_t{768} << 20, kMay4th2013);
    tree.addFile("card/Day1/IMG_0003.JPG", "three", kMay4th2013);

    // The progress line names the large file once the job is past the stop check before it,
    // so the signal finds its copy under way.
    bool bSignalled = false;
    const CatalogOutcome outcome =
        RunOn(tree, {kFirst, kOut}, true, [&](const CatalogOutcome& soFar, pid_t program) {
            if (!bSignalled && soFar.errText.find("file 2 of 3") != std::string::npos)
                bSignalled = kill(program, SIGINT) == 0;
        });

    ASSERT_TRUE(bSignalled) << outcome.errText;
    EXPECT_EQ(outcome.status, 130);
    EXPECT_EQ(
        outcome.outLines,
        (std::vector<std::string>{Row("Day1/IMG_0001.JPG", kDone2013),
                                  Row("Day1/IMG_0002.MOV", "Copy Error: (125) Operation canceled"),
                                  "1 files copied, 1 skipped"}));
    EXPECT_EQ(outcome.errText.find("file 3 of 3"), std::string::npos);
    std::vector<std::string> placed;
    for (const auto& file : std::filesystem::directory_iterator(tree.path("out/2013/20130504")))
        placed.push_back(file.path().filename().string());
    EXPECT_EQ(placed, std::vector<std::string>{"IMG_0001.JPG"});
    EXPECT_TRUE(tree.exists("card/Day1/IMG_0002.MOV"));
}

} // namespace
