// File names as the game writes them ("TEXTURES\logotip.bmp"), resolved against the current folder ignoring case.
#pragma once
#include <string>
#include <string_view>

namespace shoals {

// Splits the name at "\" and "/", and matches each component against the entries of the folder found so far
// without regard to case. Returns the path of the existing file or folder; where a component has no match the
// rest is appended as written (with "/" as separator), so that opening it fails as it should.
std::string ResolvePath(std::string_view name);

} // namespace shoals
