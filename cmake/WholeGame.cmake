# game_whole_game(<Name> <script.play>...)
#
# The game played through as a player plays it: the scripts (relative to content/playthroughs/)
# chained in one run, each starting where the one before hands over. CTest label "wholegame".
#   wholegame.<Name>             the chain in one run, checking every save it makes (--check-saves)
#   wholegame.<Name>.Restart<k>  the same chain across restarts of the program on one data folder:
#                                run k takes the game up at restart point k-1 from the main menu's
#                                Continue and quits to the main menu at point k; the last run plays
#                                on to the end. The one-run chain already checks every save, so
#                                these runs do not check theirs again (it would double the suite's
#                                longest path).
# The restart points are the scripts' `restart point` steps, counted when CMake configures.
function(game_whole_game name)
  set(content "${PROJECT_SOURCE_DIR}/content")
  set(scripts "${content}/playthroughs")
  set(data "${CMAKE_BINARY_DIR}/playthrough-data/wholegame-${name}")
  set(prefix "wholegame.${name}")
  set(paths "")
  set(points 0)
  foreach(script IN LISTS ARGN)
    list(APPEND paths "${scripts}/${script}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${scripts}/${script}")
    file(STRINGS "${scripts}/${script}" marks REGEX "^[ \t]*restart[ \t]+point[ \t]*(#.*)?$")
    list(LENGTH marks n)
    math(EXPR points "${points} + ${n}")
  endforeach()

  add_test(NAME ${prefix}.FreshData COMMAND "${CMAKE_COMMAND}" -E rm -rf "${data}")
  set_tests_properties(${prefix}.FreshData PROPERTIES FIXTURES_SETUP ${prefix}.fresh LABELS wholegame)

  add_test(NAME ${prefix} COMMAND game --content "${content}" --data "${data}/once" play ${paths} --check-saves --quiet)
  # The longest runs of the suite start first, so they do not make the suite's wall time.
  set_tests_properties(${prefix} PROPERTIES FIXTURES_REQUIRED ${prefix}.fresh LABELS wholegame TIMEOUT 2400 COST 100000
                       FAIL_REGULAR_EXPRESSION "FAIL  ")

  set(previous ${prefix}.fresh)
  math(EXPR runs "${points} + 1")
  foreach(k RANGE 1 ${runs})
    set(flags "")
    if(k GREATER 1)
      math(EXPR from "${k} - 1")
      list(APPEND flags --continue-at-restart ${from})
    endif()
    if(k LESS_EQUAL points)
      list(APPEND flags --stop-at-restart ${k})
    endif()
    add_test(NAME ${prefix}.Restart${k}
             COMMAND game --content "${content}" --data "${data}/restarts" play ${paths} ${flags} --quiet)
    set_tests_properties(${prefix}.Restart${k} PROPERTIES FIXTURES_REQUIRED ${previous}
                         FIXTURES_SETUP ${prefix}.restart${k} LABELS wholegame TIMEOUT 2400 COST 100000
                         FAIL_REGULAR_EXPRESSION "FAIL  ")
    set(previous ${prefix}.restart${k})
  endforeach()
endfunction()
