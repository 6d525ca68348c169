# What the sources of each folder may include; cmake/CheckIncludes.cmake (the CTest test
# "include_rules") enforces it. Every folder with sources under engine/, app/, game/ and tools/
# needs a rule of its own (tests/ and benchmarks/ are free). A new folder gets one here.
#
#   brivel_include_rule(<folder>
#     [FOLDERS <project folder>...]   headers it may include from these folders; "x/*" means
#                                     x and every folder below it. Its own folder always.
#     [HEADERS <project header>...]   single headers from folders it may not otherwise use
#     [SYSTEM <regex>...])            outside headers <...>, matched whole; the C++ standard
#                                     headers (a name without '.' or '/') are always allowed
#
# The layers, from the bottom: engine/base; engine/core and engine/graphics (one library);
# engine/platform/sdl (adapters that install themselves into the layers below); engine/audio.
# Above the engine: engine/extension (the JSON dictionary) and its folders in the order
# signals, armature, controls, gui, each using the engine's base, core and graphics and the
# extension folders before it; then game/*, which uses the engine and the extensions but
# reaches the platform only through the application entry and the file utilities (and the
# data-directory services beside them).
# game/platform/local is the game's own platform layer (the outside services' stand-ins, used
# by the glue in game/platform) and may use engine/platform/sdl.
# Nothing under game/ includes SDL, OpenAL, EGL or the GL entry-point loader, whatever its rule
# says (brivel_include_forbidden).

set(posix "unistd\\.h" "fcntl\\.h" "pwd\\.h" "spawn\\.h" "signal\\.h" "sys/[a-z]+\\.h")
set(gl "GLES2/gl2\\.h" "GLES2/gl2ext\\.h")

brivel_include_rule(engine/base SYSTEM "zlib\\.h" "sys/time\\.h" "unistd\\.h")
brivel_include_rule(engine/core FOLDERS engine/base engine/graphics SYSTEM ${gl})
brivel_include_rule(engine/graphics FOLDERS engine/base engine/core SYSTEM ${gl})
brivel_include_rule(engine/platform/sdl
  FOLDERS engine/base engine/core engine/graphics
  SYSTEM ${gl} ${posix} "SDL2/[A-Za-z_]+\\.h" "EGL/egl\\.h" "png\\.h" "jpeglib\\.h" "jerror\\.h"
  "tiffio\\.h" "webp/[a-z]+\\.h" "ft2build\\.h" "FT_[A-Z_]+_H" "fontconfig/fontconfig\\.h"
  "minizip/[a-z]+\\.h" "tinyxml2\\.h" "json/[a-z]+\\.h" "zlib\\.h")
brivel_include_rule(engine/audio
  FOLDERS engine/base engine/core engine/platform/sdl
  SYSTEM "AL/al\\.h" "AL/alc\\.h" "AL/alext\\.h" "sndfile\\.h")

set(engine engine/base engine/core engine/graphics)
brivel_include_rule(engine/extension/signals FOLDERS engine/base)
brivel_include_rule(engine/extension FOLDERS ${engine} engine/extension/signals
  SYSTEM ${gl} "json/json\\.h")
brivel_include_rule(engine/extension/armature
  FOLDERS ${engine} engine/extension engine/extension/signals
  SYSTEM ${gl} "json/json\\.h" "tinyxml2\\.h" "tinyxml\\.h" "chipmunk/[a-z_]+\\.h")
brivel_include_rule(engine/extension/controls
  FOLDERS ${engine} engine/extension engine/extension/signals engine/extension/armature
  SYSTEM ${gl})
brivel_include_rule(engine/extension/gui
  FOLDERS ${engine} engine/extension engine/extension/signals engine/extension/armature
  engine/extension/controls
  SYSTEM ${gl} "json/json\\.h")

set(game_uses ${engine} engine/audio engine/extension/* game/foundation game/ui game/platform
  game/play game/screens)
# What the game sees of the platform: the application entry, and the file utilities with the
# services around the data directory (user defaults, files in it, alerts, the device class).
set(platform_entry engine/platform/sdl/CCApplication.h engine/platform/sdl/CCApplicationProtocol.h
  engine/platform/sdl/CCFileUtils.h engine/platform/sdl/AtomicFile.h
  engine/platform/sdl/RegularFile.h engine/platform/sdl/PlatformServices.h
  engine/platform/sdl/DeviceProfile.h)
foreach(folder game/foundation game/ui game/play game/screens)
  brivel_include_rule(${folder} FOLDERS ${game_uses} HEADERS ${platform_entry}
    SYSTEM ${gl} ${posix} "tinyxml2\\.h")
endforeach()
brivel_include_rule(game/platform FOLDERS ${game_uses} game/platform/local
  HEADERS ${platform_entry} SYSTEM ${gl})
brivel_include_rule(game/platform/local FOLDERS ${game_uses} engine/platform/sdl
  SYSTEM ${posix} "json/[a-z]+\\.h")
brivel_include_forbidden(game/*
  "SDL2?/.*" "SDL\\.h" "AL/.*" "EGL/.*" "engine/platform/sdl/GLEntryPointLoader\\.h")

# The game's start-up sits above every game folder and starts the local stand-ins.
brivel_include_rule(game/app FOLDERS ${game_uses} game/app game/platform/local
  HEADERS ${platform_entry} engine/platform/sdl/PlatformPaths.h)

brivel_include_rule(app FOLDERS app/sdl game/app)
brivel_include_rule(app/sdl
  FOLDERS ${engine} engine/audio engine/platform/sdl
  SYSTEM ${gl} ${posix} "SDL2/[A-Za-z_]+\\.h" "png\\.h")
brivel_include_rule(tools/content FOLDERS ${engine} engine/audio engine/platform/sdl SYSTEM ".*")
brivel_include_rule(tools FOLDERS tools/content engine/base engine/platform/sdl)
