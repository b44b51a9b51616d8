# The browser build: the same game libraries compiled with Emscripten, linked into one
# page (build-web/reefclash.html + .js + .wasm + .data). Configured by scripts/web/build
# through emcmake; nothing here runs in a desktop build.
#
# Dependencies come from the machine, never from the network: SDL2 is Emscripten's port
# built from Debian's SDL2 source (EMCC_LOCAL_PORTS), Box2D is compiled from Debian's
# source package, and nlohmann-json, spdlog, fmt, stb and CLI11 are Debian's headers
# used header-only. scripts/web/setup unpacks the sources into REEF_WEB_DEPS.
set(REEF_WEB_DEPS ${CMAKE_BINARY_DIR}/deps CACHE PATH "Unpacked SDL2 and Box2D sources (scripts/web/setup)")
set(REEF_SDL2_SOURCE ${REEF_WEB_DEPS}/SDL2)
set(REEF_BOX2D_SOURCE ${REEF_WEB_DEPS}/box2d)
foreach(dir ${REEF_SDL2_SOURCE}/src ${REEF_BOX2D_SOURCE}/src)
  if(NOT EXISTS ${dir})
    message(FATAL_ERROR "${dir} is missing: run scripts/web/setup first")
  endif()
endforeach()

# The header-only libraries, seen through a folder of their own so that the rest of
# the host's /usr/include never mixes with Emscripten's system headers.
set(REEF_WEB_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${REEF_WEB_HEADERS})
foreach(lib nlohmann spdlog fmt stb CLI)
  if(NOT EXISTS ${REEF_WEB_HEADERS}/${lib})
    file(CREATE_LINK /usr/include/${lib} ${REEF_WEB_HEADERS}/${lib} SYMBOLIC)
  endif()
endforeach()

# Exceptions are caught as on the desktop (CLI11's parse errors, a refused thread);
# the routines hand over to each other with tail calls (every current browser has them).
# Only those: clang 14 also turns ordinary calls in tail position into wasm tail calls,
# and one that passes a struct by value (a Vector3) frees the caller's copy of it before
# the callee reads it, so the callee's own locals overwrite the argument. Sibling-call
# optimisation is off; the routines' required tail calls are kept.
set(REEF_WEB_FLAGS -sUSE_SDL=2 -fexceptions -mtail-call -fno-optimize-sibling-calls)
add_compile_options(${REEF_WEB_FLAGS})
add_link_options(${REEF_WEB_FLAGS})

# Clang 14 (Debian's Emscripten) crashes splitting some of the game's routines at -O2
# and -O3; -Os goes through and gives the smaller page.
set(CMAKE_C_FLAGS_RELEASE "-Os -DNDEBUG" CACHE STRING "" FORCE)
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG" CACHE STRING "" FORCE)

add_library(reef_options INTERFACE)
target_compile_options(reef_options INTERFACE -Wall -Wextra)
# The libc++ shim of web/compat is the experimental coroutine library under std names.
target_compile_options(reef_options INTERFACE -Wno-deprecated-experimental-coroutine)
target_include_directories(reef_options INTERFACE ${CMAKE_SOURCE_DIR}/src)
# web/compat fills gaps of Emscripten's libc++ 13 (coroutines, float to_chars, bit_cast).
# stb's own folder too, as its pkg-config file gives it on the desktop (<stb_truetype.h>).
target_include_directories(reef_options SYSTEM INTERFACE ${CMAKE_SOURCE_DIR}/web/compat ${REEF_WEB_HEADERS}
  ${REEF_WEB_HEADERS}/stb)
# The page's content is packed at /content (see the link options below).
target_compile_definitions(reef_options INTERFACE REEF_SOURCE_CONTENT_DIR="/content"
  FMT_HEADER_ONLY=1 REEF_WEB=1)

# Box2D from its source package.
file(GLOB_RECURSE REEF_BOX2D_SRCS CONFIGURE_DEPENDS ${REEF_BOX2D_SOURCE}/src/*.cpp)
add_library(box2d STATIC ${REEF_BOX2D_SRCS})
target_include_directories(box2d PUBLIC ${REEF_BOX2D_SOURCE}/include PRIVATE ${REEF_BOX2D_SOURCE}/src)
target_compile_options(box2d PRIVATE -w)

# Emscripten 3.1.6's SDL2 port lists the source files of SDL 2.0.20; Debian's newer SDL2
# moved a few helpers into files of their own, which the port then leaves out.
add_library(reef_sdl2_port_extras STATIC
  ${REEF_SDL2_SOURCE}/src/SDL_list.c ${REEF_SDL2_SOURCE}/src/SDL_guid.c ${REEF_SDL2_SOURCE}/src/SDL_utils.c
  ${REEF_SDL2_SOURCE}/src/stdlib/SDL_crc16.c ${REEF_SDL2_SOURCE}/src/joystick/controller_type.c)
target_include_directories(reef_sdl2_port_extras PRIVATE ${REEF_SDL2_SOURCE}/include)
target_compile_options(reef_sdl2_port_extras PRIVATE -w)

# The engine layer, as on the desktop; the header-only libraries need no targets.
include(${CMAKE_SOURCE_DIR}/cmake/EngineLayers.cmake)

# Backends of the browser: SDL2 for the window, input and drawing (without SDL_ttf and
# SDL_mixer), Box2D, and the page's own services (storage, fetch, crypto).
reef_library(reef_backend_headless DIRS src/platform/backends/headless
  DEPS reef_platform_system reef_platform_text reef_platform_render)
reef_library(reef_backend_sdl DIRS src/platform/backends/sdl
  DEPS reef_platform_audio reef_platform_system reef_platform_text reef_platform_render reef_sdl2_port_extras)
foreach(desktop_only SdlTextRenderer.cpp SdlAudioBackend.cpp)
  get_target_property(srcs reef_backend_sdl SOURCES)
  list(FILTER srcs EXCLUDE REGEX "/${desktop_only}$")
  set_target_properties(reef_backend_sdl PROPERTIES SOURCES "${srcs}")
endforeach()
reef_library(reef_backend_box2d DIRS src/platform/backends/box2d DEPS reef_platform_physics PRIVATE_DEPS box2d)
reef_library(reef_backend_web DIRS src/platform/backends/web DEPS reef_platform_system)
foreach(portable src/platform/backends/portable src/platform/backends/stb)
  if(EXISTS ${CMAKE_SOURCE_DIR}/${portable})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${portable}/*.cpp)
    target_sources(reef_backend_web PRIVATE ${found})
  endif()
endforeach()
target_link_libraries(reef_backend_web PUBLIC reef_platform_text reef_platform_audio)

include(${CMAKE_SOURCE_DIR}/cmake/GameLayers.cmake)

add_library(reef_all INTERFACE)
target_link_libraries(reef_all INTERFACE
  reef_flow reef_backend_headless reef_backend_sdl reef_backend_box2d reef_backend_web)

# The game host, without the desktop's choice of store and HTTP client.
reef_library(reef_app DIRS app/host DEPS reef_all)
get_target_property(srcs reef_app SOURCES)
list(FILTER srcs EXCLUDE REGEX "/DesktopBackends.cpp$")
set_target_properties(reef_app PROPERTIES SOURCES "${srcs}")
target_include_directories(reef_app PUBLIC ${CMAKE_SOURCE_DIR}/app)

# The page: the web main, the shell's option parser, the content and the fonts.
file(GLOB REEF_WEB_MAIN_SRCS CONFIGURE_DEPENDS app/reefclash-web/*.cpp)
add_executable(reefclash ${REEF_WEB_MAIN_SRCS} ${CMAKE_SOURCE_DIR}/app/reefclash/AppOptions.cpp
  ${CMAKE_SOURCE_DIR}/app/reefclash/ShellCore.cpp)
target_include_directories(reefclash PRIVATE ${CMAKE_SOURCE_DIR}/app/reefclash)
target_link_libraries(reefclash PRIVATE reef_app reef_all)
set_target_properties(reefclash PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
set(REEF_WEB_FONTS /usr/share/fonts/truetype/dejavu)
target_link_options(reefclash PRIVATE
  -sMINIFY_HTML=0
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728
  -sTOTAL_STACK=1048576
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_reef_host_answer
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,stringToUTF8,lengthBytesUTF8
  -sFETCH=1
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${REEF_WEB_FONTS}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${REEF_WEB_FONTS}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
# Function names in the wasm, for the browser's profiler and stack traces.
option(REEF_WEB_PROFILING "Keep function names in the page's wasm" OFF)
if(REEF_WEB_PROFILING)
  target_link_options(reefclash PRIVATE --profiling-funcs)
endif()
set_property(TARGET reefclash APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html)
# The page's script beside it, copied again whenever it changes.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/host.js
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/host.js ${CMAKE_BINARY_DIR}/host.js
  DEPENDS ${CMAKE_SOURCE_DIR}/web/host.js)
add_custom_target(reefclash_host_script ALL DEPENDS ${CMAKE_BINARY_DIR}/host.js)

# The drawing, the art bake and the physics hold no routines: they get the speed of -O3
# (the page bakes its whole art library before the first frame).
foreach(fast reef_platform_render reef_platform_art reef_platform_physics reef_backend_box2d box2d)
  target_compile_options(${fast} PRIVATE -O3)
endforeach()
