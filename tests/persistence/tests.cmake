# The save-file peer check: a small C# reader of the project's own, compiled with Mono, decodes the
# files this codec writes. Without Mono the peer tests skip.
find_program(NRBF_MCS mcs)
find_program(NRBF_MONO mono)
if(NRBF_MCS AND NRBF_MONO AND TARGET persistence_tests)
  set(nrbf_peer_source "${CMAKE_CURRENT_LIST_DIR}/save/peer/NrbfPeer.cs")
  set(nrbf_peer_exe "${CMAKE_CURRENT_BINARY_DIR}/NrbfPeer.exe")
  add_custom_command(OUTPUT "${nrbf_peer_exe}"
                     COMMAND "${NRBF_MCS}" -nologo "-out:${nrbf_peer_exe}" "${nrbf_peer_source}"
                     DEPENDS "${nrbf_peer_source}" COMMENT "Compiling the .NET save-file peer")
  add_custom_target(nrbf_peer DEPENDS "${nrbf_peer_exe}")
  add_dependencies(persistence_tests nrbf_peer)
  target_compile_definitions(persistence_tests PRIVATE NRBF_PEER_COMMAND="${NRBF_MONO} ${nrbf_peer_exe}")
endif()
