// Writing a file so that a failure leaves the file it replaces as it was, and comparing
// files by identity.
//
// A file written in place is cut the moment it is opened: a full disk, a quota or a write
// error halfway leaves the old file empty or half overwritten. TReplacementFile writes a
// temporary file beside the target instead and moves it over the target only after every
// byte was written, flushed to the disk and the file closed (rename on Linux, MoveFileExW
// with MOVEFILE_REPLACE_EXISTING on Windows); on any failure, and when it is dropped
// uncommitted, it removes the temporary and the target is untouched. Making the temporary
// up front also proves that the folder can be written before any work is done.
//
// The temporary is "<name>~<8 hex digits>.tmp" in the target's folder, made exclusively
// (never an existing file). A target that is a link is replaced through the link: the
// temporary goes beside the file the link points to. An existing target that this process
// may not write is not replaced, and its permission bits pass to the new file on Linux.
//
// For tests: when the environment variable QUILLON_TEST_WRITE_LIMIT holds a number N,
// every replacement file takes at most N bytes and a write beyond them fails as on a full
// disk ("no space left on the disk"). Nothing else reads it.
//
// One object belongs to one thread at a time; the functions are thread-safe and never
// throw.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quillon::platform {

class TReplacementFile {
public:
    // Makes the temporary file for target. Null on failure, with the reason in error in a
    // few words ("permission denied", "no such directory", ...).
    static std::unique_ptr<TReplacementFile> Create(const std::filesystem::path& target, std::string* error = nullptr);
    ~TReplacementFile();
    TReplacementFile(const TReplacementFile&) = delete;
    TReplacementFile& operator=(const TReplacementFile&) = delete;

    // Appends bytes; false once any write failed (every later one fails too).
    bool Write(const void* data, size_t size);
    bool Write(std::string_view bytes) { return Write(bytes.data(), bytes.size()); }
    // Writes bytes at an offset from the start, over what is there (a header whose counts
    // are known only at the end). The next Write appends at the end again.
    bool WriteAt(uint64_t offset, const void* data, size_t size);
    // Flushes and closes the temporary and moves it over the target. False when any of that
    // failed (the reason in Error()); the temporary is gone then and the target as it was.
    bool Commit();
    // Removes the temporary now; the target stays as it was.
    void Discard();

    // Why the last failure failed, in a few words; empty before any.
    const std::string& Error() const { return FError; }
    const std::filesystem::path& Target() const { return FTarget; }
    const std::filesystem::path& TemporaryPath() const { return FTemporary; }

private:
    TReplacementFile() = default;
    bool Fail(int errorNumber);

    std::filesystem::path FTarget;    // the file replaced (through a link: the file it names)
    std::filesystem::path FTemporary;
    std::FILE* FFile = nullptr;
    uint64_t FWritten = 0;            // bytes appended so far
    std::optional<uint64_t> FLimit;   // QUILLON_TEST_WRITE_LIMIT
    bool FFailed = false;
    std::string FError;
};

// The whole file anew with these bytes, through a TReplacementFile. False (the reason in
// error) when it cannot be written whole; the old file is then as it was.
bool ReplaceFileBytes(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

// Whether two paths name the same file: compared by the file system's identity of the file
// (device and inode on Linux, volume and file index on Windows), so different spellings,
// links and hard links of one file are the same. A path that names nothing yet is
// identified by its folder's identity and its name (on Windows without regard to case), so
// two spellings of one file still to be made are the same too. False when either cannot be
// looked at.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

} // namespace quillon::platform
