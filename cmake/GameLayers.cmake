# Helpers shared by the layer libraries, the program, the tests and the benchmarks.
#
# Component classes register themselves with static registrars, so no object file of a layer may
# be dropped by the linker. Layers are therefore object libraries: every program links the object
# files of each layer it uses directly (game_link_layers), and layers pass on only their include
# paths and packages to each other.

function(game_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  # GCC 12's optimiser reports overlapping copies inside libstdc++ for "text" + std::string
  # (a known false positive of -Wrestrict in Release builds); our code has no such copies.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# game_layer(NAME DIR [DEPENDS layer...] [PACKAGES pkg...]): the object library of every .cpp below DIR.
function(game_layer name dir)
  cmake_parse_arguments(ARG "" "" "DEPENDS;PACKAGES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS} ${ARG_PACKAGES})
    return()
  endif()
  add_library(${name} OBJECT ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  game_warnings(${name})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} ${ARG_PACKAGES})
endfunction()

# game_link_layers(TARGET layer...): links the object files of each named layer into TARGET.
function(game_link_layers target)
  foreach(lib IN LISTS ARGN)
    get_target_property(kind ${lib} TYPE)
    if(kind STREQUAL "OBJECT_LIBRARY")
      target_sources(${target} PRIVATE $<TARGET_OBJECTS:${lib}>)
    endif()
    target_link_libraries(${target} PRIVATE ${lib})
  endforeach()
endfunction()

# game_link_game(TARGET): the whole game (every layer and every location).
function(game_link_game target)
  set(libs engine core persistence frontend)
  foreach(lib IN LISTS GAME_LOCATION_LIBS)
    if(lib)
      list(APPEND libs ${lib})
    endif()
  endforeach()
  game_link_layers(${target} ${libs})
endfunction()
