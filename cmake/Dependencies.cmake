# Every outside library comes from a Debian package (scripts/install-deps.sh).
find_package(PkgConfig REQUIRED)
find_package(ZLIB REQUIRED)
find_package(Threads REQUIRED)

function(brivel_pkg target)
  pkg_check_modules(${target} REQUIRED IMPORTED_TARGET ${ARGN})
  add_library(deps::${target} ALIAS PkgConfig::${target})
endfunction()

brivel_pkg(sdl2 sdl2)
brivel_pkg(gles glesv2)
brivel_pkg(egl egl)
brivel_pkg(minizip minizip)
brivel_pkg(tinyxml2 tinyxml2)
brivel_pkg(jsoncpp jsoncpp)
brivel_pkg(libpng libpng)
brivel_pkg(libjpeg libjpeg)
brivel_pkg(libtiff libtiff-4)
brivel_pkg(libwebp libwebp)
brivel_pkg(freetype freetype2)
brivel_pkg(fontconfig fontconfig)
brivel_pkg(openal openal)
brivel_pkg(alsa alsa)
brivel_pkg(sndfile sndfile)
brivel_pkg(cairo cairo)

# Chipmunk ships no pkg-config file: its header folder and library are found directly. The
# development package holds only a static archive that is not position-independent; the shared
# library of the runtime package it depends on links cleanly into our executables.
find_path(CHIPMUNK_INCLUDE_DIR chipmunk/chipmunk.h REQUIRED)
find_library(CHIPMUNK_LIBRARY NAMES libchipmunk.so.7 chipmunk REQUIRED)
add_library(deps::chipmunk INTERFACE IMPORTED)
target_include_directories(deps::chipmunk INTERFACE ${CHIPMUNK_INCLUDE_DIR})
target_link_libraries(deps::chipmunk INTERFACE ${CHIPMUNK_LIBRARY} m)
