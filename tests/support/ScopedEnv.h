// An environment variable set for the length of a scope, for the process and the programs
// it starts; the value it had comes back at the end. One thread.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace quillon::test {

class TScopedEnv {
public:
    TScopedEnv(const char* name, const std::string& value) : FName(name) {
        if (const char* old = std::getenv(name)) FOld = old;
        Set(value);
    }
    ~TScopedEnv() { FOld ? Set(*FOld) : Unset(); }
    TScopedEnv(const TScopedEnv&) = delete;
    TScopedEnv& operator=(const TScopedEnv&) = delete;

private:
    void Set(const std::string& value) const {
#if defined(_WIN32)
        _putenv_s(FName.c_str(), value.c_str());
#else
        setenv(FName.c_str(), value.c_str(), 1);
#endif
    }
    void Unset() const {
#if defined(_WIN32)
        _putenv_s(FName.c_str(), "");
#else
        unsetenv(FName.c_str());
#endif
    }

    std::string FName;
    std::optional<std::string> FOld;
};

} // namespace quillon::test
