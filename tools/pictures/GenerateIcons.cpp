// Command-line entry of the icon generator: writes the game's icon as PNG files in the hicolor theme's
// layout.
#include <exception>
#include <iostream>
#include <string>

#include "IconPicture.h"
#include "PictureFiles.h"

// Every size in IconSizes is drawn by DrawIcon and encoded by EncodePng in memory first, and one
// WriteDataFiles call then gets the whole list, so an exception while drawing comes before any
// writing. The exit code is 2 for a wrong argument count, 1 for an exception and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " FOLDER NAME\n"
                  << "  writes FOLDER/hicolor/SIZExSIZE/apps/NAME.png for every size of the icon\n";
        return 2;
    }
    try {
        std::vector<shoals::pictures::DataFile> files;
        for (int size : shoals::pictures::IconSizes) {
            std::string side = std::to_string(size);
            files.push_back({"hicolor/" + side + "x" + side + "/apps/" + argv[2] + ".png",
                             shoals::pictures::EncodePng(shoals::pictures::DrawIcon(size))});
        }
        shoals::pictures::WriteDataFiles(argv[1], files);
    } catch (const std::exception& error) {
        std::cerr << argv[0] << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
