// Command-line entry of the picture generator: writes the game's bitmaps and boat mesh into a data folder.
#include <exception>
#include <iostream>

#include "PictureFiles.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " DATA_FOLDER FONT_FILE\n"
                  << "  DATA_FOLDER  where TEXTURES/ and seeman.qze are written\n"
                  << "  FONT_FILE    a bold TrueType face with Latin and Cyrillic (DejaVu Sans Bold)\n";
        return 2;
    }
    try {
        const shoals::pictures::FontFace font(argv[2]);
        shoals::pictures::WriteDataFiles(argv[1], shoals::pictures::MakePictureFiles(font));
    } catch (const std::exception& error) {
        std::cerr << argv[0] << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
