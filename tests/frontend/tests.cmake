# The game's scene flow: every scene that is loaded exists, and the start-up, front-end, continue and
# ending playthroughs.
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
