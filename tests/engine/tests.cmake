# Extra test steps of the engine's tests.
include("${CMAKE_CURRENT_LIST_DIR}/serialization/fuzz/fuzz.cmake")
