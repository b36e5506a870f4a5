# Playthroughs of the core test scene, run by the program as a player would play them.
set(_content "${PROJECT_SOURCE_DIR}/content")
set(_scripts "${_content}/playthroughs")
# Each run keeps its saves and preferences in a folder of its own under the build tree.
set(_data "${CMAKE_CURRENT_BINARY_DIR}/playthrough-data")

# The scene's clean load, its main script and its out-of-order script are declared with the
# locations' own declaration (tests/locations/coretest/tests.cmake); this run of the main script
# leaves the autosave that the runs below start from.
add_test(NAME playthrough.CoreTest
         COMMAND game --content "${_content}" --data "${_data}/CoreTest" play "${_scripts}/CoreTest.play" --check-saves)

# A wrong expectation is reported as a failure that names the step and what was found.
add_test(NAME playthrough.AWrongExpectationFails
         COMMAND game --content "${_content}" --data "${_data}/wrong" play "${_scripts}/CoreTestWrongExpectation.play" --quiet)
set_tests_properties(playthrough.AWrongExpectationFails PROPERTIES
                     PASS_REGULAR_EXPRESSION "FAIL  CoreTestWrongExpectation.play:6  expect player state PlayerMove[^\n]*\n *expected player state PlayerMove, but the player is in PlayerAnimating.*failed at step 3 of 4")

# window_test(NAME SCENE PASS ARGS...): the game in a window on a private X display of its own
# (skipped only without Xvfb), alone, with no warning or error line; PASS is the output expected.
function(window_test name scene pass)
  add_test(NAME window.${name}
           COMMAND sh -c "command -v xvfb-run >/dev/null || { echo 'Xvfb is not installed: skipped'; exit 77; }; exec xvfb-run -a -s '-screen 0 1280x720x24' \"$@\""
                   window-test $<TARGET_FILE:game> --content "${_content}" --data "${_data}/window-${name}" window
                   --scene ${scene} --window --software --no-sound --no-vsync --fixed-step --report
                   --screenshot "${CMAKE_CURRENT_BINARY_DIR}/${name}.png" ${ARGN})
  set_tests_properties(window.${name} PROPERTIES
                       SKIP_RETURN_CODE 77 RUN_SERIAL TRUE TIMEOUT 600
                       ENVIRONMENT "DBUS_SESSION_BUS_ADDRESS=disabled:"
                       PASS_REGULAR_EXPRESSION "in a window.*screenshot '[^']*': ([2-9]|[1-9][0-9]) colours.*${pass}"
                       FAIL_REGULAR_EXPRESSION "\\[warning\\]|\\[error\\]")
endfunction()
# Two clicks put into SDL's event queue walk the player to the second vertex and take the coin.
window_test(CoreTestUnderXvfb CoreTest "walk graph Map1: vertex 2,.*inventory: coin"
            --frames 900 --tap -3,-2@20 --tap 1.2,-1.7@400)
# The main menu with its buttons drawn.
window_test(MainMenuUnderXvfb MainMenu "buttons drawn: ([5-9]|[1-9][0-9]) of" --frames 400)
# The window loses the focus over the core test scene: the pause menu opens over the HUD, its
# buttons drawn.
window_test(PauseMenuUnderXvfb CoreTest "buttons drawn: [0-9]+ of [0-9]+ \\(.*ContinueButton, SaveButton, LoadButton"
            --frames 300 --focus-loss 60)
# The splash plays the logo clip with its decoded pictures.
window_test(SplashLogoUnderXvfb Splash "video 'logo' on '[^']*': playing, frame [1-9][0-9]*, decoded pictures"
            --frames 200)
# The engine suite's window tests start an X server of their own: alone, so a busy machine does
# not starve it (the names come from the suite's discovered list when CTest reads it).
file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/window-serial.cmake"
     "foreach(t IN LISTS engine_tests_TESTS)\n  if(t MATCHES \"^Xvfb\")\n    set_tests_properties(\"\${t}\" PROPERTIES RUN_SERIAL TRUE TIMEOUT 600)\n  endif()\nendforeach()\n")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${CMAKE_CURRENT_BINARY_DIR}/window-serial.cmake")

# Two scripts in one run: the second starts in the scene and the state where the first leaves it.
add_test(NAME playthrough.CoreTestChain
         COMMAND game --content "${_content}" --data "${_data}/chain"
                 play "${_scripts}/CoreTest.play" "${_scripts}/CoreTestBack.play" --seed 1 --check-saves)
set_tests_properties(playthrough.CoreTestChain PROPERTIES
                     PASS_REGULAR_EXPRESSION "passed: [0-9]+ steps.*playing CoreTestBack.play after CoreTest.play.*passed: [0-9]+ steps"
                     FAIL_REGULAR_EXPRESSION "FAIL  ")

# A run started from the autosave that the core test script leaves in its data folder, which goes
# on to the second screen and, chained, back again.
set_tests_properties(playthrough.CoreTest PROPERTIES FIXTURES_SETUP CoreTestAutosave)
add_test(NAME playthrough.CoreTestFromTheAutosave
         COMMAND game --content "${_content}" --data "${_data}/CoreTest"
                 play "${_scripts}/CoreTestFromSlot.play" "${_scripts}/CoreTestBack.play" --from-slot 0 --check-saves)
set_tests_properties(playthrough.CoreTestFromTheAutosave PROPERTIES
                     FIXTURES_REQUIRED CoreTestAutosave
                     PASS_REGULAR_EXPRESSION "started from slot 0.*playing CoreTestBack.play after CoreTestFromSlot.play.*passed: [0-9]+ steps"
                     FAIL_REGULAR_EXPRESSION "FAIL  ")

add_test(NAME playthrough.RestartFreshData COMMAND "${CMAKE_COMMAND}" -E rm -rf "${_data}/restart")
set_tests_properties(playthrough.RestartFreshData PROPERTIES FIXTURES_SETUP CoreTestRestartFresh)

# A restarted program: the first run quits to the main menu at the script's restart point, the
# second starts at the main menu on the same data, presses Continue and plays on after that point.
add_test(NAME playthrough.RestartQuitsToTheMainMenu
         COMMAND game --content "${_content}" --data "${_data}/restart"
                 play "${_scripts}/CoreTestRestart.play" --stop-at-restart 1 --check-saves)
set_tests_properties(playthrough.RestartQuitsToTheMainMenu PROPERTIES
                     FIXTURES_SETUP CoreTestRestart FIXTURES_REQUIRED CoreTestRestartFresh
                     PASS_REGULAR_EXPRESSION "restart point: quit to the main menu"
                     FAIL_REGULAR_EXPRESSION "FAIL  |CoreTestRestart.play:(1[4-9]|2[0-9]) ")
add_test(NAME playthrough.RestartContinuesAfterThePoint
         COMMAND game --content "${_content}" --data "${_data}/restart"
                 play "${_scripts}/CoreTestRestart.play" --continue-at-restart 1 --check-saves)
set_tests_properties(playthrough.RestartContinuesAfterThePoint PROPERTIES
                     FIXTURES_REQUIRED CoreTestRestart
                     PASS_REGULAR_EXPRESSION "continued from the main menu.*continued after restart point 1.*passed: [0-9]+ steps"
                     FAIL_REGULAR_EXPRESSION "FAIL  ")

# The whole game from the splash to the final movie and back to the main menu, as
# content/playthroughs/WholeGame.txt chains it.
file(STRINGS "${_scripts}/WholeGame.txt" _whole_game REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_scripts}/WholeGame.txt")
game_whole_game(FromTheSplash ${_whole_game})

# The frame times of a run, per scene and by what a frame did, with the peak memory.
add_test(NAME playthrough.TimingsPerScene
         COMMAND game --content "${_content}" --data "${_data}/timings" play "${_scripts}/CoreTest.play" --timings --quiet)
set_tests_properties(playthrough.TimingsPerScene PROPERTIES
                     PASS_REGULAR_EXPRESSION "scene CoreTest: [0-9]+ frames, median [0-9.]+, 99th [0-9.]+, worst [0-9.]+ \\([a-z ]+\\).*checkpoint frames: [0-9]+.*autosave frames: 1,.*peak memory: [0-9]+ MB"
                     FAIL_REGULAR_EXPRESSION "FAIL  ")
