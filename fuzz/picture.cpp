// Pictures: PNG and JPEG decoding of any bytes, within the decoder's limits.
#include "engine/render/texture.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, unsigned long size) {
    fuzz::Quiet();
    eng::Texture texture;
    texture.loadImage(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
