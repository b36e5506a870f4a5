# The decoder fuzz target: clang's libFuzzer with AddressSanitizer over the stream reader, writer and
# dump, seeded with the .NET-written fixtures. The test run fuzzes for NRBF_FUZZ_SECONDS (60 by
# default); for a longer run by hand: <build>/tests/nrbf_fuzz -max_total_time=3600 <corpus dir>
find_program(NRBF_CLANGXX NAMES clang++ clang++-14)
if(NRBF_CLANGXX)
  set(nrbf_fuzz_sources
      "${CMAKE_CURRENT_LIST_DIR}/NrbfReaderFuzz.cpp"
      "${PROJECT_SOURCE_DIR}/engine/serialization/NrbfReader.cpp"
      "${PROJECT_SOURCE_DIR}/engine/serialization/NrbfDocument.cpp"
      "${PROJECT_SOURCE_DIR}/engine/serialization/NrbfTypes.cpp"
      "${PROJECT_SOURCE_DIR}/engine/serialization/NrbfDump.cpp"
      "${PROJECT_SOURCE_DIR}/engine/serialization/NrbfWriter.cpp")
  set(nrbf_fuzz_exe "${CMAKE_CURRENT_BINARY_DIR}/nrbf_fuzz")
  add_custom_command(OUTPUT "${nrbf_fuzz_exe}"
                     COMMAND "${NRBF_CLANGXX}" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined
                             "-I${PROJECT_SOURCE_DIR}" ${nrbf_fuzz_sources} -o "${nrbf_fuzz_exe}"
                     DEPENDS ${nrbf_fuzz_sources} COMMENT "Building the save-file decoder fuzz target")
  add_custom_target(nrbf_fuzz_build ALL DEPENDS "${nrbf_fuzz_exe}")
  set(NRBF_FUZZ_SECONDS 60 CACHE STRING "Seconds the test run fuzzes the save-file decoder")
  set(nrbf_corpus "${CMAKE_CURRENT_BINARY_DIR}/nrbf_fuzz_corpus")
  add_test(NAME nrbf_decoder_fuzz
           COMMAND bash -c "mkdir -p '${nrbf_corpus}' && cp '${CMAKE_CURRENT_LIST_DIR}'/../fixtures/*.wemosave* '${nrbf_corpus}'/ && '${nrbf_fuzz_exe}' -max_total_time=${NRBF_FUZZ_SECONDS} -print_final_stats=1 '${nrbf_corpus}'")
  set_tests_properties(nrbf_decoder_fuzz PROPERTIES TIMEOUT 600)
endif()
