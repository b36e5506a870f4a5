/*
 * Logs a missing table key here, so the template header needs no logging include.
 */
#include "engine/collections/OrderedDictionary.h"

#include "engine/log/Log.h"

namespace engine::detail
{

void LogMissingDictionaryKey(const std::string& key)
{
    Log::Error(Str("a table was asked for the key ", key, ", which it does not hold"));
}

} // namespace engine::detail
