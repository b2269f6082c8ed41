#include "cli/catalog_options.h"

#include "cli/exit_status.h"
#include "engine/catalogue_rule.h"
#include "platform/text_convert.h"
#include "settings/settings_keys.h"

#include <CLI/CLI.hpp>
#include <cstdio>

namespace {

constexpr const char* kUsage =
    "usage: vellumtide-catalog --first FILE [--last FILE] [--mask MASK] [--rule RULE]\n"
    "                          --output FOLDER [--move] [--overwrite] [--date-taken]\n"
    "                          [--dry-run] [--quiet]\n"
    "       vellumtide-catalog --help | --version\n";

constexpr const char* kDescription =
    "Copies or moves a run of photos and clips into date-named folders.\n"
    "The run: the files matching the mask in the subfolders of the first file's\n"
    "parent folder, in name order from the first file to the last (or to the end).";

constexpr const char* kFooter =
    "Exit status: 0 every file catalogued, 1 some files failed, 2 bad input\n"
    "(nothing is touched), 130 stopped by Ctrl+C or a plain kill (the file\n"
    "being copied is left out whole).";

} // namespace

std::optional<int> ReadCatalogOptions(int argc, char** argv, CatalogOptions& options) {
    std::string firstFile;
    std::string lastFile;
    std::string fileMask = platform::ToUtf8(DEFAULT_FILE_MASK);
    std::string rule = platform::ToUtf8(DEFAULT_CURRENT_RULE);
    std::string outputFolder;

    CLI::App app(kDescription, "vellumtide-catalog");
    app.footer(kFooter);
    app.set_version_flag("--version", "vellumtide-catalog " VELLUMTIDE_VERSION);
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
    app.add_flag("--move", options.bMove, "Move the files instead of copying them");
    app.add_flag("--overwrite", options.bOverwrite, "Replace files already in the output");
    app.add_flag("--date-taken", options.bDateTaken, "By the date taken (else the file time)");
    app.add_flag("--dry-run", options.bDryRun, "Print where each file would go and change nothing");
    app.add_flag("--quiet", options.bQuiet, "No progress line on a terminal");

    // The parser tells of --help, --version and every mistake by an exception of its own,
    // and by no other means; this is the one place the program meets one.
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& done) {
        return app.exit(done);
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "vellumtide-catalog: %s\n%sRun with --help for more information.\n",
                     error.what(), kUsage);
        return EXIT_BAD_INPUT;
    }

    options.strFirstFile = platform::FromUtf8(firstFile);
    options.strLastFile = platform::FromUtf8(lastFile);
    options.strFileMask = platform::FromUtf8(fileMask);
    options.strRule = platform::FromUtf8(rule);
    options.strOutputFolder = platform::FromUtf8(outputFolder);
    return std::nullopt;
}
