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
