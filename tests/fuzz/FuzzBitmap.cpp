// libFuzzer target: any bytes handed to the bitmap reader give a whole picture or a refusal, never a fault.
#include "core/BitmapReader.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    shoals::DecodedBitmap out;
    if (shoals::DecodeBitmap(data, size, out) != shoals::BitmapResult::Ok) {
        if (out.Width != 0 || out.Height != 0 || !out.Pixels.empty()) std::abort(); // refused, yet written
        return 0;
    }
    const bool sane = out.Width >= 1 && out.Height >= 1 && out.Width <= 4096 && out.Height <= 4096 &&
                      out.Pixels.size() == size_t(out.Width) * size_t(out.Height) * 3;
    if (!sane) std::abort();
    return 0;
}
