#pragma once

#include <optional>
#include <string>

namespace platform_test {

// Sets an environment variable, or removes it when given no value, for the guard's lifetime;
// the value before comes back after.
class EnvironmentSetting {
public:
    EnvironmentSetting(const char* name, const char* value);
    ~EnvironmentSetting();
    EnvironmentSetting(const EnvironmentSetting&) = delete;
    EnvironmentSetting& operator=(const EnvironmentSetting&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_before;
};

} // namespace platform_test
