# The system's libraries. scripts/packages.txt lists the Debian packages that hold them.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# Takes a library's headers and binaries but not its compiler flags, which would defeat the shared precompiled header.
function(zorvi_library name)
    pkg_check_modules(${name} REQUIRED QUIET ${ARGN})
    add_library(lib::${name} INTERFACE IMPORTED)
    target_include_directories(lib::${name} INTERFACE ${${name}_INCLUDE_DIRS})
    target_link_libraries(lib::${name} INTERFACE ${${name}_LINK_LIBRARIES})
endfunction()

zorvi_library(bullet bullet-float64)
# libcurl is opened by the first request (`DesktopNetwork`), not linked: only its headers are taken.
pkg_check_modules(curl REQUIRED QUIET libcurl)
add_library(lib::curl_headers INTERFACE IMPORTED)
target_include_directories(lib::curl_headers INTERFACE ${curl_INCLUDE_DIRS})
zorvi_library(fluidsynth fluidsynth)
zorvi_library(fmt fmt)
zorvi_library(freetype freetype2)
zorvi_library(gl egl glesv2)
zorvi_library(gtest gmock gtest_main)
zorvi_library(openal openal)
zorvi_library(sdl sdl2 SDL2_image)
zorvi_library(sndfile sndfile)
zorvi_library(yaml yaml-0.1)
zorvi_library(zlib zlib)

find_library(TINYGLTF tinygltf REQUIRED)
find_library(MESHOPTIMIZER meshoptimizer REQUIRED)

add_compile_definitions(BT_USE_DOUBLE_PRECISION)
