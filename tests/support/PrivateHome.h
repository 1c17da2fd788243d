#pragma once
// A home folder of the test's own: HOME and the XDG base folders point into
// a fresh folder while the object lives, so nothing a test makes (documents,
// best times) lands in the real home. The old values come back afterwards.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tesselino::testing {

class PrivateHome {
public:
    explicit PrivateHome(const std::filesystem::path& home) : home_(home)
    {
        std::filesystem::create_directories(home);
        set("HOME", home.string());
        set("XDG_CONFIG_HOME", (home / ".config").string());
        set("XDG_DATA_HOME", (home / ".local/share").string());
        set("XDG_STATE_HOME", (home / ".local/state").string());
    }
    ~PrivateHome()
    {
        for (auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;

    const std::filesystem::path& path() const { return home_; }

private:
    void set(const char* name, const std::string& value)
    {
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        ::setenv(name, value.c_str(), 1);
    }

    std::filesystem::path home_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace tesselino::testing
