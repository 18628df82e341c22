/*
 * Replaces a file's content by writing the new bytes to a temporary beside it and moving that over
 * the target once everything has reached the disk, so a failure before the move leaves the old
 * content in place. A replacement runs through Create, any number of Write and WriteAt calls, then
 * Commit; without a successful Commit the destructor removes the temporary. The first failure
 * sticks: it fixes the reported reason and makes later writes and Commit answer false. Separately,
 * SameFile decides whether two paths name one file, including paths where nothing exists yet.
 */
#include "platform/system/FileReplace.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <system_error>

#include "platform/system/NumberFormat.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quillon::platform {
namespace {

namespace fs = std::filesystem;

// A failure's reason in the few words the host's messages use, the same on every system.
std::string Words(int errorNumber) {
    // Codes without words of their own, among them EIO, EINVAL, ENOMEM and EEXIST used below, end
    // in the default text.
    switch (errorNumber) {
    case EACCES:
    case EPERM: return "permission denied";
    case EROFS: return "the file system is read-only";
    case ENOSPC:
#if defined(EDQUOT)
    case EDQUOT:
#endif
        return "no space left on the disk";
    case EFBIG: return "the file would be too large";
    case ENOENT:
    case ENOTDIR: return "no such directory";
    case EISDIR: return "it is a directory";
    case ENAMETOOLONG: return "the name is too long";
    default: return "it cannot be written";
    }
}

// Answers no limit when the variable is unset, empty, holds anything but digits or is too large.
// "0" is a real limit: the first non-empty write fails.
std::optional<uint64_t> TestWriteLimit() {
    const char* text = std::getenv("QUILLON_TEST_WRITE_LIMIT");
    if (!text || !*text) return std::nullopt;
    uint64_t limit = 0;
    for (const char* c = text; *c; ++c) {
        // Checked before multiplying, so limit * 10 + 9 still fits in 64 bits.
        if (*c < '0' || *c > '9' || limit > (UINT64_MAX - 9) / 10) return std::nullopt;
        limit = limit * 10 + static_cast<uint64_t>(*c - '0');
    }
    return limit;
}

// "~" and eight hex digits that differ from call to call and from process to process.
std::string TemporaryTag(unsigned attempt) {
    static std::atomic<uint32_t> counter{0};
    uint64_t x = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // The counter separates calls that read the same clock value. It sits in the upper half, the
    // attempt number in the lower.
    x ^= (uint64_t{counter.fetch_add(1, std::memory_order_relaxed)} << 32) ^ attempt;
#if defined(_WIN32)
    x ^= uint64_t{GetCurrentProcessId()} * 0x9E3779B97F4A7C15ull;
#else
    x ^= static_cast<uint64_t>(getpid()) * 0x9E3779B97F4A7C15ull;
#endif
    // Only the low 32 bits go into the name, so the upper half, where the counter is, has to be
    // folded down into them. Names can still collide; Create then tries another.
    x ^= x >> 29;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 32;
    return "~" + FormatHex(static_cast<uint32_t>(x), 8) + ".tmp";
}

// The file a target names: itself, or through a link the file the link points to.
fs::path Resolved(const fs::path& target) {
    std::error_code ec;
    // Without this the move would replace the link itself with a plain file. A link whose target
    // is missing cannot be made canonical and is used as it stands.
    if (!fs::is_symlink(fs::symlink_status(target, ec))) return target;
    const fs::path real = fs::canonical(target, ec);
    return ec ? target : real;
}

// Fails with EEXIST when the name is taken, so an existing file is not opened or truncated.
// Answers -1 with errno set on failure.
int OpenExclusive(const fs::path& path) {
#if defined(_WIN32)
    return _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
#else
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
#endif
}

bool Seek(std::FILE* file, uint64_t offset, int origin) {
#if defined(_WIN32)
    return _fseeki64(file, static_cast<int64_t>(offset), origin) == 0;
#else
    return fseeko(file, static_cast<off_t>(offset), origin) == 0;
#endif
}

// Flushes the file's bytes from the system's cache to the disk.
bool SyncToDisk(std::FILE* file) {
#if defined(_WIN32)
    return _commit(_fileno(file)) == 0;
#else
    return fsync(fileno(file)) == 0 || errno == EINVAL; // EINVAL: a file that cannot be synced
#endif
}

// Moves the temporary over the target; answers 0 or the errno-style reason.
int MoveOver(const fs::path& temporary, const fs::path& target) {
#if defined(_WIN32)
    if (MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
    switch (GetLastError()) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_WRITE_PROTECT: return EROFS;
    default: return EIO;
    }
#else
    // The rename replaces the name in one step: whoever opens the target gets either the old file
    // or the new one.
    return std::rename(temporary.c_str(), target.c_str()) == 0 ? 0 : errno;
#endif
}

} // namespace

// Answers null with the reason in error when no temporary can be set up. Exceptions from path
// handling are caught here and reported as ENOMEM.
std::unique_ptr<TReplacementFile> TReplacementFile::Create(const fs::path& target, std::string* error) {
    std::unique_ptr<TReplacementFile> file(new (std::nothrow) TReplacementFile);
    auto fail = [error](int errorNumber) -> std::unique_ptr<TReplacementFile> {
        if (error) *error = Words(errorNumber);
        return nullptr;
    };
    if (!file) return fail(ENOMEM);
    try {
        file->FTarget = Resolved(target);
        std::error_code ec;
        if (fs::is_directory(fs::status(file->FTarget, ec))) return fail(EISDIR);
#if !defined(_WIN32)
        // A file that could not be written in place is not replaced either (on Windows the
        // move refuses a read-only target itself).
        if (::access(file->FTarget.c_str(), F_OK) == 0 && ::access(file->FTarget.c_str(), W_OK) != 0) return fail(errno);
#endif
        int fd = -1;
        // Only a name collision is worth another tag; a different error, such as a missing folder,
        // would repeat and ends the loop at once.
        for (unsigned attempt = 0; attempt < 64 && fd < 0; ++attempt) {
            file->FTemporary = file->FTarget;
            file->FTemporary += TemporaryTag(attempt);
            fd = OpenExclusive(file->FTemporary);
            if (fd < 0 && errno != EEXIST) return fail(errno);
        }
        if (fd < 0) return fail(EEXIST);
#if !defined(_WIN32)
        struct stat old {};
        // The temporary starts with default permissions, so the old file's are copied: a target
        // with mode 0600 stays 0600. The mask drops the file type bits. Failure is ignored and
        // leaves the default mode.
        if (::stat(file->FTarget.c_str(), &old) == 0 && S_ISREG(old.st_mode)) (void)::fchmod(fd, old.st_mode & 07777);
        file->FFile = fdopen(fd, "wb");
#else
        file->FFile = _fdopen(fd, "wb");
#endif
        if (!file->FFile) {
            // Saved first, because closing and removing may change errno. The descriptor has no
            // stream to own it yet, so it is closed by hand.
            const int why = errno;
#if defined(_WIN32)
            _close(fd);
#else
            ::close(fd);
#endif
            fs::remove(file->FTemporary, ec);
            return fail(why);
        }
        file->FLimit = TestWriteLimit();
        return file;
    } catch (...) {
        return fail(ENOMEM);
    }
}

TReplacementFile::~TReplacementFile() { Discard(); }

// Keeps the first reason, since later failures are usually its consequences. Answers false so that
// callers can return it directly.
bool TReplacementFile::Fail(int errorNumber) {
    if (!FFailed) FError = Words(errorNumber);
    FFailed = true;
    return false;
}

bool TReplacementFile::Write(const void* data, size_t size) {
    if (FFailed || !FFile) return false;
    // With a limit of 100 and 90 bytes written, a write of 20 puts out 10 and then fails as a full
    // disk would. A write of exactly 10 passes.
    if (FLimit && size > *FLimit - std::min(FWritten, *FLimit)) {
        const size_t fits = static_cast<size_t>(*FLimit - std::min(FWritten, *FLimit));
        if (fits > 0) FWritten += std::fwrite(data, 1, fits, FFile);
        return Fail(ENOSPC);
    }
    // Cleared so that a short write that sets no errno is reported as EIO and not with a stale
    // code. The stream buffers, so a full disk may show only in Commit.
    errno = 0;
    const size_t written = std::fwrite(data, 1, size, FFile);
    FWritten += written;
    if (written != size) return Fail(errno != 0 ? errno : EIO);
    return true;
}

bool TReplacementFile::WriteAt(uint64_t offset, const void* data, size_t size) {
    if (FFailed || !FFile) return false;
    // Only bytes already written may be overwritten. Testing offset first keeps the subtraction
    // from wrapping: with 100 written, offset 96 and size 8, 8 exceeds 4 and the whole replacement
    // fails.
    if (offset > FWritten || size > FWritten - offset) return Fail(EINVAL);
    errno = 0;
    // The final seek returns to the end, so the next Write appends; FWritten stays as it was.
    if (!Seek(FFile, offset, SEEK_SET) || std::fwrite(data, 1, size, FFile) != size || !Seek(FFile, 0, SEEK_END))
        return Fail(errno != 0 ? errno : EIO);
    return true;
}

bool TReplacementFile::Commit() {
    if (FFailed || !FFile) {
        Discard();
        return false;
    }
    errno = 0;
    // The order matters: fflush hands the stream's buffer to the system, and only then can the
    // sync carry it to the disk. Both come before the move, so the target's name does not pass to
    // a file whose bytes are still in the cache.
    bool whole = std::fflush(FFile) == 0 && SyncToDisk(FFile);
    int why = errno;
    // The stream is closed in either case, also because Windows does not move a file held open
    // this way. A close error counts only if nothing failed earlier.
    if (std::fclose(FFile) != 0 && whole) {
        whole = false;
        why = errno;
    }
    // fclose has released the stream even if it failed; Discard must not close it again.
    FFile = nullptr;
    if (!whole) {
        Fail(why != 0 ? why : EIO);
        Discard();
        return false;
    }
    if (const int moved = MoveOver(FTemporary, FTarget); moved != 0) {
        Fail(moved);
        Discard();
        return false;
    }
    // An empty name tells Discard that there is no temporary left to remove.
    FTemporary.clear();
    return true;
}

// May run repeatedly, and after a successful Commit finds nothing to close or remove. The stream
// is closed before the removal, which Windows would otherwise refuse.
void TReplacementFile::Discard() {
    if (FFile) {
        std::fclose(FFile);
        FFile = nullptr;
    }
    if (!FTemporary.empty()) {
        std::error_code ec;
        fs::remove(FTemporary, ec);
        FTemporary.clear();
    }
    FFailed = true;
}

bool ReplaceFileBytes(const fs::path& path, std::string_view bytes, std::string* error) {
    std::unique_ptr<TReplacementFile> file = TReplacementFile::Create(path, error);
    if (!file) return false;
    // When either step fails, the temporary goes at the latest with the file object on return.
    if (file->Write(bytes) && file->Commit()) return true;
    if (error) *error = file->Error();
    return false;
}

namespace {

// What identifies a file: the file's own identity, or for a path that names nothing yet,
// its folder's and its name.
struct TIdentity {
    // Volume serial number and file index on Windows, st_dev and st_ino elsewhere.
    uint64_t Device = 0;
    uint64_t Index = 0;
    fs::path::string_type Name; // empty for an existing file
};

#if defined(_WIN32)

std::optional<TIdentity> ExistingIdentity(const fs::path& path) {
    // Access 0 asks only for the file's information, not its content; the backup flag is what lets
    // a directory be opened.
    const HANDLE handle = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(handle, &info) != 0;
    CloseHandle(handle);
    if (!known) return std::nullopt;
    return TIdentity{info.dwVolumeSerialNumber,
                     (uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow, {}};
}

bool SameName(const fs::path::string_type& a, const fs::path::string_type& b) {
    // Ignores case, so "New.txt" and "new.TXT" in one folder match even before either exists.
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

#else

std::optional<TIdentity> ExistingIdentity(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return TIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), {}};
}

bool SameName(const fs::path::string_type& a, const fs::path::string_type& b) { return a == b; }

#endif

std::optional<TIdentity> IdentityOf(const fs::path& path) {
    if (std::optional<TIdentity> existing = ExistingIdentity(path)) return existing;
    std::error_code ec;
    // Something is there but could not be identified, such as a link to nothing, or the path ends
    // in a separator: no answer is better than a guess.
    if (fs::exists(fs::symlink_status(path, ec)) || path.filename().empty()) return std::nullopt;
    // "new.txt" has no parent path and takes the current folder, so it matches "./new.txt".
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::optional<TIdentity> identity = ExistingIdentity(folder);
    if (identity) identity->Name = path.filename().native();
    return identity;
}

} // namespace

bool SameFile(const fs::path& a, const fs::path& b) {
    try {
        const std::optional<TIdentity> x = IdentityOf(a), y = IdentityOf(b);
        // Hard links to one file count as the same. The name keeps a missing "a/x" apart from the
        // folder "a", whose device and index it shares. False can also mean that a path could not
        // be identified.
        return x && y && x->Device == y->Device && x->Index == y->Index && x->Name.empty() == y->Name.empty() &&
               SameName(x->Name, y->Name);
    } catch (...) {
        return false;
    }
}

} // namespace quillon::platform
