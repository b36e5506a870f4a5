# Playthroughs of the core test scene, run by the program as a player would play them.
set(_content "${PROJECT_SOURCE_DIR}/content")
set(_scripts "${_content}/playthroughs")

# The scene loads with no error or warning line.
add_test(NAME playthrough.CoreTestLoadsCleanly
         COMMAND game --content "${_content}" run --scene CoreTest --frames 60)
set_tests_properties(playthrough.CoreTestLoadsCleanly PROPERTIES
                     PASS_REGULAR_EXPRESSION "log: 0 warnings, 0 errors"
                     FAIL_REGULAR_EXPRESSION "\\[warning\\]|\\[error\\]")

foreach(script CoreTest CoreTestRefusal)
  add_test(NAME playthrough.${script} COMMAND game --content "${_content}" play "${_scripts}/${script}.play")
endforeach()

# A wrong expectation is reported as a failure that names the step and what was found.
add_test(NAME playthrough.AWrongExpectationFails
         COMMAND game --content "${_content}" play "${_scripts}/CoreTestWrongExpectation.play" --quiet)
set_tests_properties(playthrough.AWrongExpectationFails PROPERTIES
                     PASS_REGULAR_EXPRESSION "FAIL  CoreTestWrongExpectation.play:6  expect player state PlayerMove[^\n]*\n *expected player state PlayerMove, but the player is in PlayerAnimating.*failed at step 3 of 4")
