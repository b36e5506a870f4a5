# game_location_playthroughs(<Name> SCENE <scene> MAIN <main.play>
#                            [RESUME <resume.play> [FROM_SLOT <n>]] [OUT_OF_ORDER <script.play>...]
#                            [SEED <n>])
#
# A location's CTest entries, declared once from its tests/locations/<location>/tests.cmake.
# Script paths are relative to content/playthroughs/. Every run keeps its saves in its own data
# folder under the build tree, emptied before the location's runs start:
#   location.<Name>.LoadsCleanly   the scene loads and runs 60 frames with no warning or error line
#   location.<Name>.Main           the main script, checking every save it makes (--check-saves)
#   location.<Name>.Resume         the resume script in a fresh run on the main script's data folder,
#                                  from slot FROM_SLOT (default 0); CTest runs it after Main
#   location.<Name>.<script>       each out-of-order script, in a data folder of its own
#   location.<Name>.Monkey         random play on the scene (game monkey) for MONKEY_FRAMES frames
#                                  (default 3000) from a fixed seed: no error line, never stuck
# SEED, when given, seeds the engine's random state of every play run (and the monkey's).
function(game_location_playthroughs name)
  cmake_parse_arguments(arg "" "SCENE;MAIN;RESUME;FROM_SLOT;SEED;MONKEY_FRAMES" "OUT_OF_ORDER" ${ARGN})
  if(NOT arg_SCENE OR NOT arg_MAIN)
    message(FATAL_ERROR "game_location_playthroughs(${name}): SCENE and MAIN are required")
  endif()
  set(content "${PROJECT_SOURCE_DIR}/content")
  set(scripts "${content}/playthroughs")
  set(data "${CMAKE_BINARY_DIR}/playthrough-data/location-${name}")
  set(prefix "location.${name}")
  set(flags --check-saves)
  if(DEFINED arg_SEED)
    list(APPEND flags --seed ${arg_SEED})
  endif()
  if(NOT DEFINED arg_FROM_SLOT)
    set(arg_FROM_SLOT 0)
  endif()

  add_test(NAME ${prefix}.LoadsCleanly
           COMMAND game --content "${content}" --data "${data}/loads" run --scene "${arg_SCENE}" --frames 60)
  set_tests_properties(${prefix}.LoadsCleanly PROPERTIES
                       PASS_REGULAR_EXPRESSION "log: 0 warnings, 0 errors"
                       FAIL_REGULAR_EXPRESSION "\\[warning\\]|\\[error\\]")

  # Saves of an earlier ctest run must not leak into this one.
  add_test(NAME ${prefix}.FreshData COMMAND "${CMAKE_COMMAND}" -E rm -rf "${data}")
  set_tests_properties(${prefix}.FreshData PROPERTIES FIXTURES_SETUP ${prefix}.fresh)

  add_test(NAME ${prefix}.Main
           COMMAND game --content "${content}" --data "${data}/main" play "${scripts}/${arg_MAIN}" ${flags})
  set_tests_properties(${prefix}.Main PROPERTIES FIXTURES_REQUIRED ${prefix}.fresh
                       FIXTURES_SETUP ${prefix}.saves)

  if(arg_RESUME)
    add_test(NAME ${prefix}.Resume
             COMMAND game --content "${content}" --data "${data}/main" play "${scripts}/${arg_RESUME}"
                     --from-slot ${arg_FROM_SLOT} ${flags})
    set_tests_properties(${prefix}.Resume PROPERTIES FIXTURES_REQUIRED "${prefix}.fresh;${prefix}.saves")
  endif()

  if(NOT DEFINED arg_MONKEY_FRAMES)
    set(arg_MONKEY_FRAMES 3000)
  endif()
  set(monkey_seed 1)
  if(DEFINED arg_SEED)
    set(monkey_seed ${arg_SEED})
  endif()
  add_test(NAME ${prefix}.Monkey
           COMMAND game --content "${content}" --data "${data}/monkey" monkey --scene "${arg_SCENE}"
                   --seed ${monkey_seed} --frames ${arg_MONKEY_FRAMES})
  set_tests_properties(${prefix}.Monkey PROPERTIES FIXTURES_REQUIRED ${prefix}.fresh)

  foreach(script IN LISTS arg_OUT_OF_ORDER)
    get_filename_component(stem "${script}" NAME_WE)
    add_test(NAME ${prefix}.${stem}
             COMMAND game --content "${content}" --data "${data}/${stem}" play "${scripts}/${script}" ${flags})
    set_tests_properties(${prefix}.${stem} PROPERTIES FIXTURES_REQUIRED ${prefix}.fresh)
  endforeach()
endfunction()
