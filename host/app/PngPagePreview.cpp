/*
 * Writes a print job as numbered PNG files into a folder instead of showing it on a screen.
 * ShowModal opens the folder once and does its listing, removals and new files relative to that
 * descriptor, so they stay in the same folder even if its path is renamed meanwhile. The old pages
 * are checked before any is removed, and a failed system call ends the preview with an exception.
 */
#include "PngPagePreview.h"
#include "rdprint/PagePng.h"
#include "rtl/Exceptions.h"
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {
// Owns one file descriptor and closes it on every way out, exceptions included; a negative value
// means none is held.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }
    // Gives up ownership: the caller must close the returned descriptor, and the destructor then
    // does nothing.
    int Release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

// Call with the errno of the failed call, taken before anything else can change it.
[[noreturn]] void Fail(const std::string& what, int error) {
    throw Exception(what + ": " + std::strerror(error));
}

// "page-N.png" with N a page number as this preview writes it.
bool IsPageName(const std::string& name) {
    const std::string prefix = "page-", suffix = ".png";
    // The length test leaves at least one character for the number, so number[0] below is valid.
    // "page-12.png" passes; "page-.png", "page-0.png" and "page-012.png" do not.
    if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    const std::string number = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    return number[0] != '0' && number.find_first_not_of("0123456789") == std::string::npos;
}

// The folder itself, never through a symbolic link.
Descriptor OpenFolder(const std::string& folder) {
    std::error_code ignored; // opening it tells what is wrong
    std::filesystem::create_directories(folder, ignored);
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (dir.Get() < 0) {
        const int error = errno;
        Fail("Cannot use \"" + folder + "\" as the preview folder" +
                 (error == ELOOP ? " (a symbolic link)" : ""),
             error);
    }
    // Descriptor cannot be copied or moved, so the descriptor is passed on to a new object built
    // directly in the caller.
    return Descriptor(dir.Release());
}

// The pages already in the folder; raises when one of them is not a regular file.
std::vector<std::string> ExistingPages(int dir, const std::string& folder) {
    // closedir also closes the descriptor it was given, so the listing gets a duplicate and the
    // caller's stays open.
    DIR* listing = ::fdopendir(::dup(dir));
    if (!listing) {
        const int error = errno;
        Fail("Cannot list the preview folder \"" + folder + "\"", error);
    }
    std::vector<std::string> pages;
    std::string foreign;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (!IsPageName(name)) continue;
        struct stat info;
        // The entry itself is examined, so a symbolic link is refused even when it points to a
        // regular file. The name is only noted here, so that the listing is closed before the
        // exception.
        if (::fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
            pages.push_back(name);
        else
            foreign = name;
    }
    ::closedir(listing);
    if (!foreign.empty())
        throw Exception("\"" + foreign + "\" in the preview folder \"" + folder +
                        "\" is not a page file; nothing was written");
    return pages;
}

void WriteNewFile(int dir, const std::string& name, const std::vector<unsigned char>& bytes) {
    // O_EXCL makes the call fail if the name has appeared again since the old pages were removed,
    // so an existing file is not written into.
    Descriptor file(::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (file.Get() < 0) {
        const int error = errno;
        Fail("Cannot create the page image \"" + name + "\"", error);
    }
    // One write may take only part of the data: if 4096 of 10000 bytes go out, the next call
    // starts at byte 4096. An interrupted call is repeated from the same place.
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(file.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            Fail("Cannot write the page image \"" + name + "\"", error);
        }
        done += static_cast<size_t>(n);
    }
    // Some write errors are reported only at closing, so the result is checked here. Release comes
    // first, so the destructor does not close the same number again.
    if (::close(file.Release()) != 0) {
        const int error = errno;
        Fail("Cannot write the page image \"" + name + "\"", error);
    }
}
} // namespace

void PngPagePreview::ShowModal(const TRDprintJob& job) {
    const Descriptor dir = OpenFolder(folder_);
    // A name of its own is removed rather than overwritten: a second hard link to another file
    // keeps that file's content.
    for (const std::string& stale : ExistingPages(dir.Get(), folder_))
        if (::unlinkat(dir.Get(), stale.c_str(), 0) != 0 && errno != ENOENT) {
            const int error = errno;
            Fail("Cannot remove the old page image \"" + stale + "\"", error);
        }
    // Pages count from 1, in the file names and for the renderer. The counter rises after a file
    // is complete, so a page that failed is not counted.
    for (int page = 1; page <= static_cast<int>(job.Pages.size()); ++page) {
        WriteNewFile(dir.Get(), "page-" + std::to_string(page) + ".png", RenderPagePng(job, page));
        ++written_;
    }
}
