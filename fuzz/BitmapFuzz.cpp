// libFuzzer target: the bitmap decoder and drawing what it accepts.

#include "PictureFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzPicture(data, size, TPictureFormat::pfBitmap);
}
