# Helpers shared by the layer libraries, the program, the tests and the benchmarks.
#
# Component classes register themselves with static registrars, so no object file of a layer may
# be dropped by the linker. Layers are therefore object libraries: every program links the object
# files of each layer it uses directly (game_link_layers), and layers pass on only their include
# paths and packages to each other.

function(game_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  # GCC 12's optimiser reports overlapping copies, impossible copy sizes and out-of-bounds
  # pointers inside libstdc++ for "text" + std::string (known false positives of -Wrestrict,
  # -Wstringop-overflow and -Warray-bounds in Release builds); our code has no such copies.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-stringop-overflow -Wno-array-bounds)
  endif()
endfunction()

# Most of a source's compile time goes to parsing the standard library, the JSON library and the
# engine's and core's common headers; precompiled once per target, they are parsed once instead of
# once per source. Sources include what they use all the same, so a build without them still builds.
option(GAME_PRECOMPILED_HEADERS "Precompile the headers nearly every source includes" ON)

# game_precompiled_headers(TARGET engine|game [tests]): the common headers of the engine only, or of
# the engine and the core; "tests" adds the test framework's.
function(game_precompiled_headers target set)
  if(NOT GAME_PRECOMPILED_HEADERS)
    return()
  endif()
  set(headers "${PROJECT_SOURCE_DIR}/cmake/precompiled/${set}.h")
  if("tests" IN_LIST ARGN)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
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
  if(name STREQUAL "engine")
    game_precompiled_headers(${name} engine)
  else()
    game_precompiled_headers(${name} game)
  endif()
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
