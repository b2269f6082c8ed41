// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/catalog_options.h"

#include "cli/exit_status.h"
#include "cli/option_values.h"
#include "cli/output_line.h"
#include "engine/catalogue_rule.h"
#include "platform/program_version.h"
#include "platform/text_convert.h"
#include "settings/settings_keys.h"

#include <CLI/CLI.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Turns the command line of vellumtide-catalog into CatalogOptions and holds the texts for its
// help and version. ReadCatalogOptions declares the options to CLI11, lets ReadOptionValues
// prepare the arguments, parses them, and converts the UTF-8 texts to UTF-16. An empty result
// means that the job can go ahead; a number is the exit status to end with, its message already
// written. Mistakes from either step end in RefuseArguments, so they look alike and share one
// status.
constexpr const char* kUsage =
    "Usage: vellumtide-catalog --first FILE [--last FILE] [--mask MASK] [--rule RULE]\n"
    "                          --output FOLDER [--move] [--overwrite | --keep-both]\n"
    "                          [--date-taken] [--dry-run] [--json] [--quiet]\n"
    "  or:  vellumtide-catalog --help | --version\n";

constexpr const char* kDescription =
    "Copies or moves a run of photos and clips into date-named folders.\n"
    "The run: the files matching the mask in the subfolders of the first file's\n"
    "parent folder, in name order from the first file to the last (or to the end).\n"
    "Quote the rule in a shell, as in --rule 'YYYY\\MM': unquoted, the shell takes\n"
    "the backslash away.\n";

constexpr const char* kFooter =
    "Exit status:\n"
    "  0    every file catalogued (an empty run included) or already there with the\n"
    "       same bytes, or listed by a dry run\n"
    "  1    some files failed, or standard output could not be written: the job\n"
    "       stopped there, as on Ctrl+C, and standard error says why\n"
    "  2    bad input: nothing is touched\n"
    "  130  stopped by Ctrl+C, a plain kill or a hang-up: the file being copied\n"
    "       is left out whole, the files before it are done\n"
    "\n"
    "Report faults to the Vellumtide developers, with the command, its output and\n"
    "what vellumtide-catalog --version prints; the manual: man vellumtide-catalog";

// As GNU programs print it, so that tools which read version texts find theirs.
std::string VersionText() {
    return std::string("vellumtide-catalog ") + platform::kProgramVersion +
           "\n"
           "Copyright (C) 2026 The Vellumtide developers\n"
           "License GPL-3.0-or-later <https://gnu.org/licenses/gpl.html>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.";
}

// The usage line first, then what the program does, its options and the rest.
class HelpFormatter final : public CLI::Formatter {
public:
    // This replaces the library's whole help layout, so the order of the parts is set here;
    // make_groups still writes the option list from the declarations, and a new option appears in
    // it by itself, but kUsage must be changed by hand.
    std::string make_help(const CLI::App* app, std::string /*name*/,
                          CLI::AppFormatMode mode) const override {
        std::string help(kUsage);
        help.append("\n").append(kDescription);
        help.append(make_groups(app, mode));
        help.append("\n").append(make_footer(app));
        return help;
    }
};

// Stands for an empty mask, as from --mask ''. Leaving --mask out is another case: it keeps
// DEFAULT_FILE_MASK.
constexpr std::u16string_view kEveryFile = u"*.*";

// Adds the pointer to --help to the reason and gives the status for bad input, so a caller can
// return the result as it is.
int RefuseArguments(const char* reason) {
    std::u16string message = platform::FromUtf8(reason);
    message.append(u"\nTry 'vellumtide-catalog --help' for more information.");
    WriteMessage(message);
    return EXIT_BAD_INPUT;
}

} // namespace

std::optional<int> ReadCatalogOptions(int argc, char** argv, CatalogOptions& options) {
    std::string firstFile;
    std::string lastFile;
    // The mask and the rule hold their defaults before the options are declared, because
    // capture_default_str copies the value of that moment into the help, and an option not given
    // leaves its variable alone.
    std::string fileMask = platform::ToUtf8(DEFAULT_FILE_MASK);
    std::string rule = platform::ToUtf8(DEFAULT_CURRENT_RULE);
    std::string outputFolder;

    CLI::App app(kDescription, "vellumtide-catalog");
    app.formatter(std::make_shared<HelpFormatter>());
    app.footer(kFooter);
    app.set_version_flag("-V,--version", VersionText(), "Print the version and licence and exit");
    // No option is marked as required, so a missing --first or --output passes the parser and
    // reaches the caller as an empty text.
    app.add_option("--first", firstFile, "The first file of the run")->type_name("FILE");
    app.add_option("--last", lastFile, "The last file of the run (default: to the end)")
        ->type_name("FILE");
    app.add_option("--mask", fileMask, "File mask, patterns separated by commas")
        ->type_name("MASK")
        ->capture_default_str();
    app.add_option("--rule", rule, "Catalogue rule: YYYY, YY, MM, DD, \\ nests")
        ->type_name("RULE")
        ->capture_default_str();
    app.add_option("--output", outputFolder, "The output folder, as a full path")
        ->type_name("FOLDER");
    // The flags are bound to the caller's struct itself, while the texts go through local strings.
    // After a refusal some flags may already be set, so the options count only when nullopt comes
    // back.
    app.add_flag("--move", options.bMove, "Move the files instead of copying them");
    CLI::Option* overwrite =
        app.add_flag("--overwrite", options.bOverwrite, "Replace files already in the output");
    // The exclusion works both ways in CLI11: --overwrite and --keep-both together are refused in
    // either order.
    app.add_flag("--keep-both", options.bKeepBoth,
                 "Keep a different file of a taken name as NAME-1.EXT, NAME-2.EXT, ...")
        ->excludes(overwrite);
    app.add_flag("--date-taken", options.bDateTaken, "By the date taken (else the file time)");
    app.add_flag("--dry-run", options.bDryRun, "Print where each file would go and change nothing");
    app.add_flag("--json", options.bJson, "One JSON object a line, for programs (see the manual)");
    app.add_flag("--quiet", options.bQuiet, "No progress line on a terminal");

    std::vector<std::string> arguments;
    // The options must be declared by now, since ReadOptionValues is given the app along with the
    // raw arguments.
    if (const std::optional<std::string> refused = ReadOptionValues(app, argc, argv, arguments))
        return RefuseArguments(refused->c_str());
    // The parser tells of --help, --version and every mistake by an exception of its own,
    // and by no other means; this is the one place the program meets one.
    try {
        // This overload of parse takes arguments from the back of the vector, so the first one
        // typed must stand last in it.
        app.parse(arguments);
    } catch (const CLI::Success& done) {
        // The requests for help and version are kinds of Success, for which exit prints the text
        // on standard output and returns 0. Success is itself a ParseError, so this handler must
        // stay first, or --help would be refused as bad input.
        return app.exit(done);
    } catch (const CLI::ParseError& error) {
        return RefuseArguments(error.what());
    }

    options.strFirstFile = platform::FromUtf8(firstFile);
    options.strLastFile = platform::FromUtf8(lastFile);
    // As in the window, an empty mask is every file.
    options.strFileMask =
        fileMask.empty() ? std::u16string(kEveryFile) : platform::FromUtf8(fileMask);
    options.strRule = platform::FromUtf8(rule);
    options.strOutputFolder = platform::FromUtf8(outputFolder);
    return std::nullopt;
}
