# The game's scene flow: every scene that is loaded exists, a run starts at the splash, and the
# start-up, front-end, continue and ending playthroughs.
add_test(NAME sceneflow.EveryLoadedSceneExists
         COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -P ${CMAKE_CURRENT_SOURCE_DIR}/frontend/SceneNames.cmake)

set(_flow_content "${PROJECT_SOURCE_DIR}/content")
set(_flow_data "${CMAKE_CURRENT_BINARY_DIR}/sceneflow-data")

# A run that names no scene starts at the splash and reaches the main menu, with every bundle named.
add_test(NAME sceneflow.ARunStartsAtTheSplashAndReachesTheMainMenu
         COMMAND game --content "${_flow_content}" --data "${_flow_data}/start" run --frames 1500)
set_tests_properties(sceneflow.ARunStartsAtTheSplashAndReachesTheMainMenu PROPERTIES
                     PASS_REGULAR_EXPRESSION "loaded scene 'Splash'.* auth OKAY.*loading scene MainMenu / from bundle\\? True"
                     FAIL_REGULAR_EXPRESSION "no content bundle|does not exist|could not be opened|Failed to load asset bundle")

# The playthroughs of the scene flow, each on a data folder of its own, emptied first (a save left
# by an earlier run would show Continue). Every checkpoint a script takes is restored and compared.
set(_flow_scripts "${_flow_content}/playthroughs")
add_test(NAME sceneflow.EmptyTheDataFolders COMMAND ${CMAKE_COMMAND} -E rm -rf "${_flow_data}")
set_tests_properties(sceneflow.EmptyTheDataFolders PROPERTIES FIXTURES_SETUP sceneflow_clean)
macro(sceneflow_play name data)
  add_test(NAME sceneflow.${name}
           COMMAND game --content "${_flow_content}" --data "${_flow_data}/${data}" play ${ARGN} --check-saves --quiet)
  set_tests_properties(sceneflow.${name} PROPERTIES FIXTURES_REQUIRED sceneflow_clean)
endmacro()
foreach(script Startup FrontEnd ContinueNoSave Ending)
  sceneflow_play(${script} ${script} "${_flow_scripts}/${script}.play")
endforeach()
sceneflow_play(StartupRetry StartupRetry "${_flow_scripts}/StartupRetry.play" --refuse-sign-in 1)
sceneflow_play(Collection Collection "${_flow_scripts}/Collection.play")

# The settings chosen in FrontEnd.play come back in a new run on its data.
sceneflow_play(FrontEndRestart FrontEnd "${_flow_scripts}/FrontEndRestart.play")
set_tests_properties(sceneflow.FrontEnd PROPERTIES FIXTURES_SETUP sceneflow_frontend)
set_tests_properties(sceneflow.FrontEndRestart PROPERTIES FIXTURES_REQUIRED "sceneflow_clean;sceneflow_frontend")

# Continue with one save: a run of the core test scene saves slot 1, a later run continues it.
sceneflow_play(ContinueSaveMake Continue "${_flow_scripts}/ContinueSaveMake.play")
sceneflow_play(ContinueSave Continue "${_flow_scripts}/ContinueSave.play")
set_tests_properties(sceneflow.ContinueSaveMake PROPERTIES FIXTURES_SETUP sceneflow_continue)
set_tests_properties(sceneflow.ContinueSave PROPERTIES FIXTURES_REQUIRED "sceneflow_clean;sceneflow_continue")
set_tests_properties(sceneflow.ARunStartsAtTheSplashAndReachesTheMainMenu PROPERTIES FIXTURES_REQUIRED sceneflow_clean)

# The key minigame of the hint page, solved by reading the teeth on screen.
sceneflow_play(KeyMinigame KeyMinigame "${_flow_scripts}/KeyMinigame.play")
