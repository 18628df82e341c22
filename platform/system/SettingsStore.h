// The settings store: named 32-bit integer values grouped under keys, the user's settings
// shared by the maker's products.
//
// A key is a path with backslashes, as in the registry ("Software\Korvamo\Shared\General");
// a value name is a text ("Main PPI"). On Windows the store is the registry itself, below the
// current user. Elsewhere each key is one plain text file under the user's configuration
// folder: the leading "Software" is dropped and the rest becomes folders and a file, so the
// key above is <folder>/Korvamo/Shared/General.txt. The folder is $QUILLON_SETTINGS_DIR when
// that is set (tests use it), else $XDG_CONFIG_HOME, else ~/.config; the variables are read
// at every call.
//
// The text file holds one "name=value" a line, in UTF-8; spaces around names and values do
// not count, names compare without regard to ASCII case (as registry names do), lines that
// start with '#' or ';' are comments, and when a name appears twice the later line counts.
//
// Reading never fails loudly: a missing folder, file, key or value, a file that is not a
// regular file or is larger than MaxSettingsFileSize, and a value that is not a whole
// decimal number in the 32-bit range (on Windows: not a REG_DWORD) all answer nothing, so the
// caller takes its default. Only that value is affected. Keys with empty, "." or ".."
// components, or with '/' or NUL in them, name nothing.
//
// Thread-safe as far as the file system and registry are; the process-wide store that the
// toolkit reads (UserSettings) is replaced only while the toolkit is stopped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quillon::platform {

constexpr size_t MaxSettingsFileSize = 64u << 10;

class TSettingsStore {
public:
    // The user's own settings (see above).
    static TSettingsStore User();
    // A store below root: a folder, or on Windows a key below the current user that is put
    // in front of every key. Tests use it to leave the user's settings alone.
    static TSettingsStore At(std::u16string root);

    std::optional<int32_t> ReadInt(std::u16string_view key, std::u16string_view name) const;
    bool WriteInt(std::u16string_view key, std::u16string_view name, int32_t value) const;
    // Removes the key with all its values; answers whether nothing of it remains.
    bool DeleteKey(std::u16string_view key) const;

    // Where a key is kept: its file, or on Windows its full registry path below the current
    // user. Empty when the key names nothing.
    std::filesystem::path Location(std::u16string_view key) const;

private:
    explicit TSettingsStore(std::u16string root, bool user) : FRoot(std::move(root)), FUser(user) {}
    std::u16string FRoot;
    bool FUser;
};

// The value named name in the text of a settings file, by the rules above. Exposed for the
// fuzz target and the tests; the store reads files through it.
std::optional<int32_t> FindSettingsValue(std::string_view fileText, std::string_view name);

// The store the toolkit reads its shared settings from; TSettingsStore::User() unless a test
// installed another.
const TSettingsStore& UserSettings();
void SetUserSettings(std::optional<TSettingsStore> store);

} // namespace quillon::platform
