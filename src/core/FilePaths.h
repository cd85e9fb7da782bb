// File names as the game writes them ("TEXTURES\logotip.bmp"), found in the data folder ignoring case.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace shoals {

// The name found in folder (the data folder): splits it at "\" and "/", and matches each component against the
// entries of the folder found so far without regard to case. Returns folder/the path of the existing file or
// folder; where a component has no match the rest is appended as written (with "/" as separator), so that
// opening it fails as it should. A name that starts with "/" is found from the root, whatever the folder.
std::string ResolvePath(const std::string& folder, std::string_view name);

// folder/name with one slash between them, whatever the folder ends in.
std::string JoinPath(const std::string& folder, const std::string& name);

// A base folder by the XDG rules: the variable's value where it is an absolute path (trailing slashes taken off),
// else belowHome in an absolute home ("~/.config"), else nothing.
std::optional<std::string> XdgBaseFolder(const char* variable, const char* home, const std::string& belowHome);

} // namespace shoals
