/*
 * libFuzzer entry point that runs each input through the photo reader's sandbox.
 */
#include "FuzzReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return bc::fuzz::RunFuzzInput(bc::fuzz::Reader::Photo, data, size);
}
