# Compiler settings, and the two functions that every target is declared with.

option(ZORVI_WERROR "Treat warnings as errors" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# A run must replay bit for bit on any machine and in any build, so multiply-adds are never fused.
add_compile_options(-ffp-contract=off -fpch-preprocess -Wall -Wextra -Wno-missing-field-initializers)
# g++ 12 raises these falsely: the first for lambdas in coroutines, the others inside the standard library.
add_compile_options(-Wno-subobject-linkage -Wno-restrict -Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow)
if(ZORVI_WERROR)
    add_compile_options(-Werror)
endif()
add_compile_definitions(GLM_FORCE_LEFT_HANDED GLM_FORCE_CTOR_INIT FMT_SHARED)
include_directories(${PROJECT_SOURCE_DIR}/src)

file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/Precompiled.cpp CONTENT "")
add_library(precompiled OBJECT ${CMAKE_BINARY_DIR}/Precompiled.cpp)
target_precompile_headers(precompiled PRIVATE
    <algorithm> <array> <chrono> <cmath> <coroutine> <cstdint> <filesystem> <functional> <map> <memory> <optional>
    <set> <span> <string> <string_view> <unordered_map> <unordered_set> <utility> <variant> <vector>
    <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

# Every source file under the given folders.
function(zorvi_sources result)
    list(TRANSFORM ARGN APPEND /*.cpp)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARGN})
    set(${result} ${sources} ${CMAKE_BINARY_DIR}/Precompiled.cpp PARENT_SCOPE)
endfunction()

# A layer of the code. It is linked whole, because a component that only content names has no caller to pull it in.
function(zorvi_layer name)
    cmake_parse_arguments(ARG "" "" "FOLDERS;ABOVE;LIBRARIES" ${ARGN})
    zorvi_sources(sources ${ARG_FOLDERS})
    add_library(${name}_objects OBJECT ${sources})
    target_precompile_headers(${name}_objects REUSE_FROM precompiled)
    target_link_libraries(${name}_objects PRIVATE ${ARG_LIBRARIES})

    add_library(${name} INTERFACE)
    target_sources(${name} INTERFACE $<TARGET_OBJECTS:${name}_objects>)
    target_link_libraries(${name} INTERFACE ${ARG_ABOVE} ${ARG_LIBRARIES})
endfunction()

function(zorvi_program name)
    cmake_parse_arguments(ARG "" "" "FOLDERS;LIBRARIES" ${ARGN})
    zorvi_sources(sources ${ARG_FOLDERS})
    add_executable(${name} ${sources})
    target_precompile_headers(${name} REUSE_FROM precompiled)
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES})
endfunction()
