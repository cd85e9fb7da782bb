// Case-insensitive resolution of the game's constant file names.
#include "core/FilePaths.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

namespace shoals {
namespace {

// Turns names written with either slash, in whatever case, into paths as the disk spells them, and
// builds base folders. ResolvePath splits the name and walks down one component at a time, each
// entry found becoming the folder searched next. Nothing is cached, so each call looks at the disk
// again. Joining and choosing base folders work on the text alone.
std::vector<std::string> SplitComponents(std::string_view name) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : name) {
        if (c == '\\' || c == '/') {
            // Empty pieces are dropped, so leading, doubled and trailing separators vanish:
            // "\a//b/" gives "a" and "b".
            if (!current.empty()) parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) parts.push_back(current);
    return parts;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

// The entry of folder whose name equals wanted ignoring case; an exact match wins over others.
std::string FindEntry(const std::filesystem::path& folder, const std::string& wanted) {
    std::error_code error;
    if (std::filesystem::exists(folder / wanted, error)) return wanted;
    // An empty folder path means the current one, which the iterator needs spelled out as ".".
    std::filesystem::directory_iterator it(folder.empty() ? "." : folder, error), end;
    for (; !error && it != end; it.increment(error)) {
        std::string entry = it->path().filename().string();
        if (SameIgnoringCase(entry, wanted)) return entry;
    }
    return {};
}

} // namespace

std::string ResolvePath(const std::string& folder, std::string_view name) {
    // Only '/' means the root: a leading '\' is dropped by the split and the name stays under
    // folder.
    const bool absolute = !name.empty() && name.front() == '/';
    std::filesystem::path resolved = absolute ? std::filesystem::path("/") : std::filesystem::path(folder);
    bool matching = true;
    for (const std::string& part : SplitComponents(name)) {
        std::string entry = matching ? FindEntry(resolved, part) : std::string();
        if (entry.empty()) {
            matching = false;
            entry = part;
        }
        resolved /= entry;
    }
    return resolved.string();
}

namespace {

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

std::string WithoutTrailingSlashes(std::string path) {
    // The size check keeps the root: "///" shrinks to "/", not to nothing.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

std::string JoinPath(const std::string& folder, const std::string& name) {
    std::string base = WithoutTrailingSlashes(folder);
    return base + (base == "/" ? "" : "/") + name;
}

std::optional<std::string> XdgBaseFolder(const char* variable, const char* home, const std::string& belowHome) {
    // An unset, empty or relative variable fails the test alike and falls through to home.
    if (IsAbsolute(variable)) return WithoutTrailingSlashes(variable);
    if (IsAbsolute(home)) return JoinPath(home, belowHome);
    return std::nullopt;
}

} // namespace shoals
