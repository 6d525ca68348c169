# What the sources of each folder may include; cmake/CheckIncludes.cmake (the CTest test
# "include_rules") enforces it. A library's folders follow its brivel_library declaration: they
# may include headers of the library's own folders and of every library its DEPS reach, and the
# headers of its PRIVATE_DEPS (named below); the rules here only add system headers or narrow.
# A new library needs nothing here; a folder of sources outside a library (a program's) needs a
# rule of its own. tests/, fuzz/ and benchmarks/ are free.
#
#   brivel_third_party_headers(<target> <regex>...)
#                         the headers a third-party library brings, matched whole
#   brivel_include_rule(<folder>
#     [FOLDERS <project folder>...]   only for a folder outside the libraries: headers it may
#                                     include from these folders ("x/*": x and below). Its own
#                                     folder always.
#     [HEADERS <project header>...]   headers it may include although forbidden below
#     [SYSTEM <regex>...])            more outside headers <...> (POSIX, which no target names)
#   brivel_include_forbidden(<folder or "x/*"> <regex>... [EXCEPT <project header>...])
#                         includes no file under the folders may have, whatever it links
# The C++ standard headers (a name without '.' or '/') are always allowed.

set(gl "GLES2/gl2\\.h" "GLES2/gl2ext\\.h")
set(posix "unistd\\.h" "fcntl\\.h" "pwd\\.h" "spawn\\.h" "signal\\.h" "sched\\.h" "sys/[a-z]+\\.h")

brivel_third_party_headers(deps::gles ${gl})
brivel_third_party_headers(deps::egl "EGL/egl\\.h")
brivel_third_party_headers(deps::sdl2 "SDL2/[A-Za-z_]+\\.h")
brivel_third_party_headers(deps::openal "AL/al\\.h" "AL/alc\\.h" "AL/alext\\.h")
brivel_third_party_headers(deps::alsa "alsa/error\\.h")
brivel_third_party_headers(deps::sndfile "sndfile\\.h")
brivel_third_party_headers(deps::libpng "png\\.h")
brivel_third_party_headers(deps::libjpeg "jpeglib\\.h" "jerror\\.h")
brivel_third_party_headers(deps::libtiff "tiffio\\.h")
brivel_third_party_headers(deps::libwebp "webp/[a-z]+\\.h")
brivel_third_party_headers(deps::freetype "ft2build\\.h" "FT_[A-Z_]+_H")
brivel_third_party_headers(deps::fontconfig "fontconfig/fontconfig\\.h")
brivel_third_party_headers(deps::cairo "cairo\\.h")
brivel_third_party_headers(deps::minizip "minizip/[a-z]+\\.h")
brivel_third_party_headers(deps::tinyxml2 "tinyxml2\\.h")
brivel_third_party_headers(deps::jsoncpp "json/[a-z]+\\.h")
brivel_third_party_headers(deps::chipmunk "chipmunk/[a-z_]+\\.h")
brivel_third_party_headers(ZLIB::ZLIB "zlib\\.h")

# The layers, from the bottom: engine/base; engine/core and engine/graphics (one library);
# engine/platform/sdl (adapters that install themselves into the layers below); engine/audio.
brivel_include_rule(engine/base SYSTEM "sys/time\\.h" "unistd\\.h")
brivel_include_rule(engine/platform/sdl SYSTEM ${posix} "malloc\\.h")

# The extensions link the engine2d front target but use only its base, core and graphics.
brivel_include_forbidden(engine/extension/* "engine/platform/.*" "engine/audio/.*")

# The game reaches the platform only through the application entry and the file utilities with
# the services around the data directory (user defaults, files in it, alerts, the device class);
# never SDL, OpenAL, EGL or the GL entry-point loader.
brivel_include_forbidden(game/* "SDL2?/.*" "SDL\\.h" "AL/.*" "EGL/.*" "engine/platform/.*"
  EXCEPT engine/platform/sdl/CCApplication.h engine/platform/sdl/CCApplicationProtocol.h
  engine/platform/sdl/CCFileUtils.h engine/platform/sdl/AtomicFile.h
  engine/platform/sdl/RegularFile.h engine/platform/sdl/PlatformServices.h
  engine/platform/sdl/DeviceProfile.h)
# The outside services' stand-ins are the game's own platform layer.
brivel_include_rule(game/platform/local SYSTEM ${posix}
  HEADERS engine/platform/sdl/PlatformSettings.h engine/platform/sdl/PlatformPaths.h)

# The game's start-up gives the director the platform's GL view and finds the content pack in
# the resource directory.
brivel_include_rule(game/app HEADERS engine/platform/sdl/CCEGLView.h engine/platform/sdl/PlatformPaths.h)

brivel_include_rule(app FOLDERS app/sdl game/app)
brivel_include_rule(app/launcher FOLDERS app/sdl SYSTEM ${posix})
brivel_include_rule(app/sdl SYSTEM ${posix})
brivel_include_rule(tools FOLDERS tools/content engine/base engine/platform/sdl)
brivel_include_rule(tools/content SYSTEM "sched\\.h")
brivel_include_rule(tools/writers SYSTEM "unistd\\.h")
