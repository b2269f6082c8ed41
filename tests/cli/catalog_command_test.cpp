// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line program as a script meets it: its arguments, exit status, standard output
// and error, and the files on disk afterwards.

#include "engine/date_taken.h"
#include "platform/program_version.h"
#include "platform/text_convert.h"
#include "tests/cli/catalog_process.h"
#include "tests/cli/json_line.h"
#include "tests/fixtures/clip_dates.h"
#include "tests/fixtures/media_files.h"
#include "tests/fixtures/temp_tree.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <variant>
#include <vector>

namespace {

using cli_test::CatalogOutcome;
using cli_test::RunCatalog;

const std::int64_t kMay4th2013 = fixtures::LocalTime(2013, 5, 4);
const std::int64_t kJanuary17th2014 = fixtures::LocalTime(2014, 1, 17);

// Two days of a card: the run from Day1/IMG_0001.JPG is these four, in this order, and
// notes.txt is outside the mask.
void AddCard(const fixtures::TempTree& tree) {
    tree.AddFile("card/Day1/IMG_0001.JPG", "one", kMay4th2013);
    tree.AddFile("card/Day1/IMG_0002.JPG", "two", kMay4th2013);
    tree.AddFile("card/Day2/clip.MOV", "clip", kJanuary17th2014);
    tree.AddFile("card/Day2/IMG_0003.JPG", "three", kJanuary17th2014);
    tree.AddFile("card/Day2/notes.txt", "notes", kJanuary17th2014);
}

// {card} and {out} in the text stand for those folders of the tree.
std::string InTree(const fixtures::TempTree& tree, std::string text) {
    for (const auto& [name, folder] : {std::pair{"{card}", "card"}, {"{out}", "out"}}) {
        if (const std::size_t at = text.find(name); at != std::string::npos)
            text.replace(at, std::string(name).size(), tree.Path(folder).string());
    }
    return text;
}

std::vector<std::string> Arguments(const fixtures::TempTree& tree,
                                   const std::vector<std::string>& pattern) {
    std::vector<std::string> arguments;
    arguments.reserve(pattern.size());
    for (const std::string& argument : pattern)
        arguments.push_back(InTree(tree, argument));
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
    std::string errText; // {card} and {out} as in the arguments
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

const char* const kEmptyRuleText =
    "Please specify the catalogue rule.\nUse YY, YYYY, MM, DD for date components\n";

// Files beside the card's day folders, which a run mistaken for one of theirs would take.
const std::vector<FileOnDisk> kBesideTheDays = {{"card/MISC.JPG", "misc"},
                                                {"phone/IMG_9.JPG", "nine"}};
const std::vector<FileOnDisk> kNothingMoved = {{"out", ""},
                                               {"card/Day1/IMG_0001.JPG", "one"},
                                               {"card/Day2/IMG_0003.JPG", "three"},
                                               {"card/MISC.JPG", "misc"},
                                               {"phone/IMG_9.JPG", "nine"}};

const std::vector<std::string> kWholeCardToCopy = {
    Row("Day1/IMG_0001.JPG", kDone2013), Row("Day1/IMG_0002.JPG", kDone2013),
    Row("Day2/clip.MOV", kDone2014), Row("Day2/IMG_0003.JPG", kDone2014), "4 files to copy"};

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
    // A card imported again: what stands there with the same bytes is no failure.
    {"AReimportFindsTheFilesAlreadyThere",
     {kFirst, "--last={card}/Day1/IMG_0002.JPG", kOut},
     {{"out/2013/20130504/IMG_0001.JPG", "one"}, {"out/2013/20130504/IMG_0002.JPG", "two"}},
     0,
     {Row("Day1/IMG_0001.JPG", "-> 2013/20130504 (already there)"),
      Row("Day1/IMG_0002.JPG", "-> 2013/20130504 (already there)"), "0 files copied, 2 skipped"},
     "",
     {{"out/2013/20130504/IMG_0001.JPG", "one"}, {"card/Day1/IMG_0001.JPG", "one"}}},
    {"AMoveOfAReimportEmptiesTheCard",
     {kFirst, "--last={card}/Day1/IMG_0002.JPG", kOut, "--move"},
     {{"out/2013/20130504/IMG_0001.JPG", "one"}},
     0,
     {Row("Day1/IMG_0001.JPG", "-> 2013/20130504 (already there)"),
      Row("Day1/IMG_0002.JPG", kDone2013), "1 files moved, 1 skipped"},
     "",
     {{"out/2013/20130504/IMG_0001.JPG", "one"},
      {"out/2013/20130504/IMG_0002.JPG", "two"},
      {"card/Day1/IMG_0001.JPG", ""},
      {"card/Day1/IMG_0002.JPG", ""}}},
    {"AFailureBesideFilesAlreadyThereStillFails",
     {kFirst, "--last={card}/Day1/IMG_0002.JPG", kOut},
     {{"out/2013/20130504/IMG_0001.JPG", "one"}, {"out/2013/20130504/IMG_0002.JPG", "owt"}},
     1,
     {Row("Day1/IMG_0001.JPG", "-> 2013/20130504 (already there)"),
      Row("Day1/IMG_0002.JPG", "Copy Error: (17) File exists"), "0 files copied, 2 skipped"},
     "",
     {{"out/2013/20130504/IMG_0002.JPG", "owt"}}},
    {"KeepBothKeepsAnotherPhotoOfTheNameBeside",
     {kFirst, "--last={card}/Day1/IMG_0002.JPG", kOut, "--keep-both"},
     {{"out/2013/20130504/IMG_0001.JPG", "earlier"}, {"out/2013/20130504/IMG_0002.JPG", "two"}},
     0,
     {Row("Day1/IMG_0001.JPG", "-> 2013/20130504 as IMG_0001-1.JPG"),
      Row("Day1/IMG_0002.JPG", "-> 2013/20130504 (already there)"), "1 files copied, 1 skipped"},
     "",
     {{"out/2013/20130504/IMG_0001.JPG", "earlier"},
      {"out/2013/20130504/IMG_0001-1.JPG", "one"},
      {"out/2013/20130504/IMG_0002-1.JPG", ""}}},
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
    {"AnEmptyRule", {kFirst, kOut, "--rule", ""}, {}, 2, {}, kEmptyRuleText, kNothingWritten},
    // An empty value written onto its option is that value, never the argument after it.
    {"AnEmptyAttachedRuleBeforeAnOption",
     {kFirst, kOut, "--move", "--rule=", "--dry-run"},
     {},
     2,
     {},
     kEmptyRuleText,
     kNothingWritten},
    {"AnEmptyAttachedFirstFile",
     {"--first=", kOut},
     {},
     2,
     {},
     "Please specify the first file\n",
     kNothingWritten},
    {"AnEmptyAttachedOutputFolder",
     {kFirst, "--output=", "--dry-run"},
     {},
     2,
     {},
     "Please specify the output folder\n",
     kNothingWritten},
    {"AnEmptyAttachedLastFileRunsToTheEnd",
     {kFirst, "--last=", "--dry-run", kOut},
     {},
     0,
     kWholeCardToCopy,
     "",
     kNothingWritten},
    // As in the window, an empty mask is every file.
    {"AnEmptyMaskIsEveryFile",
     {kFirst, kOut, "--mask", "", "--dry-run"},
     {},
     0,
     {Row("Day1/IMG_0001.JPG", kDone2013), Row("Day1/IMG_0002.JPG", kDone2013),
      Row("Day2/clip.MOV", kDone2014), Row("Day2/IMG_0003.JPG", kDone2014),
      Row("Day2/notes.txt", kDone2014), "5 files to copy"},
     "",
     kNothingWritten},
    // The first and last file must name a run: a mistyped path is refused before anything is
    // touched, not taken for a run of the folders beside it.
    {"AFolderAsTheFirstFile",
     {"--first={card}/Day1", kOut, "--move"},
     kBesideTheDays,
     2,
     {},
     "The first file is a folder: {card}/Day1\n",
     kNothingMoved},
    {"AFirstFileInAFolderThatIsNotThere",
     {"--first={card}/Day0/IMG_0001.JPG", kOut, "--move"},
     kBesideTheDays,
     2,
     {},
     "The first file's folder does not exist: {card}/Day0\n",
     kNothingMoved},
    {"AFirstFileWithoutAFolder",
     {"--first=IMG_0001.JPG", kOut, "--move"},
     kBesideTheDays,
     2,
     {},
     "The first file names no parent folder to take the run from: IMG_0001.JPG\n",
     kNothingMoved},
    {"ALastFileOutsideTheRun",
     {kFirst, "--last={out}/Day1/IMG_0002.JPG", kOut, "--move"},
     kBesideTheDays,
     2,
     {},
     "The last file is outside the run, which is taken from the subfolders of {card}: "
     "{out}/Day1/IMG_0002.JPG\n",
     kNothingMoved},
    {"ALastFileWithoutAFolder",
     {kFirst, "--last=IMG_0002.JPG", kOut, "--move"},
     kBesideTheDays,
     2,
     {},
     "The last file is outside the run, which is taken from the subfolders of {card}: "
     "IMG_0002.JPG\n",
     kNothingMoved},
    // A first file that is no longer there still marks where the run begins: the window's next
    // run starts after the last file of the one before, which may be gone.
    {"AFirstFileThatIsNotThereIsAPosition",
     {"--first={card}/Day1/IMG_0000.JPG", kOut, "--dry-run"},
     {},
     0,
     kWholeCardToCopy,
     "",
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

void PrintTo(const CommandCase& c, std::ostream* out) {
    *out << c.name;
}

// Every message on standard error begins with the program's name; after it, the text is the
// window's (the table's, {card} and {out} filled in).
std::string Message(const fixtures::TempTree& tree, const std::string& text) {
    return text.empty() ? text : "vellumtide-catalog: " + InTree(tree, text);
}

// What stands at the path, empty when nothing does.
std::string ContentOf(const fixtures::TempTree& tree, const std::string& path) {
    return tree.Exists(path) ? tree.Read(path) : std::string();
}

CatalogOutcome RunOn(const fixtures::TempTree& tree, const std::vector<std::string>& arguments,
                     bool bErrorOnTerminal = false,
                     std::function<void(const CatalogOutcome&, pid_t)> onOutput = {}) {
    return RunCatalog({.arguments = Arguments(tree, arguments),
                       .bErrorOnTerminal = bErrorOnTerminal,
                       .onOutput = std::move(onOutput)});
}

class CommandTest : public testing::TestWithParam<CommandCase> {};

TEST_P(CommandTest, StatusLinesAndFilesAreAsAScriptExpects) {
    const CommandCase& c = GetParam();
    fixtures::TempTree tree;
    AddCard(tree);
    for (const FileOnDisk& file : c.before)
        tree.AddFile(file.path, file.content, kMay4th2013);

    const CatalogOutcome outcome = RunOn(tree, c.arguments);

    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.outLines, c.outLines);
    // Without a terminal nothing else goes to standard error: no progress line.
    EXPECT_EQ(outcome.errText, Message(tree, c.errText));
    for (const FileOnDisk& file : c.after)
        EXPECT_EQ(ContentOf(tree, file.path), file.content) << file.path;
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandTest, testing::ValuesIn(kCommandCases),
                         [](const testing::TestParamInfo<CommandCase>& tested) {
                             return std::string(tested.param.name);
                         });

// The number before the word in a status line: 4 in "4 files copied", 1 in "1 skipped".
long long CountBefore(const std::string& line, const std::string& word) {
    const std::size_t at = line.find(word);
    if (at == std::string::npos || at == 0)
        return -1;
    const std::size_t start = line.find_last_of(' ', at - 2);
    return std::stoll(line.substr(start == std::string::npos ? 0 : start + 1, at - 1));
}

bool HasArgument(const std::vector<std::string>& arguments, const std::string& argument) {
    return std::find(arguments.begin(), arguments.end(), argument) != arguments.end();
}

const cli_test::JsonValue kNoValue = std::string("(none)");
constexpr std::string_view kAlreadyThereMarker = " (already there)";

const cli_test::JsonValue& Field(const cli_test::JsonObject& object, const std::string& key) {
    const auto found = object.find(key);
    return found == object.end() ? kNoValue : found->second;
}

cli_test::JsonValue Text(std::string text) {
    return cli_test::JsonValue(std::move(text));
}

cli_test::JsonValue Number(long long number) {
    return cli_test::JsonValue(number);
}

// The object a plain line of the table stands for: its entry, its result, the paths they name.
void ExpectFileObject(const fixtures::TempTree& tree, const cli_test::JsonObject& object,
                      std::size_t index, const std::string& row, bool bDryRun, bool bMove) {
    const std::string entry = row.substr(0, row.find('\t'));
    const std::string text = row.substr(row.find('\t') + 1);
    EXPECT_EQ(Field(object, "type"), Text("file"));
    EXPECT_EQ(Field(object, "index"), Number(static_cast<long long>(index)));
    EXPECT_EQ(Field(object, "source"), Text(tree.Path("card/" + entry).string()));
    if (!text.starts_with("-> ")) {
        EXPECT_EQ(Field(object, "outcome"), Text("failed"));
        EXPECT_EQ(Field(object, "error_text"), Text(text));
        const std::size_t open = text.find('(');
        EXPECT_EQ(Field(object, "error_code"), Number(std::stoll(text.substr(open + 1))));
        EXPECT_EQ(Field(object, "bytes"), Number(0));
        return;
    }
    std::string folder = text.substr(3);
    std::string fileName = entry.substr(entry.rfind('/') + 1);
    const bool bAlreadyThere = folder.ends_with(kAlreadyThereMarker);
    if (bAlreadyThere)
        folder.resize(folder.size() - kAlreadyThereMarker.size());
    if (const std::size_t as = folder.find(" as "); as != std::string::npos) {
        fileName = folder.substr(as + 4);
        folder.resize(as);
    }
    const char* const outcome = bAlreadyThere ? "already there"
                                : bDryRun     ? (bMove ? "to move" : "to copy")
                                : bMove       ? "moved"
                                              : "copied";
    EXPECT_EQ(Field(object, "outcome"), Text(outcome));
    const std::filesystem::path target = tree.Path("out/" + folder + "/" + fileName);
    EXPECT_EQ(Field(object, "target"), Text(target.string()));
    const std::filesystem::path sized = bDryRun ? tree.Path("card/" + entry) : target;
    EXPECT_EQ(Field(object, "bytes"),
              Number(static_cast<long long>(std::filesystem::file_size(sized))));
    EXPECT_EQ(object.count("error_code"), 0u);
}

void ExpectEndObject(const cli_test::JsonObject& object, const std::vector<std::string>& lines,
                     int status, bool bDryRun, bool bMove) {
    const std::string& summary = lines.back();
    EXPECT_EQ(Field(object, "type"), Text("end"));
    EXPECT_EQ(Field(object, "operation"), Text(bMove ? "move" : "copy"));
    EXPECT_EQ(Field(object, "dry_run"), cli_test::JsonValue(bDryRun));
    EXPECT_EQ(Field(object, "stopped"), cli_test::JsonValue(false));
    EXPECT_EQ(Field(object, "exit_status"), Number(status));
    if (bDryRun) {
        EXPECT_EQ(Field(object, "files"), Number(CountBefore(summary, "files to")));
        return;
    }
    const long long done = CountBefore(summary, bMove ? "files moved" : "files copied");
    const long long skipped = CountBefore(summary, "skipped");
    const auto alreadyThere = static_cast<long long>(
        std::count_if(lines.begin(), lines.end() - 1,
                      [](const std::string& line) { return line.ends_with(kAlreadyThereMarker); }));
    EXPECT_EQ(Field(object, "done"), Number(done));
    EXPECT_EQ(Field(object, "already_there"), Number(alreadyThere));
    EXPECT_EQ(Field(object, "failed"), Number(skipped - alreadyThere));
    EXPECT_EQ(Field(object, "files"), Number(done + skipped));
}

class CommandJsonTest : public testing::TestWithParam<CommandCase> {};

// With --json every line is one JSON object that says what the plain line says: a file's
// paths, outcome, error and size, then the counts and the exit status. Messages and the files
// on disk are as without it.
TEST_P(CommandJsonTest, EachLineIsAnObjectThatTellsWhatThePlainLineDoes) {
    const CommandCase& c = GetParam();
    fixtures::TempTree tree;
    AddCard(tree);
    for (const FileOnDisk& file : c.before)
        tree.AddFile(file.path, file.content, kMay4th2013);
    std::vector<std::string> arguments = c.arguments;
    arguments.emplace_back("--json");

    const CatalogOutcome outcome = RunOn(tree, arguments);

    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.errText, Message(tree, c.errText));
    for (const FileOnDisk& file : c.after)
        EXPECT_EQ(ContentOf(tree, file.path), file.content) << file.path;
    ASSERT_EQ(outcome.outLines.size(), c.outLines.size());
    const bool bDryRun = HasArgument(arguments, "--dry-run");
    const bool bMove = HasArgument(arguments, "--move");
    for (std::size_t i = 0; i < outcome.outLines.size(); ++i) {
        const std::optional<cli_test::JsonObject> object =
            cli_test::ParseJsonLine(outcome.outLines[i]);
        ASSERT_TRUE(object.has_value()) << outcome.outLines[i];
        if (i + 1 < outcome.outLines.size())
            ExpectFileObject(tree, *object, i, c.outLines[i], bDryRun, bMove);
        else
            ExpectEndObject(*object, c.outLines, c.status, bDryRun, bMove);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandJsonTest, testing::ValuesIn(kCommandCases),
                         [](const testing::TestParamInfo<CommandCase>& tested) {
                             return std::string(tested.param.name);
                         });

struct NameCase {
    const char* name;
    std::string fileName; // as it is on disk
    std::string shown;    // as the plain line shows it
};

void PrintTo(const NameCase& c, std::ostream* out) {
    *out << c.name;
}

const NameCase kNameCases[] = {
    // Unescaped, this line would read as the file "IMG_0002" that went to "-> 1999.JPG".
    {"ATabThatLooksLikeAResult", "IMG_0002\t-> 1999.JPG", "IMG_0002\\t-> 1999.JPG"},
    {"ALineBreak", "IMG_0002\n0003.JPG", "IMG_0002\\n0003.JPG"},
    {"ATabAndALineBreak", "IMG\t0002\n.JPG", "IMG\\t0002\\n.JPG"},
    {"ABackslash", "IMG\\0002.JPG", "IMG\\\\0002.JPG"},
    {"ACarriageReturn", "IMG_0002\r.JPG", "IMG_0002\\x0d.JPG"},
    {"AnotherControlCharacter",
     "IMG_\x01"
     "0002.JPG",
     "IMG_\\x010002.JPG"},
    {"ADelete",
     "IMG_\x7f"
     "0002.JPG",
     "IMG_\\x7f0002.JPG"},
    // Bytes that are not UTF-8 stay the name's own bytes in a plain line.
    {"AByteThatIsNotUtf8",
     "IMG_\xff"
     "0002.JPG",
     "IMG_\xff"
     "0002.JPG"},
    {"NothingToEscape", "IMG_0002 (1).JPG", "IMG_0002 (1).JPG"},
};

class CommandNameTest : public testing::TestWithParam<NameCase> {};

// One file is one line, whatever its name holds: the plain line escapes what would split it or
// blur its columns, and a JSON line gives the exact name back.
TEST_P(CommandNameTest, ANameKeepsToItsOwnLine) {
    const NameCase& c = GetParam();
    for (const bool bJson : {false, true}) {
        fixtures::TempTree tree;
        tree.AddFile("card/Day1/" + c.fileName, "photo", kMay4th2013);
        std::vector<std::string> arguments = {"--first={card}/Day1/" + c.fileName, kOut};
        if (bJson)
            arguments.emplace_back("--json");

        const CatalogOutcome outcome = RunOn(tree, arguments);

        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(ContentOf(tree, "out/2013/20130504/" + c.fileName), "photo");
        ASSERT_EQ(outcome.outLines.size(), 2u);
        if (!bJson) {
            EXPECT_EQ(outcome.outLines[0], Row(("Day1/" + c.shown).c_str(), kDone2013));
            continue;
        }
        const std::optional<cli_test::JsonObject> object =
            cli_test::ParseJsonLine(outcome.outLines[0]);
        ASSERT_TRUE(object.has_value()) << outcome.outLines[0];
        EXPECT_EQ(Field(*object, "source"), Text(tree.Path("card/Day1/" + c.fileName).string()));
        EXPECT_EQ(Field(*object, "target"),
                  Text(tree.Path("out/2013/20130504/" + c.fileName).string()));
    }
}

INSTANTIATE_TEST_SUITE_P(Names, CommandNameTest, testing::ValuesIn(kNameCases),
                         [](const testing::TestParamInfo<NameCase>& tested) {
                             return std::string(tested.param.name);
                         });

template <typename T> std::vector<T> Sorted(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values;
}

// A dry run writes the lines of a whole run one after another: every name of the table in one
// folder, each line as long or as short as its own name makes it, escaped or not, and with
// --json each object with its own file's path.
TEST(CommandNameTest, ADryRunOfManyNamesGivesEachItsOwnLine) {
    fixtures::TempTree tree;
    tree.AddFile("card/Day1/A.JPG", "first", kMay4th2013);
    std::vector<std::string> rows = {Row("Day1/A.JPG", kDone2013)};
    std::vector<std::string> sources = {tree.Path("card/Day1/A.JPG").string()};
    for (const NameCase& c : kNameCases) {
        tree.AddFile("card/Day1/" + c.fileName, "photo", kMay4th2013);
        rows.push_back(Row(("Day1/" + c.shown).c_str(), kDone2013));
        sources.push_back(tree.Path("card/Day1/" + c.fileName).string());
    }
    const std::string summary = std::to_string(rows.size()) + " files to copy";
    for (const bool bJson : {false, true}) {
        std::vector<std::string> arguments = {"--first={card}/Day1/A.JPG", kOut, "--dry-run"};
        if (bJson)
            arguments.emplace_back("--json");

        const CatalogOutcome outcome = RunOn(tree, arguments);

        EXPECT_EQ(outcome.status, 0) << outcome.errText;
        ASSERT_EQ(outcome.outLines.size(), rows.size() + 1);
        std::vector<std::string> fileLines(outcome.outLines.begin(), outcome.outLines.end() - 1);
        if (!bJson) {
            EXPECT_EQ(Sorted(fileLines), Sorted(rows));
            EXPECT_EQ(outcome.outLines.back(), summary);
            continue;
        }
        std::vector<std::string> shownSources;
        for (const std::string& line : fileLines) {
            const std::optional<cli_test::JsonObject> object = cli_test::ParseJsonLine(line);
            ASSERT_TRUE(object.has_value()) << line;
            const auto* source = std::get_if<std::string>(&Field(*object, "source"));
            ASSERT_NE(source, nullptr) << line;
            shownSources.push_back(*source);
        }
        EXPECT_EQ(Sorted(shownSources), Sorted(sources));
    }
    EXPECT_FALSE(tree.Exists("out"));
}

std::size_t LineAt(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

// --help as GNU programs write it: the usage line first, then what the program does, its
// options, its exit statuses, and where to report a fault, all on standard output.
TEST(CommandHelpTest, TheUsageLineComesFirstAndTheFaultsAddressLast) {
    for (const char* help : {"--help", "-h"}) {
        const CatalogOutcome outcome = RunCatalog({.arguments = {help}});
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.errText, "");
        ASSERT_FALSE(outcome.outLines.empty());
        EXPECT_TRUE(outcome.outLines.front().starts_with("Usage: vellumtide-catalog --first FILE"))
            << outcome.outLines.front();
        const std::size_t description = LineAt(
            outcome.outLines, "Copies or moves a run of photos and clips into date-named folders.");
        const std::size_t options = LineAt(outcome.outLines, "Options:");
        const std::size_t statuses = LineAt(outcome.outLines, "Exit status:");
        EXPECT_LT(description, options);
        EXPECT_LT(options, statuses);
        EXPECT_LT(statuses, outcome.outLines.size());
        EXPECT_TRUE(outcome.outLines.back().starts_with("what vellumtide-catalog --version"))
            << outcome.outLines.back();
        EXPECT_TRUE(outcome.outLines[outcome.outLines.size() - 2].starts_with("Report faults to "));
    }
}

// --version and -V: the name and version, then the copyright and the licence, as GNU has it.
TEST(CommandVersionTest, TheVersionCopyrightAndLicence) {
    for (const char* version : {"--version", "-V"}) {
        const CatalogOutcome outcome = RunCatalog({.arguments = {version}});
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.errText, "");
        EXPECT_EQ(outcome.outLines,
                  (std::vector<std::string>{
                      std::string("vellumtide-catalog ") + platform::kProgramVersion,
                      "Copyright (C) 2026 The Vellumtide developers",
                      "License GPL-3.0-or-later <https://gnu.org/licenses/gpl.html>.",
                      "This is free software: you are free to change and redistribute it.",
                      "There is NO WARRANTY, to the extent permitted by law."}));
    }
}

struct UsageCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* says; // what the first line of the message holds
};

const UsageCase kUsageCases[] = {
    {"AnUnknownOption", {kFirst, kOut, "--move", "--bogus"}, "--bogus"},
    {"AValueMissingAtTheEnd", {kOut, "--move", "--first"}, "--first"},
    {"AStrayArgument", {kFirst, kOut, "--move", "stray"}, "stray"},
    {"AnUnknownShortOption", {"-x"}, "-x"},
    // A value is never taken from the option after it: written apart from its option, a value
    // that names an option is refused (written onto it, "--rule=--dry-run", it is the value).
    {"AnOptionWhereTheRuleShouldBe", {kFirst, kOut, "--move", "--rule", "--dry-run"}, "--rule"},
    {"AnOptionWithItsValueWhereTheMaskShouldBe",
     {kFirst, "--mask", "--output={out}", "--move"},
     "--mask"},
    {"AnOptionWhereTheFirstFileShouldBe", {"--first", "--help", kOut, "--move"}, "--first"},
    {"KeepBothWithOverwrite", {kFirst, kOut, "--keep-both", "--overwrite"}, "--keep-both"},
};

void PrintTo(const UsageCase& c, std::ostream* out) {
    *out << c.name;
}

class CommandUsageTest : public testing::TestWithParam<UsageCase> {};

// What the parser cannot read gets the usage and status 2, and nothing is touched.
TEST_P(CommandUsageTest, ArgumentsThatCannotBeReadGetTheUsage) {
    const UsageCase& c = GetParam();
    fixtures::TempTree tree;
    AddCard(tree);

    const CatalogOutcome outcome = RunOn(tree, c.arguments);

    EXPECT_EQ(outcome.status, 2);
    EXPECT_TRUE(outcome.outLines.empty());
    const std::string firstLine = outcome.errText.substr(0, outcome.errText.find('\n'));
    EXPECT_NE(firstLine.find(c.says), std::string::npos) << outcome.errText;
    EXPECT_TRUE(firstLine.starts_with("vellumtide-catalog: ")) << outcome.errText;
    EXPECT_EQ(outcome.errText.substr(firstLine.size()),
              "\nTry 'vellumtide-catalog --help' for more information.\n");
    for (const FileOnDisk& file : kNothingWritten)
        EXPECT_EQ(ContentOf(tree, file.path), file.content) << file.path;
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandUsageTest, testing::ValuesIn(kUsageCases),
                         [](const testing::TestParamInfo<UsageCase>& tested) {
                             return std::string(tested.param.name);
                         });

// A clip or photo with a date taken goes by it, one without by its file time, and says so; the
// dry run reads as the job's rows do. Every build reads the clip's date; a photo's needs the
// metadata library, without which the photo goes by its file time.
TEST(CommandDateTakenTest, ByDateTakenWithTheFileTimeWhereAFileHoldsNone) {
    for (const bool bDryRun : {false, true}) {
        fixtures::TempTree tree;
        tree.AddFile("card/Day1/IMG_0001.JPG",
                     fixtures::JpegWithDateTimeOriginal("2012:03:04 10:00:00"), kMay4th2013);
        tree.AddFile("card/Day1/IMG_0002.JPG", "no metadata", kMay4th2013);
        tree.AddFile("card/Day1/IMG_0003.MOV",
                     fixtures::MovieWith(0, fixtures::KeysMeta("2011-02-03T23:30:00-0800")),
                     kMay4th2013);
        std::vector<std::string> arguments = {kFirst, kOut, "--date-taken"};
        if (bDryRun)
            arguments.emplace_back("--dry-run");

        const CatalogOutcome outcome = RunOn(tree, arguments);

        const bool bPhoto = ReadsPhotoDates();
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.outLines,
                  (std::vector<std::string>{
                      Row("Day1/IMG_0001.JPG",
                          bPhoto ? "-> 2012/20120304" : "-> 2013/20130504 (file time)"),
                      Row("Day1/IMG_0002.JPG", "-> 2013/20130504 (file time)"),
                      Row("Day1/IMG_0003.MOV", "-> 2011/20110203"),
                      bDryRun ? "3 files to copy" : "3 files copied, 0 skipped"}));
        EXPECT_EQ(tree.Exists(bPhoto ? "out/2012/20120304/IMG_0001.JPG"
                                     : "out/2013/20130504/IMG_0001.JPG"),
                  !bDryRun);
        EXPECT_EQ(tree.Exists("out/2013/20130504/IMG_0002.JPG"), !bDryRun);
        EXPECT_EQ(tree.Exists("out/2011/20110203/IMG_0003.MOV"), !bDryRun);
    }
}

// A sidecar listed before its photo goes with it, by date taken, and its line says so, in the
// dry run as in the job; by file time each file goes by its own time.
struct CompanionLinesCase {
    const char* name;
    bool bDryRun;
    bool bDateTaken;
    std::vector<std::string> outLines;
    std::string photoFolder;
    std::string sidecarFolder;
};

void PrintTo(const CompanionLinesCase& c, std::ostream* out) {
    *out << c.name;
}

class CommandCompanionTest : public testing::TestWithParam<CompanionLinesCase> {};

TEST_P(CommandCompanionTest, SidecarLineNamesThePhotoItGoesWith) {
    const CompanionLinesCase& c = GetParam();
    if (c.bDateTaken && !ReadsPhotoDates())
        GTEST_SKIP() << platform::ToUtf8(DateTakenKinds());
    fixtures::TempTree tree;
    tree.AddFile("card/Day1/IMG_0001.AAE", "edits", kJanuary17th2014);
    tree.AddFile("card/Day1/IMG_0001.JPG",
                 fixtures::JpegWithDateTimeOriginal("2012:03:04 10:00:00"), kMay4th2013);
    std::vector<std::string> arguments = {"--first={card}/Day1/IMG_0001.AAE", kOut, "--mask=*.*"};
    if (c.bDateTaken)
        arguments.emplace_back("--date-taken");
    if (c.bDryRun)
        arguments.emplace_back("--dry-run");

    const CatalogOutcome outcome = RunOn(tree, arguments);

    EXPECT_EQ(outcome.status, 0) << outcome.errText;
    EXPECT_EQ(outcome.outLines, c.outLines);
    EXPECT_EQ(tree.Exists("out/" + c.photoFolder + "/IMG_0001.JPG"), !c.bDryRun);
    EXPECT_EQ(tree.Exists("out/" + c.sidecarFolder + "/IMG_0001.AAE"), !c.bDryRun);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, CommandCompanionTest,
    testing::Values(
        CompanionLinesCase{"DryRunByDateTaken",
                           true,
                           true,
                           {Row("Day1/IMG_0001.AAE", "-> 2012/20120304 (with IMG_0001.JPG)"),
                            Row("Day1/IMG_0001.JPG", "-> 2012/20120304"), "2 files to copy"},
                           "2012/20120304",
                           "2012/20120304"},
        CompanionLinesCase{"JobByDateTaken",
                           false,
                           true,
                           {Row("Day1/IMG_0001.AAE", "-> 2012/20120304 (with IMG_0001.JPG)"),
                            Row("Day1/IMG_0001.JPG", "-> 2012/20120304"),
                            "2 files copied, 0 skipped"},
                           "2012/20120304",
                           "2012/20120304"},
        CompanionLinesCase{"DryRunByFileTime",
                           true,
                           false,
                           {Row("Day1/IMG_0001.AAE", kDone2014),
                            Row("Day1/IMG_0001.JPG", kDone2013), "2 files to copy"},
                           "2013/20130504",
                           "2014/20140117"}),
    [](const testing::TestParamInfo<CompanionLinesCase>& tested) {
        return std::string(tested.param.name);
    });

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
    tree.AddFile("card/Day1/IMG_0001.JPG", "one", kMay4th2013);
    tree.AddFile("card/Day1/PHOTO.JPG", "beside", kMay4th2013);
    tree.AddFile("card/Day3/IMG_0003.JPG", "three", kMay4th2013);
    tree.AddFile("out/2013/20130504/LINKED.JPG", "photo", kMay4th2013);
    tree.AddFile("elsewhere/IMG_0009.JPG", "outside", kMay4th2013);
    std::filesystem::create_symlink(tree.Path("out/2013/20130504/LINKED.JPG"),
                                    tree.Path("card/Day1/LINKED.JPG"));
    std::filesystem::create_symlink("PHOTO.JPG", tree.Path("card/Day1/RELATIVE.JPG"));
    ASSERT_EQ(mkfifo(tree.Path("card/Day1/x.JPG").c_str(), 0600), 0);
    std::filesystem::create_directory_symlink(tree.Path("elsewhere"), tree.Path("card/Day2"));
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
    EXPECT_EQ(tree.Read("out/2013/20130504/LINKED.JPG"), "photo");
    EXPECT_EQ(tree.Read("elsewhere/IMG_0009.JPG"), "outside");
    for (const char* link : {"card/Day1/LINKED.JPG", "card/Day1/RELATIVE.JPG", "card/Day2"})
        EXPECT_TRUE(std::filesystem::is_symlink(tree.Path(link))) << link;
    EXPECT_TRUE(std::filesystem::is_fifo(tree.Path("card/Day1/x.JPG")));
    for (const char* name : {"RELATIVE.JPG", "x.JPG", "IMG_0009.JPG"})
        EXPECT_FALSE(tree.Exists(std::string("out/2013/20130504/") + name)) << name;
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

// As the run takes real folders only, a first file in a linked folder would start it among the
// folders beside the link: it is refused before anything is touched.
TEST(CommandLinkedFolderTest, AFirstFileInALinkedFolderIsRefused) {
    fixtures::TempTree tree;
    AddCard(tree);
    std::filesystem::create_directory_symlink(tree.Path("card/Day1"), tree.Path("card/Day0"));

    const CatalogOutcome outcome =
        RunOn(tree, {"--first={card}/Day0/IMG_0001.JPG", kOut, "--move"});

    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.errText,
              Message(tree, "The first file's folder is a link, which a run does not follow: "
                            "{card}/Day0\n"));
    EXPECT_FALSE(tree.Exists("out"));
    EXPECT_EQ(tree.Read("card/Day1/IMG_0001.JPG"), "one");
    EXPECT_EQ(tree.Read("card/Day2/IMG_0003.JPG"), "three");
}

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

struct StopCase {
    const char* name;
    int signal;
    bool bOutputOnTerminal;
    bool bHangUpIgnored;
    int status;
    std::vector<std::string> outLines;
    std::vector<std::string> placed; // the files in the day's folder afterwards
};

void PrintTo(const StopCase& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<std::string> kStoppedInTheLargeFile = {
    Row("Day1/IMG_0001.JPG", kDone2013),
    Row("Day1/IMG_0002.MOV", "Copy Error: (125) Operation canceled"), "1 files copied, 1 skipped"};

const StopCase kStopCases[] = {
    {"AnInterrupt", SIGINT, false, false, 130, kStoppedInTheLargeFile, {"IMG_0001.JPG"}},
    {"ATermination", SIGTERM, false, false, 130, kStoppedInTheLargeFile, {"IMG_0001.JPG"}},
    // A closed terminal or a dropped connection.
    {"AHangUp", SIGHUP, false, false, 130, kStoppedInTheLargeFile, {"IMG_0001.JPG"}},
    // On a terminal each line shows as its file ends: the first is there while the second copies.
    {"AnInterruptWithTheLinesOnATerminal",
     SIGINT,
     true,
     false,
     130,
     kStoppedInTheLargeFile,
     {"IMG_0001.JPG"}},
    // Started under nohup, the job goes on to the end.
    {"AHangUpThatTheProgramWasStartedToIgnore",
     SIGHUP,
     false,
     true,
     0,
     {Row("Day1/IMG_0001.JPG", kDone2013), Row("Day1/IMG_0002.MOV", kDone2013),
      Row("Day1/IMG_0003.JPG", kDone2013), "3 files copied, 0 skipped"},
     {"IMG_0001.JPG", "IMG_0002.MOV", "IMG_0003.JPG"}},
};

std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    if (!std::filesystem::is_directory(folder))
        return names;
    for (const auto& file : std::filesystem::directory_iterator(folder))
        names.push_back(file.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class CommandStopTest : public testing::TestWithParam<StopCase> {};

// A request to end the program in the middle of a large file: that file is cancelled and
// leaves nothing behind, the files before it stay done, the ones after it are not begun, and
// the status says stopped.
TEST_P(CommandStopTest, ARequestToEndCancelsTheFileBeingCopied) {
    const StopCase& c = GetParam();
    fixtures::TempTree tree;
    tree.AddFile("card/Day1/IMG_0001.JPG", "one", kMay4th2013);
    // Large enough that its copy is still running when the signal arrives.
    tree.AddFile("card/Day1/IMG_0002.MOV", std::uintmax_t{768} << 20, kMay4th2013);
    tree.AddFile("card/Day1/IMG_0003.JPG", "three", kMay4th2013);

    // The progress line names the large file once the job is past the stop check before it,
    // so the signal finds its copy under way. The first file's line has been written by then:
    // a terminal shows it, a pipe gets it in a block of lines, at the end of this short job.
    bool bSignalled = false;
    std::size_t linesWhenSignalled = 0;
    const CatalogOutcome outcome = RunCatalog(
        {.arguments = Arguments(tree, {kFirst, kOut}),
         .bErrorOnTerminal = true,
         .onOutput =
             [&](const CatalogOutcome& soFar, pid_t program) {
                 if (!bSignalled && soFar.errText.find("file 2 of 3") != std::string::npos &&
                     (!c.bOutputOnTerminal || !soFar.outLines.empty())) {
                     bSignalled = kill(program, c.signal) == 0;
                     linesWhenSignalled = soFar.outLines.size();
                 }
             },
         .output =
             c.bOutputOnTerminal ? cli_test::OutputTarget::Terminal : cli_test::OutputTarget::Pipe,
         .bHangUpIgnored = c.bHangUpIgnored});

    ASSERT_TRUE(bSignalled) << outcome.errText;
    EXPECT_EQ(linesWhenSignalled, c.bOutputOnTerminal ? 1u : 0u);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.outLines, c.outLines);
    EXPECT_EQ(outcome.errText.find("file 3 of 3") != std::string::npos, c.status == 0);
    EXPECT_EQ(NamesIn(tree.Path("out/2013/20130504")), c.placed);
    EXPECT_TRUE(tree.Exists("card/Day1/IMG_0002.MOV"));
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandStopTest, testing::ValuesIn(kStopCases),
                         [](const testing::TestParamInfo<StopCase>& tested) {
                             return std::string(tested.param.name);
                         });

// A run whose lines are long: each fills a good part of a block of output.
std::vector<std::string> AddLongNamedRun(const fixtures::TempTree& tree, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        std::string name = std::to_string(10000 + i) + std::string(120, 'a') + ".JPG";
        tree.AddFile("card/Day1/" + name, name, kMay4th2013);
        names.push_back(name);
    }
    return names;
}

// A signal during a dry run ends it too: the handler is in place before the program reads
// its arguments, not only while a job runs.
TEST(CommandDryRunStopTest, ATerminationEndsADryRunWith130) {
    fixtures::TempTree tree;
    const int count = 1500;
    AddLongNamedRun(tree, count);
    const std::string first = "--first={card}/Day1/" + std::to_string(10000) + "x.JPG";

    // The output is several times what a pipe holds, so the program is still writing when its
    // first block has been read.
    bool bSignalled = false;
    const CatalogOutcome outcome = RunOn(tree, {first, kOut, "--dry-run"}, false,
                                         [&](const CatalogOutcome& soFar, pid_t program) {
                                             if (!bSignalled && !soFar.outLines.empty())
                                                 bSignalled = kill(program, SIGTERM) == 0;
                                         });

    ASSERT_TRUE(bSignalled);
    EXPECT_EQ(outcome.status, 130);
    EXPECT_EQ(outcome.errText, "");
    EXPECT_LT(outcome.outLines.size(), static_cast<std::size_t>(count));
    ASSERT_FALSE(outcome.outLines.empty());
    EXPECT_EQ(outcome.outLines.back().find("files to copy"), std::string::npos);
    EXPECT_FALSE(tree.Exists("out"));
}

struct UnwritableOutputCase {
    const char* name;
    cli_test::OutputTarget output;
    int fileCount;
    bool bDryRun;
    const char* errText;
};

void PrintTo(const UnwritableOutputCase& c, std::ostream* out) {
    *out << c.name;
}

// Lines of this many files fill more than one block of output.
constexpr int kManyFiles = 300;

const UnwritableOutputCase kUnwritableOutputCases[] = {
    {"APipeThatNobodyReads", cli_test::OutputTarget::ClosedPipe, kManyFiles, false,
     "vellumtide-catalog: write error: Broken pipe\n"},
    {"AFullDisk", cli_test::OutputTarget::FullDevice, kManyFiles, false,
     "vellumtide-catalog: write error: No space left on device\n"},
    // The few lines of a short job are written at the end, when every file has been moved.
    {"AFullDiskAtTheEnd", cli_test::OutputTarget::FullDevice, 3, false,
     "vellumtide-catalog: write error: No space left on device\n"},
    {"NoStandardOutput", cli_test::OutputTarget::Closed, kManyFiles, false,
     "vellumtide-catalog: write error: Bad file descriptor\n"},
    {"AFullDiskOnADryRun", cli_test::OutputTarget::FullDevice, kManyFiles, true,
     "vellumtide-catalog: write error: No space left on device\n"},
};

class CommandUnwritableOutputTest : public testing::TestWithParam<UnwritableOutputCase> {};

// Output that cannot be written stops a move as a request to end it does, and the status and
// standard error say so: every file stays whole at the one place, its source or its target.
TEST_P(CommandUnwritableOutputTest, AFailedWriteStopsTheJobAndEndsWith1) {
    const UnwritableOutputCase& c = GetParam();
    fixtures::TempTree tree;
    const std::vector<std::string> names = AddLongNamedRun(tree, c.fileCount);
    std::vector<std::string> arguments = {"--first={card}/Day1/" + names.front(), kOut, "--move"};
    if (c.bDryRun)
        arguments.emplace_back("--dry-run");

    const CatalogOutcome outcome =
        RunCatalog({.arguments = Arguments(tree, arguments), .output = c.output});

    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.errText, c.errText);
    const std::vector<std::string> placed = NamesIn(tree.Path("out/2013/20130504"));
    std::size_t moved = 0;
    for (const std::string& name : names) {
        const bool bAtSource = tree.Exists("card/Day1/" + name);
        const bool bAtTarget = std::binary_search(placed.begin(), placed.end(), name);
        EXPECT_NE(bAtSource, bAtTarget) << name;
        EXPECT_EQ(ContentOf(tree, (bAtSource ? "card/Day1/" : "out/2013/20130504/") + name), name);
        moved += bAtTarget ? 1 : 0;
    }
    EXPECT_EQ(placed.size(), moved) << "only the files moved are in the target folder";
    if (c.bDryRun)
        EXPECT_EQ(moved, 0u);
    else if (c.fileCount == kManyFiles)
        EXPECT_LT(moved, names.size()) << "the job stops at the first block it cannot write";
    else
        EXPECT_EQ(moved, names.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandUnwritableOutputTest,
                         testing::ValuesIn(kUnwritableOutputCases),
                         [](const testing::TestParamInfo<UnwritableOutputCase>& tested) {
                             return std::string(tested.param.name);
                         });

} // namespace
