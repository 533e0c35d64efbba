#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// File operations for save data. Nothing throws: failures come back as false / empty with the
// reason in `error`.
class Files {
public:
    Files() = delete;

    // Readers see either the old content or the new one, never a mix or an empty file, even
    // when the process dies half-way: the bytes go to a temporary file in the same folder,
    // reach the disk, and only then take the target's name.
    static bool Replace(const std::filesystem::path& path, std::span<const std::uint8_t> content,
                        std::string& error);

    // Files larger than maxSize are refused rather than read.
    static std::optional<std::vector<std::uint8_t>>
    ReadAll(const std::filesystem::path& path, std::string& error, std::size_t maxSize = 16u << 20);

    // True for a regular file (or a link to one); folders do not count.
    static bool Exists(const std::filesystem::path& path);

    static bool Delete(const std::filesystem::path& path, std::string& error);

    // A process killed half-way through Replace leaves its temporary file behind. This removes such
    // files from `folder` (not its subfolders): only names of Replace's own pattern, only regular
    // files that no writer holds and that were last written at least `minimumAge` ago. Gives the
    // paths removed; the ones that could not be removed are added to `errors`.
    static std::vector<std::filesystem::path> RemoveStaleTemporaries(const std::filesystem::path& folder,
                                                                     std::chrono::seconds minimumAge,
                                                                     std::vector<std::string>& errors);

    // Whether `name` is one of the temporary names Replace gives.
    static bool IsTemporaryName(std::string_view name);
};

} // namespace platform
