# The game layers, each linking only the layers below it.
reef_library(reef_core RECURSE DIRS src/core DEPS reef_platform)
reef_library(reef_gui RECURSE DIRS src/gui DEPS reef_core)
reef_library(reef_data RECURSE DIRS src/data DEPS reef_gui ${REEF_DATA_DEPS})
reef_library(reef_persistence RECURSE DIRS src/persistence DEPS reef_data)
reef_library(reef_services RECURSE DIRS src/services DEPS reef_persistence reef_gui)
reef_library(reef_match RECURSE DIRS src/match DEPS reef_services)
reef_library(reef_ui RECURSE DIRS src/ui DEPS reef_match)
reef_library(reef_flow RECURSE DIRS src/flow DEPS reef_ui)
