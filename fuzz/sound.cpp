// Sounds: the WAV and Ogg header readers of the audio clips.
#include "engine/anim/audio.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, unsigned long size) {
    fuzz::Quiet();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    eng::AudioClip wav, ogg;
    eng::AudioClip::readWavHeader(bytes, wav);
    eng::AudioClip::readOggHeader(bytes, ogg);
    return 0;
}
