# The engine's layers (one library per concern) and the game's layers, each linking only
# the layers below it; the same graph in the desktop and the web build. The including
# file sets what the third-party libraries are called in its build:
#   REEF_CORE_DEPS, REEF_CORE_PRIVATE_DEPS  logging, JSON and threads for platform/core
#   REEF_RENDER_PRIVATE_DEPS                stb for images
#   REEF_DATA_DEPS                          JSON for the data layer
# (header-only libraries on the web need none of them).

reef_library(reef_platform_core DIRS src/platform/core DEPS ${REEF_CORE_DEPS}
  PRIVATE_DEPS ${REEF_CORE_PRIVATE_DEPS})
reef_library(reef_platform_tween DIRS src/platform/tween DEPS reef_platform_core)
reef_library(reef_platform_render DIRS src/platform/render DEPS reef_platform_core PRIVATE_DEPS ${REEF_RENDER_PRIVATE_DEPS})
reef_library(reef_platform_system DIRS src/platform/system DEPS reef_platform_core)
reef_library(reef_platform_art DIRS src/platform/art DEPS reef_platform_render reef_platform_system)
reef_library(reef_platform_text DIRS src/platform/text DEPS reef_platform_render)
reef_library(reef_platform_audio DIRS src/platform/audio DEPS reef_platform_system)
reef_library(reef_platform_physics DIRS src/platform/physics DEPS reef_platform_core)
reef_library(reef_platform_anim DIRS src/platform/anim DEPS reef_platform_art reef_platform_tween)
reef_library(reef_platform_ui DIRS src/platform/ui
  DEPS reef_platform_art reef_platform_text reef_platform_system reef_platform_render)
# What game code may use of the engine: every concern, no backend.
add_library(reef_platform INTERFACE)
target_link_libraries(reef_platform INTERFACE
  reef_platform_core reef_platform_tween reef_platform_render reef_platform_system reef_platform_art
  reef_platform_text reef_platform_audio reef_platform_physics reef_platform_ui reef_platform_anim)
