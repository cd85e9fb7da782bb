// Choosing a piece by track number.
#include "sounds/Pieces.h"

#include <stdexcept>

namespace shoals::sounds {

PieceDef MakePiece(int index) {
    switch (index) {
    case 0:
        return MakeShanty();
    case 1:
        return MakeBallad();
    case 2:
        return MakeChiptune();
    case 3:
        return MakeDrive();
    default:
        throw std::out_of_range("there are four pieces");
    }
}

} // namespace shoals::sounds
