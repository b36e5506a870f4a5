// Fuzz target of the save-file decoder: any bytes must give a document or an error, and whatever is
// read must dump and write back without fault. Built with clang's libFuzzer and AddressSanitizer.

#include <cstddef>
#include <cstdint>

#include "engine/serialization/NrbfDump.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto doc = engine::NrbfReader::Read(std::span<const uint8_t>(data, size));
    if (!doc.Ok())
        return 0;
    (void)engine::NrbfDump::Write(doc.value);
    auto bytes = engine::NrbfWriter::Write(doc.value);
    if (bytes.Ok() && !engine::NrbfReader::Read(bytes.value).Ok())
        __builtin_trap(); // the writer wrote what the reader refuses
    return 0;
}
