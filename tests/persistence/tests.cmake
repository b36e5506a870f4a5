# The save-file peer check: a small C# reader of the project's own, compiled with Mono, decodes the
# files this codec writes. Without Mono the peer tests skip.
find_program(NRBF_MCS mcs)
find_program(NRBF_MONO mono)
# persistence_peer(NAME SOURCE DEFINITION REFERENCE): compiles a peer program and gives the tests
# the command that runs it; its path is left in NAME_exe.
function(persistence_peer name source definition reference)
  set(exe "${CMAKE_CURRENT_BINARY_DIR}/${name}.exe")
  add_custom_command(OUTPUT "${exe}" COMMAND "${NRBF_MCS}" -nologo "-r:${reference}" "-out:${exe}" "${source}"
                     DEPENDS "${source}" COMMENT "Compiling the .NET peer ${name}")
  string(TOLOWER "${name}" target)
  add_custom_target(${target} DEPENDS "${exe}")
  add_dependencies(persistence_tests ${target})
  target_compile_definitions(persistence_tests PRIVATE ${definition}="${NRBF_MONO} ${exe}")
  set(${name}_exe "${exe}" PARENT_SCOPE)
endfunction()
if(NRBF_MCS AND NRBF_MONO AND TARGET persistence_tests)
  persistence_peer(NrbfPeer "${CMAKE_CURRENT_LIST_DIR}/save/peer/NrbfPeer.cs" NRBF_PEER_COMMAND System.Numerics.dll)
  set(nrbf_peer_exe "${NrbfPeer_exe}")
  # The play-session log's peer: .NET's XmlSerializer reads the game's log and writes one for the game.
  persistence_peer(SessionsPeer "${CMAKE_CURRENT_LIST_DIR}/services/peer/SessionsPeer.cs" SESSIONS_PEER_COMMAND
                   System.Xml.dll)
endif()

# The program's save commands on the .NET-written fixtures: save-dump prints each fixture's dump
# exactly, and what save-reencode writes the .NET reader dumps the same way.
if(TARGET game)
  set(nrbf_command_check "${CMAKE_CURRENT_LIST_DIR}/save/SaveCommandCheck.cmake")
  set(nrbf_fixtures "${PROJECT_SOURCE_DIR}/tests/engine/serialization/fixtures")
  add_test(NAME save_dump_fixtures
           COMMAND "${CMAKE_COMMAND}" "-DGAME=$<TARGET_FILE:game>" "-DFIXTURES=${nrbf_fixtures}"
                   "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/save_commands" -DMODE=dump -P "${nrbf_command_check}")
  set(nrbf_peer_args "")
  if(TARGET nrbfpeer)
    set(nrbf_peer_args "-DMONO=${NRBF_MONO}" "-DPEER=${nrbf_peer_exe}")
  endif()
  add_test(NAME save_reencode_fixtures_read_by_dotnet
           COMMAND "${CMAKE_COMMAND}" "-DGAME=$<TARGET_FILE:game>" "-DFIXTURES=${nrbf_fixtures}"
                   "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/save_commands" -DMODE=reencode ${nrbf_peer_args}
                   -P "${nrbf_command_check}")
  set_tests_properties(save_reencode_fixtures_read_by_dotnet PROPERTIES SKIP_REGULAR_EXPRESSION "Mono is not installed")
endif()

# "game save-check FILE" says whether the game would load a file and, when not, why.
if(TARGET game)
  set(save_check_fixtures "${CMAKE_CURRENT_LIST_DIR}/save/fixtures")
  foreach(case
          "coretest.wemosave|would load '[^']*coretest.wemosave'"
          "truncated.wemosave|would not load '[^']*': it is damaged: at byte 0x[0-9a-f]+: a string"
          "other-root.wemosave|would not load '[^']*': its root record is a SaveGams, neither a SaveGame"
          "trailing.wemosave|would not load '[^']*': it is damaged: 3 bytes follow its end record")
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 file)
    list(GET parts 1 expected)
    add_test(NAME save_check.${file}
             COMMAND game --content "${PROJECT_SOURCE_DIR}/content" --data "${CMAKE_CURRENT_BINARY_DIR}/save_check"
                     save-check "${save_check_fixtures}/${file}")
    set_tests_properties(save_check.${file} PROPERTIES PASS_REGULAR_EXPRESSION "${expected}")
  endforeach()
endif()

# The typed read's fuzz target (the snapshot and slot-index records a restore reads): its own
# mutation driver under the build's sanitizers, seeded with the .NET-written fixtures and the
# game's own files. TYPED_READ_FUZZ_SECONDS (20 by default) is how long the test run fuzzes.
add_executable(typed_read_fuzz "${CMAKE_CURRENT_LIST_DIR}/save/fuzz/TypedReadFuzz.cpp")
game_warnings(typed_read_fuzz)
game_link_layers(typed_read_fuzz engine core persistence)
set(TYPED_READ_FUZZ_SECONDS 20 CACHE STRING "Seconds the test run fuzzes the typed save read")
add_test(NAME typed_read_fuzz
         COMMAND typed_read_fuzz --seconds ${TYPED_READ_FUZZ_SECONDS} "${PROJECT_SOURCE_DIR}/tests/engine/serialization/fixtures"
                 "${CMAKE_CURRENT_LIST_DIR}/save/fixtures")
set_tests_properties(typed_read_fuzz PROPERTIES TIMEOUT 300 PASS_REGULAR_EXPRESSION "no fault"
                     ENVIRONMENT "GAME_CONTENT_DIR=${PROJECT_SOURCE_DIR}/content")

# "game save-bench FILE [N]" times the codec on any save: both medians on their own lines.
if(TARGET game)
  foreach(file save-typical.wemosave index-typical.wemosaves)
    add_test(NAME save_bench.${file}
             COMMAND game --content "${PROJECT_SOURCE_DIR}/content" save-bench
                     "${PROJECT_SOURCE_DIR}/tests/engine/serialization/fixtures/${file}" 5)
    set_tests_properties(save_bench.${file} PROPERTIES PASS_REGULAR_EXPRESSION "^decode [0-9.e+-]+\nencode [0-9.e+-]+\n$")
  endforeach()
endif()
