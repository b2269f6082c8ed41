// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/option_values.h"

#include <string_view>

namespace {

// The option an argument names, alone ("--rule") or with its value ("--rule=x"); none for a
// value.
const CLI::Option* NamedOption(const CLI::App& app, std::string_view argument) {
    if (!argument.starts_with('-'))
        return nullptr;
    // Without an equals sign, find gives npos and substr takes the whole argument.
    return app.get_option_no_throw(std::string(argument.substr(0, argument.find('='))));
}

bool TakesAValue(const CLI::Option* option) {
    // A flag expects no value, so its minimum is 0.
    return option != nullptr && option->get_expected_min() > 0;
}

std::string ValueTakenFromAnOption(std::string_view name, std::string_view next) {
    std::string message(name);
    message.append(" needs a value, but ").append(next).append(" is an option; write ");
    message.append(name).append("=VALUE for a value that begins with -");
    return message;
}

} // namespace

std::optional<std::string> ReadOptionValues(const CLI::App& app, int argc, char** argv,
                                            std::vector<std::string>& reversedArguments) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool bTakesAValue = TakesAValue(NamedOption(app, argument));
        const std::size_t equals = argument.find('=');
        // True only if the first equals sign ends the argument: in "--rule=" it is at 6 of 7
        // characters, and the option and an empty string go in separately. An empty argument,
        // whose size() - 1 wraps round to npos, names no option and so fails the first test.
        if (bTakesAValue && equals == argument.size() - 1) {
            arguments.emplace_back(argument.substr(0, equals));
            arguments.emplace_back();
            continue;
        }
        // Only names the parser knows are refused, so an unknown word with a leading dash still
        // passes as the value.
        if (bTakesAValue && equals == std::string_view::npos && i + 1 < argc &&
            NamedOption(app, argv[i + 1]) != nullptr)
            return ValueTakenFromAnOption(argument, argv[i + 1]);
        arguments.emplace_back(argument);
    }
    // Reversed as a whole at the end, so that an option split from its empty value still comes
    // just before it for the parser.
    reversedArguments.assign(arguments.rbegin(), arguments.rend());
    return std::nullopt;
}
